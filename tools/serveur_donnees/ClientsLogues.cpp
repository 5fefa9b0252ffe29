/*
 * Builds the party of the logged-in clients in its constructor. The user base's remote services,
 * each call noted through the given callback, and proxy management go into FServicesBase, which is
 * added to the party's proxies. A separate own list offers proxy management and the remote base
 * service, naming FServicesBase by its network identifier, and is handed to the party.
 * AvantDestruction takes FServicesBase out of the party before the base class's own teardown.
 */
#include "ClientsLogues.h"

#include "Donnees/Invocation/ServicesInvocation.h"

TClientsLogues::TClientsLogues(const Ref<ICommuniquantReseau>& communiquant, TBaseXiUtilisateurs& base,
                               std::function<void(const QString&)> noter, TypeDescriptionsServices descriptions)
    : TInterlocuteurClient(8, TypeTransport::Tcp, communiquant) {
    const Ref<TServicesDistantsUtilisateursEssai> services = CreerRef<TServicesDistantsUtilisateursEssai>(base);
    services->Noter = std::move(noter);
    OffrirServicesDistantsUtilisateurs(FServicesBase, services, descriptions);
    OffrirGestionProxies(FServicesBase);
    AjouterProxies(&FServicesBase);

    // Once moved into SetProxiesPropres, the own list belongs to the party.
    Possede<TListeProxiesServicesInvocables> propres(new TListeProxiesServicesInvocables);
    OffrirGestionProxies(*propres);
    OffrirService(*propres, IServiceBaseDistante::IID, CreerRef<TServiceBaseDistanteEssai>(FServicesBase.IdentifiantReseau()));
    SetProxiesPropres(std::move(propres));
}

void TClientsLogues::AvantDestruction() {
    // Removed first because FServicesBase is a member of this object whose address was given to
    // AjouterProxies.
    SupprimerProxies(&FServicesBase);
    TInterlocuteurClient::AvantDestruction();
}
