/*
 * Keeps the service proxies in a GUID-keyed map and serves look-ups, filtered listings and the
 * serving side of calls from it. Each read first calls the virtual Completer, so a descendant can
 * fill the map before FProxies is consulted; DefinirProxy and Vider skip that step.
 * InvoquerViaProxy wraps the proxy's call in the annexed-data context when a handler is set.
 */
#include "Donnees/Proxies/ListeProxies.h"

#include "Objets/Outils/FactoryGUID.h"

#include "Plateforme/Rtl/Format.h"

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables()
    : TListeProxiesServicesInvocables(THvFactoryGUID::CreateTGUID()) {}

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables(const TGUID& identifiantReseau)
    : FIdentifiantReseau(identifiantReseau) {}

bool TListeProxiesServicesInvocables::ProxyRecense(const TGUID& service) const {
    Completer();
    return FProxies.contains(service);
}

Ref<IProxyServiceInvocable> TListeProxiesServicesInvocables::ChercherProxy(const TGUID& service) const {
    Completer();
    const auto trouve = FProxies.constFind(service);
    if (trouve == FProxies.cend())
        throw Exception(Format(ProxyServiceInvocable_RS_ProxyIntrouvable_S.Texte(), {service.ToString()}));
    return trouve.value();
}

void TListeProxiesServicesInvocables::DefinirProxy(const TGUID& service, const Ref<IProxyServiceInvocable>& proxy) {
    if (proxy)
        FProxies.insert(service, proxy);
    else
        FProxies.remove(service);
}

Ref<IInterface> TListeProxiesServicesInvocables::GetInterfaceService(const TGUID& service) const {
    const Ref<IProxyServiceInvocable> proxy = ChercherProxy(service);
    // DefinirProxy never stores nil, so this fallback means the result is never nil.
    if (Ref<IInterface> interface = proxy->GetInterfaceService()) return interface;
    return proxy;
}

QList<Ref<IProxyServiceInvocable>> TListeProxiesServicesInvocables::TableauProxies(qint32 typesClient) const {
    Completer();
    QList<Ref<IProxyServiceInvocable>> proxies;
    for (const Ref<IProxyServiceInvocable>& proxy : FProxies)
        if (proxy->GetTypesClient() & typesClient) proxies.append(proxy);
    return proxies;
}

QByteArray TListeProxiesServicesInvocables::InvoquerViaProxy(const TGUID& service, qint32 numeroMethode,
                                                             IContexteSerialisation* contexte,
                                                             const QByteArray& arguments,
                                                             const QByteArray& donneesAnnexes) {
    const Ref<IProxyServiceInvocable> proxy = ChercherProxy(service);
    // Read once into a local, so that the same handler opens and closes this call's context.
    const Ref<IGestionDonneesAnnexes> gestion = FGestionDonneesAnnexes;
    if (!gestion) return proxy->Invoquer(numeroMethode, contexte, arguments);
    // Opened before the call; if opening raises, no context exists and nothing is closed.
    const Ref<IInterface> contexteAppel = gestion->CommencerAvecDonnees(donneesAnnexes);
    QByteArray reponse;
    try {
        reponse = proxy->Invoquer(numeroMethode, contexte, arguments);
    } catch (...) {
        // The context is closed as failed, and then the same exception is rethrown unchanged.
        gestion->TerminerAvecResultat(contexteAppel, false);
        throw;
    }
    gestion->TerminerAvecResultat(contexteAppel, true);
    return reponse;
}
