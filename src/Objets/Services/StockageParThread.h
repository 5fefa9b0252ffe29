#pragma once
// Storage with one data object per thread, created at the thread's first
// request. The objects of threads that have ended are freed by Nettoyer (run
// before each run of the service's work) or with the storage. The entry list
// is guarded by a lock; each object is meant for its own thread alone.

#include "Objets/Services/StockageDonnees.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The identity of a thread, still valid after the thread has ended, which
// it then tells.
class TIdentiteThread {
public:
    // The calling thread's.
    static std::shared_ptr<const TIdentiteThread> Courante();
    bool EstTerminee() const { return FTerminee.load(); }

private:
    friend struct TGardienThread;
    std::atomic<bool> FTerminee{false};
};

// One thread's entry: its identity and its data object.
class TObjetDeThread {
public:
    TObjetDeThread(std::shared_ptr<const TIdentiteThread> thread, Possede<TObject> objet)
        : FHandleThread(std::move(thread)), FObjet(std::move(objet)) {}

    bool EstThreadCourant() const { return FHandleThread == TIdentiteThread::Courante(); }
    bool EstThreadTermine() const { return FHandleThread->EstTerminee(); }
    TObject* Objet() const { return FObjet.get(); }

private:
    std::shared_ptr<const TIdentiteThread> FHandleThread;
    Possede<TObject> FObjet;
};

class TStockageParThread : public TStockageDonnees {
    ORVO_CLASSE(TStockageParThread, TStockageDonnees)

public:
    ~TStockageParThread() override;

    // The calling thread's object, created by CreerDonnees at its first call.
    TObject* GetDonnees() override;
    // Frees the objects of the threads that have ended, outside the lock.
    void Nettoyer() override;
    qsizetype NombreThreads() const;

protected:
    virtual Possede<TObject> CreerDonnees() = 0;

private:
    mutable std::mutex FVerrou;
    std::vector<TObjetDeThread> FObjetsParThread;
};

// One interface list per thread.
class TStockageInterfacesParThread : public TStockageParThread {
    ORVO_CLASSE(TStockageInterfacesParThread, TStockageParThread)

protected:
    Possede<TObject> CreerDonnees() override;
};
