#pragma once
// The data server's base name and identifier as last received, for the rest
// of the relay. A new base name is told through the manager's
// TInfosServeurDonneeChangeEvent, even when it is the same; the identifier
// is set after it and told with the next name.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/Interfaces/GestionClient.h"

class TImplInfosServeurDonnee : public TObjetInterfacable, public virtual IInfosServeurDonnee {
    ORVO_CLASSE(TImplInfosServeurDonnee, TObjetInterfacable)

public:
    TImplInfosServeurDonnee() : TObjetInterfacable(true) {}

    QString GetNomBase() override { return FNomBase; }
    void SetNomBase(const QString& nom) override;
    QString GetNomServeur() override { return FNomServeur; }
    void SetNomServeur(const QString& nom) override { FNomServeur = nom; }
    // Borrowed; nil: no event.
    void SetGestionnaireEvenements(TMulticastEventsManager* gestionnaire) override { FGestionnaire = gestionnaire; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInfosServeurDonnee>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QString FNomBase;
    QString FNomServeur;
    TMulticastEventsManager* FGestionnaire = nullptr;
};
