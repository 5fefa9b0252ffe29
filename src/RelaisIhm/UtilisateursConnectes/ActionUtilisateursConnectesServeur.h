#pragma once
// The connected-users list's data source over the relay's door: it fills
// the list's table from the door's rows of the connected and present
// clients and refreshes the list on the door's events that change them. A
// login stirs several events, and a thousand clients may arrive in a few
// seconds on the thread that also relays every order: the events are
// gathered, one refresh at most per interval, the first one interval after
// the event that asked.

#include "RelaisIhm/UtilisateursConnectes/ActionAffichageUtilisateurConnecte.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/Interfaces/VueServeur.h"

#include <QTimer>

class TActionUtilisateursConnectesServeur : public TObjetInterfacable,
                                            public virtual IActionAffichageUtilisateurConnecte {
    ORVO_CLASSE(TActionUtilisateursConnectesServeur, TObjetInterfacable)

public:
    static constexpr int kIntervalleActualisationMs = 250;

    // connectesSeulement: the present (UDP) clients are left out.
    // intervalleMs: the least time between two refreshes on events.
    TActionUtilisateursConnectesServeur(Ref<IVueServeurRazide> vue, bool connectesSeulement,
                                        int intervalleMs = kIntervalleActualisationMs);
    ~TActionUtilisateursConnectesServeur() override;

    void Remplir(TAffichageListeUtilisateurConnecte& table) override;
    void DeconnecterClient(qint32 ident) override;
    void SetObjetAActualiser(IActualisable* objet) override;
    qint32 GetIdentConnexionPropre() override { return 0; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IActionAffichageUtilisateurConnecte>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    void ChangementServeur(const TEvenementVueServeur& evenement);
    void ActualiserObjet();

    Ref<IVueServeurRazide> FVue;
    qint32 FAbonnement = 0;
    bool FConnectesSeulement;
    IActualisable* FObjetAActualiser = nullptr;  // borrowed
    QTimer FActualisation;                       // runs while a refresh is asked
};
