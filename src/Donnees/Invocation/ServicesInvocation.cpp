/*
 * Serves the proxy-handling service over a proxy list and provides the calling-side concentrators
 * that turn a C++ call on either service into method 3 of a generic call. OffrirService wraps a
 * local service in an automatic proxy and stores it in a list. RecupererProxiesServices makes such
 * a proxy, binds it to an invoker so that its call goes to the peer, and stores each proxy the
 * reply returns. DeclarerServicesInvocation declares the proxy and order classes and registers
 * both interfaces.
 */
#include "Donnees/Invocation/ServicesInvocation.h"

#include "Donnees/Invocation/InterfaceInvocable.h"
#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/Invocation/ProxyAuto.h"

namespace {

// Method number 3 is the first after IInterface's 0 to 2; the two out parameters are filled back
// from the reply's call frame.
class TConcentrateurGestionProxies : public TConcentrateurInterface<IServiceGestionProxies> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    void RecupererProxies(quint32 ATypeDeClient, TypeTableauProxies& ATableauProxies,
                          Ref<IGestionDonneesAnnexes>& AGestion) override {
        Appeler<&IServiceGestionProxies::RecupererProxies>(3, ATypeDeClient, ATableauProxies, AGestion);
    }
};

class TConcentrateurServiceBaseDistante : public TConcentrateurInterface<IServiceBaseDistante> {
public:
    using TConcentrateurInterface::TConcentrateurInterface;
    // The returned identifier is read back from the call frame of method 3.
    TGUID GetIdentifiantReseau() override { return Appeler<&IServiceBaseDistante::GetIdentifiantReseau>(3); }
};

}  // namespace

TServiceGestionProxies::TServiceGestionProxies(TListeProxiesServicesInvocables& liste)
    : TObjetInterfacable(true), FListe(liste) {}

bool TServiceGestionProxies::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IServiceGestionProxies>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TServiceGestionProxies::RecupererProxies(quint32 ATypeDeClient, TypeTableauProxies& ATableauProxies,
                                              Ref<IGestionDonneesAnnexes>& AGestion) {
    // The kind of client arrives unsigned and is handed to the list reinterpreted as signed.
    ATableauProxies = FListe.TableauProxies(qint32(ATypeDeClient));
    AGestion = FListe.GetGestionDonneesAnnexes();
}

void OffrirService(TListeProxiesServicesInvocables& liste, const TGUID& iid, const Ref<IInterface>& service,
                   qint32 typesClient) {
    // With the default typesClient of ~0 every bit is set, so every kind of client receives this
    // proxy from RecupererProxies.
    const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto(iid);
    proxy->SetInterfaceService(service);
    proxy->SetTypesClient(typesClient);
    liste.DefinirProxy(iid, proxy);
}

void OffrirGestionProxies(TListeProxiesServicesInvocables& liste) {
    // The service only borrows the list it is registered in, so the list must outlive it.
    OffrirService(liste, IServiceGestionProxies::IID, CreerRef<TServiceGestionProxies>(liste));
}

void RecupererProxiesServices(TListeProxiesServicesInvocables& liste, const Ref<IInvocateurService>& invocateur) {
    // This proxy has no local service: once bound to the invoker, its call is answered by the
    // peer.
    const Ref<TProxyAutoServiceInvocable> proxy = CreerProxyAuto<IServiceGestionProxies>();
    proxy->SetInvocateur(invocateur);
    TypeTableauProxies proxies;
    Ref<IGestionDonneesAnnexes> gestion;
    Caster<IServiceGestionProxies>(proxy)->RecupererProxies(quint32(invocateur->GetTypeDeClient()), proxies,
                                                            gestion);
    for (const Ref<IProxyServiceInvocable>& recu : proxies) {
        // Null entries in the reply are skipped; every other proxy is bound to the same invoker so
        // that its calls reach the same peer.
        if (!recu) continue;
        recu->SetInvocateur(invocateur);
        liste.DefinirProxy(recu->GetGUID(), recu);
    }
    // Set only after the call, so the handler received applies to later calls, not to this one.
    invocateur->SetFournisseurContexte(gestion);
}

Ref<IServiceBaseDistante> GetProxyServiceBaseDistante(const TListeProxiesServicesInvocables& liste) {
    return Caster<IServiceBaseDistante>(liste.GetInterfaceService(IServiceBaseDistante::IID));
}

void DeclarerServicesInvocation() {
    DeclarerProxyGenerique();
    DeclarerProxyAuto();
    DeclarerOrdreInvocationService();
    // Function-local statics are built on the first call only and live to program end; the "out "
    // prefix marks the two parameters written back to the caller.
    static const TDeclarationInterface gestionProxies =
        DeclarerInterface<IServiceGestionProxies, TConcentrateurGestionProxies>(
            QStringLiteral("IServiceGestionProxies"),
            {DeclarerMethode<&IServiceGestionProxies::RecupererProxies>(
                QStringLiteral("RecupererProxies"), {"ATypeDeClient", "out ATableauProxies", "out AGestion"})});
    static const TDeclarationInterface baseDistante =
        DeclarerInterface<IServiceBaseDistante, TConcentrateurServiceBaseDistante>(
            QStringLiteral("IServiceBaseDistante"),
            {DeclarerMethode<&IServiceBaseDistante::GetIdentifiantReseau>(QStringLiteral("GetIdentifiantReseau"), {})});
    TRegistreInterfacesInvocables::Enregistrer(gestionProxies);
    TRegistreInterfacesInvocables::Enregistrer(baseDistante);
}
