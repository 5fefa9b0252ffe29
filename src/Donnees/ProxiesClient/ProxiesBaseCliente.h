#pragma once
// The proxies of the remote services of a client's base: the list a base
// holds for the services its server offers one kind of client on one kind
// of base. Made from the party that reaches the server: the party's own
// list gives the remote base service, which names the peer's list for that
// base; the peer's proxies for the kind of client are then fetched under
// that name, and every call through them carries the rights complement of
// the kind of base (1 for kind 1, 2 for kind 2, else 0).
//
// The fetch waits for the first look-up, not the list's making: a base is
// made before its client logs in, when a server refuses every call. These
// are remote synchronous calls; a fetch that fails (no party, a party
// without services of its own, a link lost) leaves the list empty and the
// next look-up tries again.

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Donnees/Proxies/ListeProxies.h"

class TProxiesBaseCliente : public TListeProxiesServicesInvocables {
    ORVO_CLASSE(TProxiesBaseCliente, TListeProxiesServicesInvocables)

public:
    TProxiesBaseCliente(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeBase, qint32 typeDeClient);

protected:
    void Completer() const override;

private:
    void Recuperer();

    Ref<IInterlocuteur> FInterlocuteur;
    qint32 FTypeDeBase;
    qint32 FTypeDeClient;
    bool FRecuperee = false;
    bool FEnCours = false;  // the fetch's own wait may look the list up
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
