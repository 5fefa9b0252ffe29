#pragma once
// A network datum: a named, versioned object that a network base stores, and
// that writes itself into the payload of its DATA section and reads itself
// back in four steps. Each step gives its own result; the four are chained
// under one root error, so that one exception carries every failure. The
// modification commands of the base name the datum and have it apply them.

#include "Donnees/Base/BaseTrans.h"
#include "Donnees/Commandes/NetDonneeCommandee.h"
#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Outils/Version.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetDonnee, ErreurSerialisation_S, u"Erreur de sérialisation NetDonnee %s")
ORVO_CHAINE_RESSOURCE(NetDonnee, ErreurDeserialisation_S, u"Erreur de désérialisation NetDonnee %s")

// A datum (or a file of data) that writes only what changed while on.
struct INetEnvoiPartiel : virtual IInterface {
    ORVO_GUID("{79809FF8-A5A9-47E5-A885-26BF29C359D1}")
    virtual void DebutEnvoiPartiel() = 0;
    virtual void FinEnvoiPartiel() = 0;
    virtual bool GetEnvoiPartiel() = 0;
    // A new value calls DebutEnvoiPartiel (on) or FinEnvoiPartiel (off); the
    // same value does nothing.
    virtual void SetEnvoiPartiel(bool valeur) = 0;
};

// The datum of a base's parameter sets.
inline const QString kNomNetDonneeParametresBase = QStringLiteral("PARAMBASE");

class TCustomNetDonnee;
struct TOnDeleteCustomNetDonnee : TMethode<TCustomNetDonnee*> {
    using TMethode::TMethode;
};

class TCustomNetDonnee : public TObjetSerialisable,
                         public virtual INetEnvoiPartiel,
                         public virtual INetDonneeCommandee {
    ORVO_CLASSE(TCustomNetDonnee, TObjetSerialisable)

public:
    // Owned by its base, which it only borrows; `version` is the lowest base
    // version in which the datum exists.
    TCustomNetDonnee(TObject* base, const TypeVersion& version, const QString& nom);

    const QString& Nom() const { return FNom; }
    const TypeVersion& Version() const { return FVersion; }
    TObject* Base() const { return FBase; }

    // AvantSerialisation, EcrireEntete, EcrireContenu, ApresSerialisation,
    // all four whatever the earlier ones gave; raises
    // EExceptionSerializationNetDonnee with the chain when one gave a result.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // The same with the reading steps and EExceptionDeserializationNetDonnee.
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    void DebutEnvoiPartiel() override {}
    void FinEnvoiPartiel() override {}
    bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
    void SetEnvoiPartiel(bool valeur) override;

    // The text shown while the datum is read.
    virtual QString Libelle() { return {}; }

    QString GetNomNetDonnee() override { return FNom; }
    // A command on this datum, received or replayed; each kind of datum
    // applies its own (the record tables give theirs to the table), the
    // others have nothing to say.
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override {
        Q_UNUSED(commande);
        return nullptr;
    }

    // What the datum keeps for each transaction begun on its base (backups
    // of what a rollback restores), or nil. The base asks the datum named
    // kNomNetDonneeParametresBase only.
    virtual Possede<TInfosTransactionSupplementaire> CreerInfosTransaction() { return nullptr; }

    // Raised as the datum goes, before anything is freed: a file holding it
    // drops it from its list.
    TMulticastEvent<TOnDeleteCustomNetDonnee> OnDelete;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void AvantDestruction() override;

    virtual void LireEntete(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void LireContenu(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void AvantDeserialisation(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }
    virtual void ApresDeserialisation(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }
    virtual void EcrireEntete(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void EcrireContenu(IFormatter* formatter, Ref<IResultat>& resultat) = 0;
    virtual void AvantSerialisation(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }
    virtual void ApresSerialisation(Ref<IResultat>& resultat) { Q_UNUSED(resultat); }

private:
    TObject* FBase;
    TypeVersion FVersion;
    QString FNom;
    bool FEnvoiPartiel = false;
};
