/*
 * Builds the generic proxy of a service from its registered interface declaration; the factory
 * finds that declaration by GUID and raises when none is registered.
 */
#include "Donnees/Invocation/ProxyAuto.h"

#include "Plateforme/Rtl/Format.h"

TProxyAutoServiceInvocable::TProxyAutoServiceInvocable(const TDeclarationInterface& declaration)
    : TProxyGeneriqueServiceInvocable(true) {
    RemplirDepuisDeclaration(declaration);
}

Ref<TProxyAutoServiceInvocable> CreerProxyAuto(const TGUID& iid) {
    const TDeclarationInterface* declaration = TRegistreInterfacesInvocables::Chercher(iid);
    if (!declaration) throw Exception(Format(ProxyAuto_RS_InterfaceNonDeclaree_S.Texte(), {iid.ToString()}));
    return CreerRef<TProxyAutoServiceInvocable>(*declaration);
}

void DeclarerProxyAuto() { TProxyAutoServiceInvocable::DeclarerMetaInfoClasse(); }
