#pragma once
// A remotely invocable interface for tests, with in, var, out, const-record,
// open-array and object parameters, its local service, its generated
// interface and its declaration; and two parties joined by a fake link: the
// client (a server party seen by a client) and the server's party, whose
// proxy list offers the service.

#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Invocation/InterfaceInvocable.h"
#include "Donnees/Invocation/ServicesInvocation.h"

#include "Donnees/Interlocuteurs/FauxCommuniquant.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace essai_invocation_reseau {

struct TypePointEssai {
    qint32 X = 0;
    QString Nom;
    double Poids = 0;
};
ORVO_RECORD(TypePointEssai, ORVO_CHAMP(X), ORVO_CHAMP(Nom), ORVO_CHAMP(Poids))

class TObjetEssaiInvocation : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetEssaiInvocation, TObjetSerialisable)

public:
    explicit TObjetEssaiInvocation(bool libererAZero = false) : TObjetSerialisable(libererAZero) {}
    explicit TObjetEssaiInvocation(qint32 valeur) : TObjetSerialisable(false), Valeur(valeur) {}

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->WriteInteger(Valeur); }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->ReadInteger(Valeur); }

    qint32 Valeur = 0;
};

struct IEssaiInvocation : virtual IInterface {
    ORVO_GUID("{6F3E1B2A-9C4D-4E5F-8A7B-1C2D3E4F5A6B}")
    // Result in a register; a var text, an out list, a const record.
    virtual qint32 Calculer(qint32 Nombre, QString& Texte, QList<qint32>& Valeurs, const TypePointEssai& Point) = 0;
    virtual qint32 Sommer(std::span<const qint32> Valeurs) = 0;
    // An object in; a text result, through a hidden out parameter.
    virtual QString Decrire(TObjetEssaiInvocation* Objet) = 0;
    // Inputs only, outputs only.
    virtual void Noter(const QString& Texte) = 0;
    virtual void Relire(QString& Texte) = 0;
};

class TServiceEssai : public TObjetInterfacable, public virtual IEssaiInvocation {
    ORVO_CLASSE(TServiceEssai, TObjetInterfacable)

public:
    TServiceEssai() : TObjetInterfacable(true) {}

    qint32 Calculer(qint32 Nombre, QString& Texte, QList<qint32>& Valeurs, const TypePointEssai& Point) override {
        Texte += QStringLiteral(" vu par ") + Point.Nom;
        Valeurs = {Nombre, Point.X};
        // Wrapping arithmetic and a bounded weight: the fuzzer calls it with any values.
        const double poids = std::isfinite(Point.Poids) ? std::clamp(Point.Poids, -1e9, 1e9) : 0.0;
        return qint32(quint32(Nombre) * 2u + quint32(qint32(poids)));
    }
    qint32 Sommer(std::span<const qint32> Valeurs) override {
        quint32 somme = 0;
        for (const qint32 v : Valeurs) somme += quint32(v);
        return qint32(somme);
    }
    QString Decrire(TObjetEssaiInvocation* Objet) override {
        return Objet ? QStringLiteral("objet %1").arg(Objet->Valeur) : QStringLiteral("aucun");
    }
    void Noter(const QString& Texte) override { Notes << Texte; }
    void Relire(QString& Texte) override { Texte = Notes.join(u','); }

    QStringList Notes;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IEssaiInvocation>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TConcentrateurEssai : public TConcentrateurInterface<IEssaiInvocation> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    qint32 Calculer(qint32 Nombre, QString& Texte, QList<qint32>& Valeurs, const TypePointEssai& Point) override {
        return Appeler<&IEssaiInvocation::Calculer>(3, Nombre, Texte, Valeurs, Point);
    }
    qint32 Sommer(std::span<const qint32> Valeurs) override {
        return Appeler<&IEssaiInvocation::Sommer>(4, Valeurs);
    }
    QString Decrire(TObjetEssaiInvocation* Objet) override { return Appeler<&IEssaiInvocation::Decrire>(5, Objet); }
    void Noter(const QString& Texte) override { Appeler<&IEssaiInvocation::Noter>(6, Texte); }
    void Relire(QString& Texte) override { Appeler<&IEssaiInvocation::Relire>(7, Texte); }
};

inline void DeclarerEssaiInvocation() {
    TObjetEssaiInvocation::DeclarerMetaInfoClasse();
    static const TDeclarationInterface declaration = DeclarerInterface<IEssaiInvocation, TConcentrateurEssai>(
        QStringLiteral("IEssaiInvocation"),
        {DeclarerMethode<&IEssaiInvocation::Calculer>(QStringLiteral("Calculer"),
                                                      {"Nombre", "Texte", "out Valeurs", "Point"}),
         DeclarerMethode<&IEssaiInvocation::Sommer>(QStringLiteral("Sommer"), {"Valeurs"}),
         DeclarerMethode<&IEssaiInvocation::Decrire>(QStringLiteral("Decrire"), {"Objet"}),
         DeclarerMethode<&IEssaiInvocation::Noter>(QStringLiteral("Noter"), {"Texte"}),
         DeclarerMethode<&IEssaiInvocation::Relire>(QStringLiteral("Relire"), {"out Texte"})});
    TRegistreInterfacesInvocables::Enregistrer(declaration);
}

// A party whose own list a test gives.
class TInterlocuteurPair : public TInterlocuteur {
public:
    TInterlocuteurPair() : TInterlocuteur(2, nullptr) {}
    void DonnerProxiesPropres(Possede<TListeProxiesServicesInvocables> proxies) {
        SetProxiesPropres(std::move(proxies));
    }
};

inline constexpr TGUID kIdentifiantListe = TGUID::Depuis("{11223344-5566-7788-99AA-BBCCDDEEFF00}");

// The client reaches the server's party through the fake link; the
// server's list (under kIdentifiantListe) offers the test service and the
// proxy-management service.
struct TLiaisonEssai {
    TLiaisonEssai() {
        Lien->InterlocuteurPair = Serveur;
        OffrirService(Liste, IEssaiInvocation::IID, Service);
        OffrirGestionProxies(Liste);
        Serveur->AjouterProxies(&Liste);
    }
    ~TLiaisonEssai() {
        Serveur->SupprimerProxies(&Liste);
        Lien->InterlocuteurPair = nullptr;
    }
    TLiaisonEssai(const TLiaisonEssai&) = delete;
    TLiaisonEssai& operator=(const TLiaisonEssai&) = delete;

    Ref<IInvocateurService> Invocateur(qint32 typeDeClient = 16) {
        return CreerInvocateurService(Client, Liste.IdentifiantReseau(), typeDeClient);
    }

    TMulticastEventsManager Evenements;
    const Ref<TInterlocuteurPair> Serveur = CreerRef<TInterlocuteurPair>();
    const Ref<essai_ordres::TFauxCommuniquant> Lien = CreerRef<essai_ordres::TFauxCommuniquant>();
    const Ref<IInterlocuteurServeur> Client = CreerInterlocuteurServeur(8, &Evenements, 16, {Lien});
    const Ref<TServiceEssai> Service = CreerRef<TServiceEssai>();
    TListeProxiesServicesInvocables Liste{kIdentifiantListe};
};

}  // namespace essai_invocation_reseau
