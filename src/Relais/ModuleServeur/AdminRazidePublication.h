#pragma once
// Putting the relay in and out of service for the windows and the start-up
// state machine, over the server half.
//
// The relay is in service only when its TCP side listens, and its UDP side
// too when UDP is allowed: a start that leaves either down stops what came
// up and raises, naming the port that could not be opened. The stop counts
// as the administrator's only when it happened (a subscriber to the stop
// question may refuse it).

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Interfaces/GestionPublication.h"

#include "Objets/Noyau/ObjetInterfacable.h"

ORVO_CHAINE_RESSOURCE(AdminRazidePublication, PortNonOuvert_SS, u"Le port %s %s n'a pas pu être ouvert.")

class TAdminRazidePublication : public TObjetInterfacable, public virtual IAdministrationGestionPublication {
    ORVO_CLASSE(TAdminRazidePublication, TObjetInterfacable)

public:
    explicit TAdminRazidePublication(Ref<IServeur> serveur);
    ~TAdminRazidePublication() override;

    void ArreterPublication() override;
    void DemarrerPublication() override;
    bool EstArreteeParAdministrateur() override { return FArreteeParAdministrateur; }
    void SauverParametresConnexion() override;
    void ReinitialiserPorts() override;
    void DeconnecterClient(qint32 identConnexion) override;
    bool GetUdpAutorise() override;
    void SetUdpAutorise(bool autorise) override;
    QString GetPortUDP() override;
    void SetPortUDP(const QString& port) override;
    QString GetPortTCP() override;
    void SetPortTCP(const QString& port) override;
    bool GetChargementAutomatique() override { return false; }
    void SetChargementAutomatique(bool) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdministrationGestionPublication>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    // The transport that should be up and is not ("UDP" or "TCP"), empty
    // when the relay is in service; `udpOuvert`: UDP came up meanwhile.
    QString TransportManquant(bool udpOuvert);

    Ref<IServeur> FServeur;
    bool FArreteeParAdministrateur = false;
};
