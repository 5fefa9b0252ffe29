#pragma once
// The commit mode of the application, a service: what the transactional
// network tables ask when they check their commands. The default answers 0.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"

struct IModeCommit : virtual IInterface {
    ORVO_GUID("{0B6D3E84-92F1-4C7A-B5E3-7A14C9D2E618}")
    virtual qint32 ModeCommit() = 0;
};

inline Ref<IModeCommit> GetModeCommit() { return GetService<IModeCommit>(); }

class TModeCommitApplication : public TObjetInterfacable, public virtual IModeCommit {
    ORVO_CLASSE(TModeCommitApplication, TObjetInterfacable)

public:
    TModeCommitApplication() : TObjetInterfacable(true) {}
    qint32 ModeCommit() override { return 0; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IModeCommit>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// Registers the default mode unless a mode is registered already.
void EnregistrerModeCommitApplication();
