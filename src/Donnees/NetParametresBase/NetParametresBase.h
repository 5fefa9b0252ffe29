#pragma once
// The persistence of a base's parameter sets (TParametresBase) in a network
// base: each set is kept under its name by a TNetParametresBase, which
// backs it up in every open transaction before its first change there, so
// that a rollback restores it, and tells the base of its changes.
//
// A set writes itself (Ecrire) as its name, a string, and a descendant
// appends its values; reading (Lire) checks the name first.

#include "Donnees/NetBase/NetBase.h"
#include "Objets/Publication/ParametresBase.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include <map>

ORVO_CHAINE_RESSOURCE(NetParametresBase, NomIncorrect, u"Nom de paramètres de base incorrect (décalage ?)")

inline const QString kNomInfosRollbackParametresBase = QStringLiteral("INFOSTRANSPARAMBASE");

// What a base does with a change of one of its parameter sets; a base
// without it does nothing.
struct IGestionNetModifParametreBase : virtual IInterface {
    ORVO_GUID("{52D37B7D-91C7-4BAD-80E3-2B93282851F0}")
    virtual void ModifierParametreBase(const QString& nom, qint32 AOperation, TDictionnaireParametres& AParametres) = 0;
};

class TNetParametresBase : public TObjetInterfacable, public virtual IPersistanceParametresBase {
    ORVO_CLASSE(TNetParametresBase, TObjetInterfacable)

public:
    // The set becomes persistent through this object unless the base is a
    // copy. Owned by its dictionary; the base is borrowed.
    TNetParametresBase(const QString& nom, TNetBase& base, const Ref<TParametresBase>& parametres);
    ~TNetParametresBase() override;

    const QString& Nom() const { return FNom; }
    TParametresBase* ParametresBase() const { return FParametres.get(); }

    // Raises EExceptionLectureFichier (NetParametresBase_RS_NomIncorrect)
    // when the name read is not this set's, whatever the case.
    virtual void Lire(IFormatter* formatter);
    virtual void Ecrire(IFormatter* formatter);

    // ---- IPersistanceParametresBase
    void AvantModification() override;
    void Modification(qint32 AOperation, TDictionnaireParametres& AParametres) override;
    // Without journal the base's work session is told of the change.
    bool ModificationSansJournal() override;
    bool EstCopie() override { return FBase.Copie(); }
    QString GetNomFichier() override { return FBase.FichierParametres().GetChemin(); }
    bool EstChargee() override { return FBase.EstChargee(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QString FNom;
    TNetBase& FBase;
    Ref<TParametresBase> FParametres;
};

// The sets by name; it owns them.
class TDictionnaireNetParametresBase {
public:
    TDictionnaireNetParametresBase() = default;
    TDictionnaireNetParametresBase(const TDictionnaireNetParametresBase&) = delete;
    TDictionnaireNetParametresBase& operator=(const TDictionnaireNetParametresBase&) = delete;

    // Under its name; a name already there raises EListError.
    TNetParametresBase& AjouterNetParametresBase(Possede<TNetParametresBase> parametres);
    // Nil when none has that name.
    TNetParametresBase* GetParametre(const QString& ANom) const;

private:
    std::map<QString, Possede<TNetParametresBase>> FParametres;
};

// The backups of the sets changed in one transaction, each taken before
// the set's first change there; a rollback has each set read its backup.
class TInfosRollbackParametresBase : public TInfosTransactionSupplementaire {
    ORVO_CLASSE(TInfosRollbackParametresBase, TInfosTransactionSupplementaire)

public:
    // The dictionary is borrowed from its datum.
    explicit TInfosRollbackParametresBase(TDictionnaireNetParametresBase& parametres)
        : TInfosTransactionSupplementaire(kNomInfosRollbackParametresBase), FDictParametres(parametres) {}

    // Once per set; a set that cannot write itself gets no backup (the
    // failure is swallowed: the change goes on).
    void AddBackupSiNecessaire(TNetParametresBase& parametres);
    bool ABackup(const QString& nom) const { return FBackups.count(nom) != 0; }
    void Rollback() override;

private:
    TDictionnaireNetParametresBase& FDictParametres;
    std::map<QString, Possede<TBinaryFormatter>> FBackups;  // by set name
};
