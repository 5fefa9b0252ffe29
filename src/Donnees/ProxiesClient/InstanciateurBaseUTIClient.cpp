/*
 * Gives each new network base of a client its remote user-base proxies, which are reached through
 * the party looked up in the interlocutor manager.
 */
#include "Donnees/ProxiesClient/InstanciateurBaseUTIClient.h"

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/ProxiesClient/ProxiesBaseCliente.h"

void TInstanciateurBaseUTIClient::ApresCreationNetBase(TNetBase& base) {
    TInstanciateurBaseUTI::ApresCreationNetBase(base);
    // When the base already has client proxies, they are kept and nothing is replaced.
    if (base.ProxiesClients()) return;
    base.SetProxiesServicesDistants(
        Possede<TListeProxiesServicesInvocables>(new TProxiesServicesDistantsClientUTI(InterlocuteurPublication())));
}

Ref<IInterlocuteur> TInstanciateurBaseUTIClient::InterlocuteurPublication() {
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    return gestionnaire ? gestionnaire->Chercher(kGenreInterlocuteur) : nullptr;
}
