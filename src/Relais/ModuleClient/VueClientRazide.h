#pragma once
// The door of the connection windows over a client half (IVueClientRazide):
// rows built from its table of servers present at each read, its commands,
// and its TEvenementCommunicationClient events, followed on the manager the
// client half raises them on while someone subscribes, told as typed
// events. Nothing is kept but the subscribers.

#include "Relais/Interfaces/AbonnesVue.h"
#include "Relais/Interfaces/VueClient.h"

#include "Communication/Razide/ClientRazide.h"
#include "Donnees/Interlocuteurs/EvenementCommunicationClient.h"
#include "Objets/Noyau/ObjetInterfacable.h"


class TVueClientRazide : public TObjetInterfacable, public virtual IVueClientRazide {
    ORVO_CLASSE(TVueClientRazide, TObjetInterfacable)

public:
    // Owned by its creator; the client half (nil: none) outlives it.
    explicit TVueClientRazide(THvClientRazide* client);
    ~TVueClientRazide() override;

    QList<TServeurPresentVue> ServeursPresents() override;
    QString PortUdpServeur() override;
    QString PortTcpServeur() override;
    bool RechercheActive() override;
    bool ModeEcoute() override;
    void PasserEnModeRecherche() override;
    void PasserEnModeEcoute() override;
    void ActiverRecherche(bool active) override;
    void ChangerPortUdp(const QString& port) override;
    void ReinitialiserPortUdp() override;
    void SetFabriqueAttenteReponse(TFabriqueAttenteReponse fabrique) override;
    qint32 Abonner(TAbonneVueClient abonne) override;
    void Desabonner(qint32 abonnement) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IVueClientRazide>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    // Follows the client half's events while there are subscribers.
    void Suivre(bool suivre);
    void SurEvenementClient(ICommuniquantReseau*, TypeEvenementCommunicationClient evenement, qint32, qint32);

    THvClientRazide* FClient;
    TMulticastEventsManager* FSuivi = nullptr;  // the manager followed, borrowed
    TAbonnesVue<TAbonneVueClient> FAbonnes;
};
