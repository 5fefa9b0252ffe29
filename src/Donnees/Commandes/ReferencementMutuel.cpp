/*
 * Keeps a map from GUID to link in the registry: a link enters itself when built and leaves when
 * destroyed, and any link can read or set the uncounted interface of another through that map.
 * Lien answers the registered link under a new counted reference, or builds a new link.
 */
#include "Donnees/Commandes/ReferencementMutuel.h"

Ref<ILienInterfaces> TReferencementMutuelDInterfaces::Lien(const TGUID& guid) {
    if (TLienInterfaces* lien = Chercher(guid)) return Ref<ILienInterfaces>(lien);
    return CreerRef<TLienInterfaces>(Ref<TReferencementMutuelDInterfaces>(this), guid);
}

TLienInterfaces* TReferencementMutuelDInterfaces::Chercher(const TGUID& guid) const {
    const auto trouve = FAssociations.find(guid);
    return trouve == FAssociations.end() ? nullptr : trouve->second;
}

TLienInterfaces::TLienInterfaces(const Ref<TReferencementMutuelDInterfaces>& referencement, const TGUID& guid)
    : TObjetInterfacable(true), FReferencement(referencement), FGuid(guid) {
    // emplace leaves a GUID that is already taken untouched, so a second link under that GUID
    // stays out of the map.
    FReferencement->FAssociations.emplace(guid, this);
}

TLienInterfaces::~TLienInterfaces() {
    const auto trouve = FReferencement->FAssociations.find(FGuid);
    // Only the link that the map names is erased, so an unregistered duplicate cannot remove the
    // registered one.
    if (trouve != FReferencement->FAssociations.end() && trouve->second == this)
        FReferencement->FAssociations.erase(trouve);
}

IInterface* TLienInterfaces::InterfaceDe(const TGUID& guid) {
    TLienInterfaces* lien = FReferencement->Chercher(guid);
    return lien ? lien->FInterface : nullptr;
}

void TLienInterfaces::SetInterfaceDe(const TGUID& guid, IInterface* interface) {
    if (TLienInterfaces* lien = FReferencement->Chercher(guid)) lien->FInterface = interface;
}

bool TLienInterfaces::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ILienInterfaces>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}
