#pragma once
// Two objects that must reach each other without either counting the other
// (two meta-informations, which would otherwise keep each other alive for
// ever): each holds a counted link, and a link answers, through the
// registry that gathers the links, the interface that another link holds.
//
// A link holds its interface raw; the registry holds its links raw, by
// GUID, and lives as long as one of them (each counts on it). Whoever hands
// an interface to a link clears it before that interface goes.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <map>

struct ILienInterfaces : virtual IInterface {
    ORVO_GUID("{AD4279C9-5EB6-4632-A027-22506A81D04F}")
    // The interface held, not counted; nil when none.
    virtual IInterface* GetInterface() = 0;
    virtual void SetInterface(IInterface* interface) = 0;
    // The interface held by the registry's link of that GUID; nil when the
    // registry has no such link or it holds none.
    virtual IInterface* InterfaceDe(const TGUID& guid) = 0;
    // Sets the interface of the registry's link of that GUID, when there is one.
    virtual void SetInterfaceDe(const TGUID& guid, IInterface* interface) = 0;
};

class TLienInterfaces;

class TReferencementMutuelDInterfaces : public TObjetInterfacable {
    ORVO_CLASSE(TReferencementMutuelDInterfaces, TObjetInterfacable)

public:
    // Freed at zero references: its creator and its links count on it.
    TReferencementMutuelDInterfaces() : TObjetInterfacable(true) {}

    // The link registered under the GUID, or a new one registered there.
    Ref<ILienInterfaces> Lien(const TGUID& guid);
    // The link registered under the GUID, borrowed; nil when none.
    TLienInterfaces* Chercher(const TGUID& guid) const;
    qint32 GetNombreLiens() const { return qint32(FAssociations.size()); }

private:
    friend class TLienInterfaces;
    std::map<TGUID, TLienInterfaces*> FAssociations;
};

class TLienInterfaces : public TObjetInterfacable, public virtual ILienInterfaces {
    ORVO_CLASSE(TLienInterfaces, TObjetInterfacable)

public:
    // Registers itself under the GUID (which must be free); freed at zero
    // references, when it takes itself out of the registry.
    TLienInterfaces(const Ref<TReferencementMutuelDInterfaces>& referencement, const TGUID& guid);
    ~TLienInterfaces() override;

    IInterface* GetInterface() override { return FInterface; }
    void SetInterface(IInterface* interface) override { FInterface = interface; }
    IInterface* InterfaceDe(const TGUID& guid) override;
    void SetInterfaceDe(const TGUID& guid, IInterface* interface) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<TReferencementMutuelDInterfaces> FReferencement;
    TGUID FGuid;
    IInterface* FInterface = nullptr;
};
