#pragma once
// The process-wide events of the application services: one events manager
// for the whole process, created at its first use and freed with the other
// process-wide state by FinaliserObjets.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Noyau/MulticastEvent.h"

#include <utility>

struct IServiceOrvo;
struct IErreur;

// A service was switched on or off.
struct TActivationServiceEvent : TMethode<IServiceOrvo*> {
    using TMethode::TMethode;
};
// A service's work ended with an error.
struct TErreurServiceEvent : TMethode<IServiceOrvo*, IErreur*> {
    using TMethode::TMethode;
};
// The verification of the verifiable objects found errors.
struct TErreurVerificationEvent : TMethode<IErreur*> {
    using TMethode::TMethode;
};

class TEvenementsServices : public TClasseFinalisable {
public:
    // The manager, created at the first call. Subscribers find their event
    // there: Gestionnaire().Event<TActivationServiceEvent>().Add(...).
    static TMulticastEventsManager& Gestionnaire();

    // Fires the event of the handler type H, when the manager exists: before
    // that, nobody has subscribed.
    template <class H, class... A>
    static void Tirer(A&&... arguments) {
        if (TMulticastEventsManager* gestionnaire = Existant())
            gestionnaire->Event<H>().Invoquer(std::forward<A>(arguments)...);
    }

private:
    static TMulticastEventsManager* Existant();
    static void Finaliser();
};
