#pragma once
// The static front of one process-wide service. F, the front itself, gives
// its service through
//     static Ref<IServiceOrvo> GetService(bool creer);
// creating it only when asked to (nil when there is none), and frees it in
// its Finaliser. Asking the front about a service that does not exist
// answers without creating it; switching on or using it creates it.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Services/ServiceOrvo.h"

template <class F>
class TSingletonService : public TClasseFinalisable {
public:
    static QString GetNom() { return F::GetService(true)->GetNom(); }
    static bool GetServiceActif() {
        const Ref<IServiceOrvo> service = F::GetService(false);
        return service && service->GetServiceActif();
    }
    static void SetServiceActif(bool actif) {
        if (const Ref<IServiceOrvo> service = F::GetService(actif)) service->SetServiceActif(actif);
    }
    static bool GetInvoquerUneSeuleFois() {
        const Ref<IServiceOrvo> service = F::GetService(false);
        return service && service->GetInvoquerUneSeuleFois();
    }
    static void SetInvoquerUneSeuleFois(bool uneSeuleFois) {
        if (const Ref<IServiceOrvo> service = F::GetService(uneSeuleFois))
            service->SetInvoquerUneSeuleFois(uneSeuleFois);
    }
    static Ref<IErreur> Invoquer() { return F::GetService(true)->Invoquer(); }
};

// The front of a service that also holds interfaces.
template <class F>
class TSingletonServiceInterfaces : public TSingletonService<F> {
public:
    static bool Ajouter(IInterface* interface) {
        return Caster<IServiceInterfaces>(F::GetService(true))->Ajouter(interface);
    }
    static bool Enlever(IInterface* interface) {
        const Ref<IServiceOrvo> service = F::GetService(false);
        return service && Caster<IServiceInterfaces>(service)->Enlever(interface);
    }
};
