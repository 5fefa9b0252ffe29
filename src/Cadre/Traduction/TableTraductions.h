#pragma once
// The translations of one language module: by identifier (any letter case)
// and by resource id and module.

#include "Cadre/Traduction/ModuleDeRessources.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>

struct TTraduction {
    QString FCle;  // unit + "_RS_" + name, as written
    qint32 FIdRessource = 0;      // 0 when unknown
    TypeHandleModule FModule = 0;  // 0 when unknown
    QString FValeur;
};

struct TypeCleParIdRessourceEtModule {
    qint32 IdRessource;
    TypeHandleModule Module;
    friend bool operator==(const TypeCleParIdRessourceEtModule&, const TypeCleParIdRessourceEtModule&) = default;
};
inline size_t qHash(const TypeCleParIdRessourceEtModule& c, size_t graine = 0) {
    return qHashMulti(graine, c.IdRessource, c.Module);
}

class TTableTraductions {
public:
    // False, and nothing changed, when the identifier is known already.
    bool CreerTraduction(const QString& cle, qint32 id, const QString& valeur, TypeHandleModule module);
    // Gives the translation its id and module (its old pair forgotten).
    void ModifierTraduction(TTraduction& traduction, qint32 id, TypeHandleModule module);
    qsizetype NombreArticles() const { return qsizetype(FDictParCle.size()); }
    TTraduction* ChercherTraduction(const QString& cle) const;
    TTraduction* ChercherTraduction(qint32 id, TypeHandleModule module) const;
    // Hands every value to the function, which may change it.
    void PersonnaliserTraductions(const std::function<void(const QString& cle, QString& valeur)>& personnaliser);

private:
    std::unordered_map<QString, std::unique_ptr<TTraduction>> FDictParCle;  // lower-cased identifier, owning
    QHash<TypeCleParIdRessourceEtModule, TTraduction*> FDictParIdRessource;
};
