#pragma once
// Where a service keeps its data: one object shared by every thread
// (TStockageInterfaces), or one per thread (StockageParThread.h). The
// service owns its storage, and the storage the data it hands out.

#include "Objets/Services/ListeInterfaces.h"

class TStockageDonnees : public TObject {
    ORVO_CLASSE(TStockageDonnees, TObject)

public:
    TStockageDonnees() = default;
    TStockageDonnees(const TStockageDonnees&) = delete;
    TStockageDonnees& operator=(const TStockageDonnees&) = delete;

    // The data for the calling thread; borrowed from the storage.
    virtual TObject* GetDonnees() = 0;
    // Called before each run of the service's work; nothing here.
    virtual void Nettoyer() {}
};

// One interface list for every thread.
class TStockageInterfaces : public TStockageDonnees {
    ORVO_CLASSE(TStockageInterfaces, TStockageDonnees)

public:
    TObject* GetDonnees() override { return &FInterfaces; }

private:
    TListeInterfaces FInterfaces;
};
