#include "Objets/Noyau/ObjetInterfacableExtensible.h"

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() {
    CommencerDestruction();
    // Forgotten first: an extension's destructor that queries its container
    // must not be handed one destroyed before it.
    const std::unique_ptr<std::map<TGUID, TExtension>> extensions = std::move(FExtensions);
    if (!extensions) return;
    // Extensions live exactly as long as their container: those that free at
    // zero, or whose creator freed them meanwhile, go now; the others belong
    // to whoever created them, no longer reach this container and are plain
    // owned objects from now on.
    for (auto& [guid, extension] : *extensions) {
        TObjetInterfacable* objet = extension.Objet;
        if ((objet->LibererAZero() && objet->Construit()) || objet->FLiberationDemandee) {
            objet->Detruire();
        } else {
            objet->FConteneur = nullptr;
            objet->FExtension = false;
        }
    }
}

bool TObjetInterfacableExtensible::AjouterExtension(const TGUID& guid, IAvecConteneur* extension) {
    if (!FExtensions) FExtensions = std::make_unique<std::map<TGUID, TExtension>>();
    auto* objet = dynamic_cast<TObjetInterfacable*>(extension);
    if (!objet) return false;
    // Held for the call: a fresh extension that nobody references is freed
    // when it is refused, whichever step refuses it.
    const Ref<IAvecConteneur> garde(extension);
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
