#pragma once
// The verification service: objects that can check themselves register with
// it (each thread its own list), and each run of the service checks those of
// the calling thread and reports their errors, chained under one root,
// through the process-wide TErreurVerificationEvent. It is a service of kind
// S_Defaut, priority PS_1, created only by a creating call of its front.

#include "Objets/Services/SingletonService.h"
#include "Objets/Services/StockageParThread.h"

struct IVerifiable : virtual IInterface {
    ORVO_GUID("{8DA79C1D-901D-4D7B-A53C-B7C615F57A0A}")
    // Checks the object: nil when all is well, else a result (IResultat).
    virtual Ref<IInterface> Verifier(IInterface* contexte) = 0;
};

// One list of verifiable objects per thread, found again through a
// per-thread cache.
class TStockageVerifiablesParThread : public TStockageInterfacesParThread {
    ORVO_CLASSE(TStockageVerifiablesParThread, TStockageInterfacesParThread)

public:
    TStockageVerifiablesParThread();
    TObject* GetDonnees() override;

private:
    // Tells this storage from every other, even one created later at the
    // same address: a thread's cache never hands out another's list.
    const quint64 FIdentite;
};

class TServiceVerifiables : public TServiceInterfaces {
    ORVO_CLASSE(TServiceVerifiables, TServiceInterfaces)

public:
    using TServiceInterfaces::TServiceInterfaces;

    // Only objects that answer IVerifiable; false for others, nothing changed.
    bool Ajouter(IInterface* interface) override;
    bool Enlever(IInterface* interface) override;
    // Fires the process-wide TErreurVerificationEvent.
    virtual void SignalerErreur(IErreur* erreur);

protected:
    Ref<IErreur> Executer() override { return Verifier(); }
    // Checks the calling thread's objects in order; their errors are chained
    // under one root, which is signalled and returned.
    Ref<IErreur> Verifier();
};

class TSingletonVerifiables : public TSingletonServiceInterfaces<TSingletonVerifiables> {
public:
    // Created with its per-thread storage and registered as S_Defaut, PS_1,
    // switched off.
    static Ref<IServiceOrvo> GetService(bool creer);

private:
    static void Finaliser();
};
