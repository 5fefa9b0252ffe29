#pragma once
// The root of the request objects a base keeps for its descendants' queries
// over several tables; the base owns them.

#include "Objets/Noyau/ObjetInterfacable.h"

class TRequetesXi : public TObjetInterfacable {
    ORVO_CLASSE(TRequetesXi, TObjetInterfacable)

public:
    TRequetesXi() : TObjetInterfacable(false) {}
};
