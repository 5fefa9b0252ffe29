/*
 * Implements the server party seen from a client. It listens to the communication events of the
 * given manager from construction to destruction and tracks its connection ident from its own
 * components' events. It uses the first component with TCP up as sender and builds its own proxy
 * list lazily from the server's services.
 */
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"

#include "Donnees/Invocation/ServicesInvocation.h"

#include <limits>

TInterlocuteurServeur::TInterlocuteurServeur(qint32 genre, TMulticastEventsManager* evenements, qint32 typeDeClient,
                                             const QList<Ref<ICommuniquantReseau>>& communiquants)
    : TInterlocuteurReseau(genre, TypeTransport::Tcp, TComportementSynchrone::Instance()),
      FCommuniquants(communiquants),
      FTypeDeClient(typeDeClient),
      FEvenements(evenements) {
    // Add and Remove use the same method of this object. Without a manager, no event reaches the
    // party and its ident changes only through SetIdentConnexion.
    if (FEvenements)
        FEvenements->Event<TEvenementCommunicationClient>().Add(
            Methode(this, &TInterlocuteurServeur::SurEvenementCommunication));
}

TInterlocuteurServeur::~TInterlocuteurServeur() {
    if (FEvenements)
        FEvenements->Event<TEvenementCommunicationClient>().Remove(
            Methode(this, &TInterlocuteurServeur::SurEvenementCommunication));
}

bool TInterlocuteurServeur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInterlocuteurServeur>(this, iid, obj) || TInterlocuteurReseau::ChercherInterface(iid, obj);
}

TListeProxiesServicesInvocables* TInterlocuteurServeur::GetProxiesPropres() {
    // A list is built only when none exists and a component is up. Otherwise the current list,
    // possibly nil, is returned.
    if (!TInterlocuteurReseau::GetProxiesPropres() && GetCommuniquantReseau()) {
        Possede<TListeProxiesServicesInvocables> proxies(new TListeProxiesServicesInvocables);
        try {
            const Ref<IInvocateurService> invocateur =
                CreerInvocateurServicePropre(*this, std::numeric_limits<qint32>::max());
            invocateur->SetComplementDroits(FTypeDeClient);
            RecupererProxiesServices(*proxies, invocateur);
            // The party takes the list only after a successful fetch. On an exception, the partly
            // filled list is freed here.
            SetProxiesPropres(std::move(proxies));
        } catch (const Exception&) {
            // Without proxies: a call that needs one finds none and says so.
        }
    }
    return TInterlocuteurReseau::GetProxiesPropres();
}

Ref<ICommuniquantReseau> TInterlocuteurServeur::GetCommuniquantReseau() {
    for (const Ref<ICommuniquantReseau>& communiquant : FCommuniquants)
        if (communiquant && communiquant->TcpActif()) return communiquant;
    return nullptr;
}

void TInterlocuteurServeur::SurEvenementCommunication(ICommuniquantReseau* client,
                                                      TypeEvenementCommunicationClient evenement, qint32 identLocal,
                                                      qint32 identConnexion) {
    bool sien = false;
    // Only events from one of the party's own components count.
    for (const Ref<ICommuniquantReseau>& communiquant : FCommuniquants) sien = sien || communiquant.get() == client;
    if (!sien) return;
    switch (evenement) {
    case ECC_CommunicationPrete:
        // Only the component's own connection (identConnexion 0) sets the ident, from the local
        // ident.
        if (identConnexion == 0) FIdentConnexion = identLocal;
        break;
    case ECC_DeconnexionTCP:
        // Dropping the list makes the next GetProxiesPropres fetch the services again.
        SetProxiesPropres(nullptr);
        FIdentConnexion = 0;
        break;
    default:
        break;
    }
}

Ref<IInterlocuteurServeur> CreerInterlocuteurServeur(qint32 genre, TMulticastEventsManager* evenements,
                                                     qint32 typeDeClient,
                                                     const QList<Ref<ICommuniquantReseau>>& communiquants) {
    return CreerRef<TInterlocuteurServeur>(genre, evenements, typeDeClient, communiquants);
}
