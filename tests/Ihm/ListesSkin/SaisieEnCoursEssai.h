#pragma once
// An input that runs while it lives: what the panel sees while a cell is
// edited.

#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Objets/Noyau/ObjetInterfacable.h"

class TSaisieEnCours : public TObjetInterfacable, public virtual IControleDynamiqueSaisie {
    ORVO_CLASSE(TSaisieEnCours, TObjetInterfacable)

public:
    TSaisieEnCours() : TObjetInterfacable(true) {}
    void TerminerSaisie(bool) override {}
    bool SaisieActive() override { return true; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IControleDynamiqueSaisie>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};
