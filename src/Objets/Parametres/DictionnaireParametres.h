#pragma once
// Typed parameters by name (exact, case-sensitive), held by counted
// references: the settings that a command carries.
//
// TryGet...: false, the value untouched, when no parameter has the name;
// otherwise the parameter's value. Get...: the same, an unknown name raising
// EExceptionLectureFichier with the error "Nom de paramètres inconnu". Both
// raise EInvalidCast when the parameter is of another class.

#include "Objets/Parametres/Parametres.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QHash>

ORVO_CHAINE_RESSOURCE(Parametres, NomParametresInconnu, u"Nom de paramètres inconnu")

class TDictionnaireParametres {
public:
    // Under its name, in place of a parameter of that name; nil is ignored.
    void Ajouter(const Ref<ICustomParametre>& parametre);
    // Nil when none has that name.
    TCustomParametre* GetParametre(const QString& ANomParametre) const;
    qint32 Nombre() const { return qint32(FParametres.size()); }
    // Every parameter, in name order (code unit by code unit): what is
    // written from the dictionary comes out the same in every process.
    ICustomParametres Parametres() const;

    bool TryGetBoolean(const QString& ANomParametre, bool& AValeur) const;
    bool TryGetInteger(const QString& ANomParametre, qint32& AValeur) const;
    bool TryGetCardinal(const QString& ANomParametre, quint32& AValeur) const;
    bool TryGetChaine(const QString& ANomParametre, QString& AValeur) const;
    bool TryGetReal(const QString& ANomParametre, double& AValeur) const;
    bool TryGetDateTime(const QString& ANomParametre, TDateTime& AValeur) const;
    bool TryGetInt64(const QString& ANomParametre, qint64& AValeur) const;
    bool TryGetDomaine(const QString& ANomParametre, TypeDomaine& AValeur) const;

    bool GetBoolean(const QString& ANomParametre) const;
    qint32 GetInteger(const QString& ANomParametre) const;
    quint32 GetCardinal(const QString& ANomParametre) const;
    QString GetChaine(const QString& ANomParametre) const;
    double GetReal(const QString& ANomParametre) const;
    TDateTime GetDateTime(const QString& ANomParametre) const;
    qint64 GetInt64(const QString& ANomParametre) const;
    TypeDomaine GetDomaine(const QString& ANomParametre) const;

private:
    template <class P>
    bool TryGet(const QString& nom, typename P::TypeValeur& valeur) const;
    template <class P>
    typename P::TypeValeur Get(const QString& nom) const;

    QHash<QString, Ref<ICustomParametre>> FParametres;
};
