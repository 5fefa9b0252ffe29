#include "Donnees/ProxiesClient/ProxiesBaseCliente.h"

#include "Donnees/Invocation/ServicesInvocation.h"

TProxiesBaseCliente::TProxiesBaseCliente(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeBase,
                                         qint32 typeDeClient) {
    TListeProxiesServicesInvocables* propres = interlocuteur ? interlocuteur->GetProxiesPropres() : nullptr;
    if (!propres) return;
    const TGUID identifiant = GetProxyServiceBaseDistante(*propres)->GetIdentifiantReseau();
    const Ref<IInvocateurService> invocateur = CreerInvocateurService(interlocuteur, identifiant, typeDeClient);
    RecupererProxiesServices(*this, invocateur);
    invocateur->SetComplementDroits(typeDeBase == 1 ? 1 : typeDeBase == 2 ? 2 : 0);
}
