#pragma once
// The proxies of the remote services of a client's base: the list a base
// holds for the services its server offers one kind of client on one kind
// of base. Made from the party that reaches the server: the party's own
// list gives the remote base service, which names the peer's list for that
// base; the peer's proxies for the kind of client are then fetched under
// that name, and every call through them carries the rights complement of
// the kind of base (1 for kind 1, 2 for kind 2, else 0).
//
// These are remote synchronous calls: a lost link raises from the
// constructor. Without a party, or a party without services of its own (its
// link down), the list is left empty.

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Donnees/Proxies/ListeProxies.h"

class TProxiesBaseCliente : public TListeProxiesServicesInvocables {
    ORVO_CLASSE(TProxiesBaseCliente, TListeProxiesServicesInvocables)

public:
    TProxiesBaseCliente(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeBase, qint32 typeDeClient);
};

// The user base's: kind of base 2, kind of client 16.
class TProxiesServicesDistantsClientUTI : public TProxiesBaseCliente {
    ORVO_CLASSE(TProxiesServicesDistantsClientUTI, TProxiesBaseCliente)

public:
    static constexpr qint32 kTypeDeBase = 2;
    static constexpr qint32 kTypeDeClient = 16;

    explicit TProxiesServicesDistantsClientUTI(const Ref<IInterlocuteur>& interlocuteur)
        : TProxiesBaseCliente(interlocuteur, kTypeDeBase, kTypeDeClient) {}
};
