#pragma once
// What the network database offers the record-table base it keeps: the
// partner through which the base's transactions run.

#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"

struct IBaseTrans : virtual IInterface {
    ORVO_GUID("{12C7EE41-6AF1-4B83-9EF8-69E560D0F7FF}")
    // True while the current changes are a simulation: nothing is published.
    virtual bool EnSimulation() = 0;
};

// Extra data kept with a network-database transaction, told how the
// transaction ended once its tables are.
class TInfosTransactionSupplementaire : public TObject {
    ORVO_CLASSE(TInfosTransactionSupplementaire, TObject)

public:
    virtual void Rollback() = 0;
    virtual void Commit() {}
};
