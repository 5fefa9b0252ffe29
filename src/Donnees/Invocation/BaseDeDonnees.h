#pragma once
// What a request order asks of the database it belongs to: whether it works
// in simulation or inside a transaction, and the brackets of the processing
// of what arrives from the network. The network database implements it.

#include "Plateforme/Rtl/Interface.h"

struct IBaseDeDonnees : virtual IInterface {
    ORVO_GUID("{5B0E3A71-2C94-4D8F-9A61-E7C4B2D08F35}")
    virtual bool EnSimulation() = 0;
    virtual bool EnTransaction() = 0;
    // False when processing is already under way.
    virtual bool CommencerTraitementReseau() = 0;
    virtual void TerminerTraitementReseau() = 0;
};
