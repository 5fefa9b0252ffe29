#include "Objets/ObjetInterfacableExtensible.h"

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() {
    CommencerDestruction();
    if (!FExtensions) return;
    // Extensions live exactly as long as their container: those that free at
    // zero go now; the others belong to whoever created them.
    for (auto& [guid, extension] : *FExtensions)
        if (extension.Objet->LibererAZero() && extension.Objet->Construit()) extension.Objet->Detruire();
    FExtensions.reset();
}

bool TObjetInterfacableExtensible::AjouterExtension(const TGUID& guid, IAvecConteneur* extension) {
    if (!FExtensions) FExtensions = std::make_unique<std::map<TGUID, TExtension>>();
    auto* objet = dynamic_cast<TObjetInterfacable*>(extension);
    if (!objet) return false;
    void* interface = nullptr;
    if (objet->QueryInterface(guid, &interface) != S_OK) return false;
    // The query counted one reference, on the extension or (once attached) on
    // us; it is given back whatever the outcome.
    bool ajoute = false;
    if (!FExtensions->contains(guid) && objet->SetConteneur(static_cast<IInterfaceExtensible*>(this))) {
        FExtensions->emplace(guid, TExtension{interface, objet});
        objet->FExtension = true;
        ajoute = true;
    }
    objet->Release();
    return ajoute;
}

bool TObjetInterfacableExtensible::ChercherInterface(const TGUID& iid, void** obj) {
    if (ChercherParmi<IInterfaceExtensible>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj))
        return true;
    if (!FExtensions) return false;
    const auto trouve = FExtensions->find(iid);
    if (trouve == FExtensions->end()) return false;
    trouve->second.Objet->AddRef();
    *obj = trouve->second.Interface;
    return true;
}
