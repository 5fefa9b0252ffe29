#pragma once
// The two services every side offers for remote invocation:
// - IServiceGestionProxies: the proxies of the services a kind of client may
//   use, with the handler of the calls' annexed data; RecupererProxiesServices
//   fills a list with a peer's, through an invoker;
// - IServiceBaseDistante: the network identifier under which the peer has
//   registered the proxy list of the base it serves to this party.

#include "Donnees/Invocation/InvocateurReseau.h"
#include "Donnees/Proxies/ListeProxies.h"

#include <QList>

using TypeTableauProxies = QList<Ref<IProxyServiceInvocable>>;

struct IServiceGestionProxies : virtual IInterface {
    ORVO_GUID("{0EC02013-FAA4-4916-BCD2-556B43D6F34E}")
    virtual void RecupererProxies(quint32 ATypeDeClient, TypeTableauProxies& ATableauProxies,
                                  Ref<IGestionDonneesAnnexes>& AGestion) = 0;
};

struct IServiceBaseDistante : virtual IInterface {
    ORVO_GUID("{988F0D37-21DE-4D17-BADE-3E2A30EE991B}")
    virtual TGUID GetIdentifiantReseau() = 0;
};

// The serving side of IServiceGestionProxies over a list, which it borrows:
// the list's proxies whose kinds of client share a bit with the one asking,
// and the list's annexed-data handler.
class TServiceGestionProxies : public TObjetInterfacable, public virtual IServiceGestionProxies {
    ORVO_CLASSE(TServiceGestionProxies, TObjetInterfacable)

public:
    explicit TServiceGestionProxies(TListeProxiesServicesInvocables& liste);

    void RecupererProxies(quint32 ATypeDeClient, TypeTableauProxies& ATableauProxies,
                          Ref<IGestionDonneesAnnexes>& AGestion) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TListeProxiesServicesInvocables& FListe;
};

// Registers in the list the proxy of a local service of interface `iid`
// (a TProxyAutoServiceInvocable), for the kinds of client given.
void OffrirService(TListeProxiesServicesInvocables& liste, const TGUID& iid, const Ref<IInterface>& service,
                   qint32 typesClient = ~qint32(0));
// Offers IServiceGestionProxies over the list itself.
void OffrirGestionProxies(TListeProxiesServicesInvocables& liste);

// Asks the peer, through the invoker, for the proxies of its services for
// the invoker's kind of client; binds each to the invoker and registers it
// in the list by its GUID; the annexed-data handler received becomes the
// invoker's context provider.
void RecupererProxiesServices(TListeProxiesServicesInvocables& liste, const Ref<IInvocateurService>& invocateur);

// The remote base service of a list; raises as the list does when it has none.
Ref<IServiceBaseDistante> GetProxyServiceBaseDistante(const TListeProxiesServicesInvocables& liste);

// Declares the two interfaces and the classes of remote invocation.
void DeclarerServicesInvocation();
