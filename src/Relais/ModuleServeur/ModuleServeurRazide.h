#pragma once
// The relay's listening side: it owns the server half "FServeur", publishes
// its events by name (TPublisherServeur), which the windows' door
// (TVueServeurRazide) tells them as typed events, fills the host
// record the relay gives outside clients from the data server's base, and
// shows socket errors through the user-interface services (headless:
// journalled).

#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Communication/Razide/ServeurRazide.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"
#include "Relais/Interfaces/GestionClient.h"

class TModuleServeurRazide : public TObjetInterfacable {
    ORVO_CLASSE(TModuleServeurRazide, TObjetInterfacable)

public:
    // Owned by its creator. The settings store holds the security parameters.
    explicit TModuleServeurRazide(Ref<IPersistanceParametresApplicatif> parametres,
                                  const TServicesTransport& services = {});
    ~TModuleServeurRazide() override;

    THvServeurRazide& Serveur() const { return *FServeur; }
    // The windows' door over the server half.
    IVueServeurRazide& Vue() const { return *FVue; }

    // The application's name (cut to 255 characters, then by the component),
    // the first port texts (restored by ReinitialiserPorts); `relire`: the
    // stored listening parameters then override them.
    void SetApplicationEtPorts(const QString& nomApplication, const QString& portUdp, const QString& portTcp,
                               bool relire);

    // Handler of the application's TInfosServeurDonneeChangeEvent.
    void SurInfosServeurDonneeChange(IInfosServeurDonnee* infos, TypeEventInfosServeurDonnee genre);
    // Subscribes it to that event of the manager; unsubscribed at destruction.
    void AbonnerInfosServeurDonnee(TMulticastEventsManager& gestionnaire);

    const QString& NomBase() const { return FNomBase; }
    const QString& NomServeur() const { return FNomServeur; }

protected:
    // The listening parameters are written at every shutdown.
    void AvantDestruction() override;

private:
    void Brancher();
    void Publier(TypeEvenementServeur evenement, void* argument = nullptr);
    void RemplirHost(TypeEnvoiHostServeur& host);
    void AfficherErreurSocket(ISocketTcp& socket, TypeErreurSocket type, qint32& code);
    void CreerSecurite();
    void LibererSecurite();

    Ref<IPersistanceParametresApplicatif> FParametres;
    Possede<THvServeurRazide> FServeur;
    Possede<TVueServeurRazide> FVue;  // goes before the server half it reads
    Ref<TParametreSecuriteClientServeur> FSecurite;
    QString FNomBase;
    QString FNomServeur;
    TMulticastEventsManager* FGestionnaire = nullptr;  // borrowed
};
