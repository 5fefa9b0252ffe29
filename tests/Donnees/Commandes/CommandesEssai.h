#pragma once
// What the tests of modification commands share: a network datum that notes
// the commands it applies, the context that finds data by name and two
// command classes with short names. Fixtures declare the commands
// (DeclarerCommandesEssai), as their unit would.

#include "Donnees/Commandes/CommandeModification.h"
#include "Objets/Serialisation/ContexteSerialisation.h"

#include "Objets/OutilsFlux.h"

#include <QStringList>

namespace essai_commandes {

class TNetDonneeEssai : public TObjetInterfacable, public virtual INetDonneeCommandee {
    ORVO_CLASSE(TNetDonneeEssai, TObjetInterfacable)

public:
    explicit TNetDonneeEssai(const QString& nom) : TObjetInterfacable(false), FNom(nom) {}

    QString GetNomNetDonnee() override { return FNom; }
    // Notes the command's class; a datum named "Refus" answers an error.
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override {
        Appliquees << commande.ClassName();
        return FNom == QStringLiteral("Refus") ? CreerRef<TErreur>(QStringLiteral("refusée")) : nullptr;
    }

    QStringList Appliquees;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<INetDonneeCommandee>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QString FNom;
};

// The serialisation context of a read, holding the data by name.
class TContexteEssai : public TContexteSerialisation {
    ORVO_CLASSE(TContexteEssai, TContexteSerialisation)

public:
    void Ajouter(TNetDonneeEssai& donnee) { SetObjet(donnee.GetNomNetDonnee(), &donnee); }
};

// Nothing but the datum's name; short name "XV".
class TCommandeEssaiVide : public TCommandeModification {
    ORVO_SERIALISABLE(TCommandeEssaiVide, TCommandeModification)

public:
    using TCommandeModification::TCommandeModification;
    static Ref<IMetaInfo> MetaInfoAlias() {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{DA8F1E20-83AA-42A9-A6B7-4AC7C4B1F5B1}"),
                                               QStringLiteral("XV"));
    }
};

// Its value (an Integer) after the datum's name, in files and requests, as
// the concrete commands add their content; short name "XN".
class TCommandeEssaiValeur : public TCommandeModification {
    ORVO_SERIALISABLE(TCommandeEssaiValeur, TCommandeModification)

public:
    using TCommandeModification::TCommandeModification;
    TCommandeEssaiValeur(INetDonneeCommandee* donnee, qint32 valeur)
        : TCommandeModification(donnee, nullptr), Valeur(valeur) {}
    static Ref<IMetaInfo> MetaInfoAlias() {
        return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{730C9026-E84A-4B9E-9A0B-02A5A0B0B9D7}"),
                                               QStringLiteral("XN"));
    }

    void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeModification::EcrireFichierCommandes(formatter, format);
        formatter->WriteInteger(Valeur);
    }
    void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeModification::LireFichierCommandes(formatter, format);
        if (LectureReussie(formatter)) formatter->ReadInteger(Valeur);
    }
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeModification::SerialiserRequete(formatter, format);
        formatter->WriteInteger(Valeur);
    }
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TCommandeModification::DeserialiserRequete(formatter, format);
        if (LectureReussie(formatter)) formatter->ReadInteger(Valeur);
    }

    qint32 Valeur = 0;
};

inline void DeclarerCommandesEssai() {
    DeclarerCommandeModification<TCommandeEssaiVide>();
    DeclarerCommandeModification<TCommandeEssaiValeur>();
}

}  // namespace essai_commandes
