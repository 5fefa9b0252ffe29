#pragma once
// The proxies of the services that one side offers the other, by service
// GUID, under the list's network identifier (the peer names the list by it),
// with the optional handler of the annexed data of calls.

#include "Donnees/Proxies/DonneesAnnexes.h"
#include "Donnees/Proxies/ProxyServiceInvocable.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Objet.h"

#include <QList>
#include <QMap>

ORVO_CHAINE_RESSOURCE(ProxyServiceInvocable, ProxyIntrouvable_S, u"Service non recensé %s")

class TListeProxiesServicesInvocables : public TObject {
    ORVO_CLASSE(TListeProxiesServicesInvocables, TObject)

public:
    // Under a new network identifier, or under the one given.
    TListeProxiesServicesInvocables();
    explicit TListeProxiesServicesInvocables(const TGUID& identifiantReseau);
    TListeProxiesServicesInvocables(const TListeProxiesServicesInvocables&) = delete;
    TListeProxiesServicesInvocables& operator=(const TListeProxiesServicesInvocables&) = delete;

    const TGUID& IdentifiantReseau() const { return FIdentifiantReseau; }
    // Nil by default: calls then carry no context.
    Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() const { return FGestionDonneesAnnexes; }
    void SetGestionDonneesAnnexes(const Ref<IGestionDonneesAnnexes>& gestion) { FGestionDonneesAnnexes = gestion; }

    bool ProxyRecense(const TGUID& service) const;
    // Raises ProxyServiceInvocable_RS_ProxyIntrouvable_S for a service not registered.
    Ref<IProxyServiceInvocable> ChercherProxy(const TGUID& service) const;
    // Registers or replaces the service's proxy; nil removes the service.
    void DefinirProxy(const TGUID& service, const Ref<IProxyServiceInvocable>& proxy);
    // The proxy's service interface, or the proxy itself when it has none;
    // raises as ChercherProxy.
    Ref<IInterface> GetInterfaceService(const TGUID& service) const;
    void Vider() { FProxies.clear(); }
    // The proxies whose client kinds share a bit with `typesClient`, by GUID.
    QList<Ref<IProxyServiceInvocable>> TableauProxies(qint32 typesClient) const;

    // Serving side of a call: the proxy of the service calls the method,
    // inside the context that the annexed-data handler (when there is one)
    // opens from `donneesAnnexes` and closes with the call's success; a call
    // that raises closes it as failed before the exception goes on.
    QByteArray InvoquerViaProxy(const TGUID& service, qint32 numeroMethode, IContexteSerialisation* contexte,
                                const QByteArray& arguments, const QByteArray& donneesAnnexes);

protected:
    // Runs before each look-up: a list filled from a peer on first need
    // fills itself here.
    virtual void Completer() const {}

private:
    QMap<TGUID, Ref<IProxyServiceInvocable>> FProxies;
    Ref<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
    TGUID FIdentifiantReseau;
};
