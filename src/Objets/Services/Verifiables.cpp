/*
 * Implements the checks service: a singleton whose per-thread interface lists accept only
 * IVerifiable objects. On creation it is registered as an inactive S_Defaut PS_1 service. Verifier
 * asks each held object to check itself, chains the errors into one and fires a
 * TErreurVerificationEvent. Each storage gets its own number, so a thread can cache its list and
 * skip the lock.
 */
#include "Objets/Services/Verifiables.h"

#include "Objets/Services/EvenementsServices.h"
#include "Objets/Services/ServicesApplication.h"

#include <atomic>

namespace {

// Pre-incremented from zero, so no storage gets 0, the value a thread's fresh cache holds.
std::atomic<quint64> gDerniereIdentite{0};

// The calling thread's list, and the storage it came from.
struct TCacheVerifiables {
    quint64 Stockage = 0;
    TObject* Liste = nullptr;
};
thread_local TCacheVerifiables tCache;

Possede<TServiceVerifiables>& Service() {
    static Possede<TServiceVerifiables> service;
    return service;
}

}  // namespace

TStockageVerifiablesParThread::TStockageVerifiablesParThread() : FIdentite(++gDerniereIdentite) {}

TObject* TStockageVerifiablesParThread::GetDonnees() {
    // Example: a thread caches storage 3's list. Asking storage 5 goes through the locked lookup
    // once and caches 5's list, and later calls for 5 return it directly. A thread alternating
    // between two storages looks up each time.
    if (tCache.Stockage != FIdentite) tCache = {FIdentite, TStockageInterfacesParThread::GetDonnees()};
    return tCache.Liste;
}

// Counted before the question: a fresh object that is refused is freed, as
// one that nobody keeps.
bool TServiceVerifiables::Ajouter(IInterface* interface) {
    const Ref<IInterface> garde(interface);
    // An object without IVerifiable is refused with false and never stored.
    return Supports<IVerifiable>(interface) && TServiceInterfaces::Ajouter(interface);
}

bool TServiceVerifiables::Enlever(IInterface* interface) {
    const Ref<IInterface> garde(interface);
    return Supports<IVerifiable>(interface) && TServiceInterfaces::Enlever(interface);
}

void TServiceVerifiables::SignalerErreur(IErreur* erreur) {
    TEvenementsServices::Tirer<TErreurVerificationEvent>(erreur);
}

Ref<IErreur> TServiceVerifiables::Verifier() {
    Ref<IErreur> racine;
    // Each element is checked in list order, and any error is chained into racine, which stays nil
    // when all checks pass.
    for (const Ref<IInterface>& element : Interfaces().Elements()) {
        if (const Ref<IVerifiable> verifiable = Supports<IVerifiable>(element))
            ChainerErreur(verifiable->Verifier(nullptr), racine, QStringLiteral("TServiceVerifiables.Verifier"));
    }
    if (racine) SignalerErreur(racine.get());
    return racine;
}

Ref<IServiceOrvo> TSingletonVerifiables::GetService(bool creer) {
    Possede<TServiceVerifiables>& service = Service();
    // Created only on request and registered inactive, so it does not run until switched on.
    if (creer && !service) {
        service.reset(Creer<TServiceVerifiables>(QStringLiteral("TSingletonVerifiables"),
                                                 Possede<TStockageDonnees>(Creer<TStockageVerifiablesParThread>())));
        TServicesApplication::Ajouter(service.get(), TServicesApplication::S_Defaut, TServicesApplication::PS_1, false);
        TClasseFinalisable::Enregistrer(&Finaliser);
    }
    return Ref<IServiceOrvo>(service.get());
}

void TSingletonVerifiables::Finaliser() {
    // Moving the pointer out first leaves Service() empty, so a later GetService(false) returns
    // nil. The service leaves the table and is then freed when this function ends.
    Possede<TServiceVerifiables> service = std::move(Service());
    if (service) TServicesApplication::Enlever(service.get());
}
