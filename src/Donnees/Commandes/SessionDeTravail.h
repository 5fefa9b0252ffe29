#pragma once
// The work session of a base: a flag raised by the first change after a
// quiet period and lowered when the session is closed, each move announced
// through the TSessionDeTravailChangeEvent of the base's events manager.
// The network tables report each change they make (SignalerModification).
// Only a session class whose PeutOuvrirSession answers true opens sessions:
// with this one the flag stays down.

#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Noyau/ObjetInterfacable.h"

struct ISessionDeTravail : virtual IInterface {
    ORVO_GUID("{ABDCEADC-0EEF-4706-AD17-CE837023DE36}")
    virtual void FermerSession() = 0;
    virtual void SignalerModification() = 0;
    virtual bool GetEnCours() = 0;
};

// The session opened or closed: the session.
struct TSessionDeTravailChangeEvent : TMethode<ISessionDeTravail*> {
    using TMethode::TMethode;
};

class TNetSessionDeTravail : public TObjetInterfacable, public virtual ISessionDeTravail {
    ORVO_CLASSE(TNetSessionDeTravail, TObjetInterfacable)

public:
    // Aggregated into the base, which owns it and carries its count; the
    // events manager is the base's (borrowed).
    TNetSessionDeTravail(IInterface* base, TMulticastEventsManager& evenements)
        : TObjetInterfacable(base, false), FEvenements(evenements) {}

    // Closes an open session; nothing otherwise.
    void FermerSession() override;
    // Opens a session when none is open and the class allows it.
    void SignalerModification() override;
    bool GetEnCours() override { return FEnCours; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    virtual bool PeutOuvrirSession() { return false; }

private:
    void Changer(bool enCours);

    TMulticastEventsManager& FEvenements;
    bool FEnCours = false;
};
