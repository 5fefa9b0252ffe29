#pragma once
// Interfaced object that also answers for extensions: other interfaced
// objects attached under a GUID, aggregated into this one, which live exactly
// as long as it does (an extension that frees at zero is freed with its
// container, never earlier, even when the container's count touches zero
// while its owner keeps it). An extension reaches its container through
// Conteneur(), never a counted reference: that would be a cycle, which keeps
// both alive for ever. Class meta-information carries its factories this way.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <map>

struct IInterfaceExtensible : virtual IInterface {
    ORVO_GUID("{E9500582-8844-43F5-AF12-3923B0E5892D}")
    virtual bool AjouterExtension(const TGUID& guid, IAvecConteneur* extension) = 0;
};

class TObjetInterfacableExtensible : public TObjetInterfacable, public virtual IInterfaceExtensible {
    ORVO_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable)

public:
    using TObjetInterfacable::TObjetInterfacable;
    ~TObjetInterfacableExtensible() override;

    // Attaches the extension under the GUID, which it must answer for; false
    // when it does not, when the GUID is taken or when it has a container.
    bool AjouterExtension(const TGUID& guid, IAvecConteneur* extension) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    struct TExtension {
        void* Interface;             // the extension as the interface its GUID names
        TObjetInterfacable* Objet;   // the extension itself
    };
    // Created at the first addition; holds no count (the extensions count on us).
    std::unique_ptr<std::map<TGUID, TExtension>> FExtensions;
};
