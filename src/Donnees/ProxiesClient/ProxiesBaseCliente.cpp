#include "Donnees/ProxiesClient/ProxiesBaseCliente.h"

#include "Donnees/Invocation/ServicesInvocation.h"

TProxiesBaseCliente::TProxiesBaseCliente(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeBase,
                                         qint32 typeDeClient)
    : FInterlocuteur(interlocuteur), FTypeDeBase(typeDeBase), FTypeDeClient(typeDeClient) {}

void TProxiesBaseCliente::Completer() const {
    // A look-up is no change of the list as its users see it: filling it on
    // the way is this list's own business.
    if (!FRecuperee && !FEnCours) const_cast<TProxiesBaseCliente*>(this)->Recuperer();
}

void TProxiesBaseCliente::Recuperer() {
    TListeProxiesServicesInvocables* propres = FInterlocuteur ? FInterlocuteur->GetProxiesPropres() : nullptr;
    if (!propres) return;
    FEnCours = true;
    try {
        const TGUID identifiant = GetProxyServiceBaseDistante(*propres)->GetIdentifiantReseau();
        const Ref<IInvocateurService> invocateur = CreerInvocateurService(FInterlocuteur, identifiant, FTypeDeClient);
        RecupererProxiesServices(*this, invocateur);
        invocateur->SetComplementDroits(FTypeDeBase == 1 ? 1 : FTypeDeBase == 2 ? 2 : 0);
        FRecuperee = true;
    } catch (const Exception&) {
        Vider();
    }
    FEnCours = false;
}
