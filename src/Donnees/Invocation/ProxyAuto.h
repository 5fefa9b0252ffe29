#pragma once
// The proxy of a service built from its interface's local declaration: the
// descriptions of its methods as the 32-bit convention lays them out, and
// its generated interface. This is the proxy a side offers for its own
// services; read back by the peer, it is a generic proxy bound to the
// peer's declaration of the service.

#include "Donnees/Invocation/ProxyGenerique.h"

ORVO_CHAINE_RESSOURCE(ProxyAuto, InterfaceNonDeclaree_S, u"L'interface %s n'est pas déclarée invocable.")

class TProxyAutoServiceInvocable : public TProxyGeneriqueServiceInvocable {
    ORVO_SERIALISABLE(TProxyAutoServiceInvocable, TProxyGeneriqueServiceInvocable)

public:
    // The virtual constructor: the descriptions come with the stream.
    explicit TProxyAutoServiceInvocable(bool libererAZero = true) : TProxyGeneriqueServiceInvocable(libererAZero) {}
    explicit TProxyAutoServiceInvocable(const TDeclarationInterface& declaration);
};

// The proxy of the service declared under that GUID; raises
// ProxyAuto_RS_InterfaceNonDeclaree_S when none is.
Ref<TProxyAutoServiceInvocable> CreerProxyAuto(const TGUID& iid);
template <class I>
Ref<TProxyAutoServiceInvocable> CreerProxyAuto() {
    return CreerProxyAuto(I::IID);
}

void DeclarerProxyAuto();
