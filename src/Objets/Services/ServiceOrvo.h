#pragma once
// Cooperative services: named pieces of periodic work that the application's
// message loop runs between messages (ServicesApplication.h), each with an
// active flag and a storage for its data.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Services/StockageDonnees.h"

struct IServiceOrvo : virtual IInterface {
    ORVO_GUID("{1C4FC6CA-13B2-43DA-896D-A8534D13CB79}")
    virtual QString GetNom() = 0;
    virtual bool GetServiceActif() = 0;
    virtual void SetServiceActif(bool actif) = 0;
    virtual bool GetInvoquerUneSeuleFois() = 0;
    virtual void SetInvoquerUneSeuleFois(bool uneSeuleFois) = 0;
    // Runs the service's work once; the error it ended with, or nil.
    virtual Ref<IErreur> Invoquer() = 0;
};

struct IServiceInterfaces : virtual IServiceOrvo {
    ORVO_GUID("{F8BCB4C7-9BA5-4079-A002-0A0301413796}")
    // False, nothing changed, when the service holds it already.
    virtual bool Ajouter(IInterface* interface) = 0;
    // False when the service did not hold it.
    virtual bool Enlever(IInterface* interface) = 0;
};

// A service. Its owner frees it (it does not free itself at its last
// release), after taking it out of the services' table, whose reference
// would otherwise keep it until the end of the process; its destruction
// switches it off first.
class TServiceOrvo : public TObjetInterfacable, public virtual IServiceOrvo {
    ORVO_CLASSE(TServiceOrvo, TObjetInterfacable)

public:
    // The storage, when there is one, is the service's own.
    TServiceOrvo(const QString& nom, Possede<TStockageDonnees> stockage);

    QString GetNom() override { return FNom; }
    bool GetServiceActif() override { return FServiceActif; }
    // A change fires the process-wide TActivationServiceEvent.
    void SetServiceActif(bool actif) override;
    bool GetInvoquerUneSeuleFois() override { return FInvoquerUneSeuleFois; }
    void SetInvoquerUneSeuleFois(bool uneSeuleFois) override { FInvoquerUneSeuleFois = uneSeuleFois; }
    // Nil at once when called from its own work. Otherwise cleans the
    // storage, runs Executer, fires the process-wide TErreurServiceEvent
    // when the work ended with an error, and switches the service off when
    // it runs only once. What Executer raises goes to the caller, and the
    // service runs again at the next call all the same.
    Ref<IErreur> Invoquer() override;

    TStockageDonnees* Stockage() const { return FStockage.get(); }

protected:
    // The service's work: the error it ended with, or nil.
    virtual Ref<IErreur> Executer() = 0;

    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void AvantDestruction() override;

private:
    QString FNom;
    bool FInvoquerUneSeuleFois = false;
    bool FEnCours = false;
    bool FServiceActif = false;
    Possede<TStockageDonnees> FStockage;
};

// A service whose storage delivers an interface list.
class TServiceInterfaces : public TServiceOrvo, public virtual IServiceInterfaces {
    ORVO_CLASSE(TServiceInterfaces, TServiceOrvo)

public:
    // Without a storage, one list shared by every thread (TStockageInterfaces).
    explicit TServiceInterfaces(const QString& nom, Possede<TStockageDonnees> stockage = {});

    bool Ajouter(IInterface* interface) override;
    bool Enlever(IInterface* interface) override;

protected:
    // The storage's list for the calling thread.
    TListeInterfaces& Interfaces();

    bool ChercherInterface(const TGUID& iid, void** obj) override;
};
