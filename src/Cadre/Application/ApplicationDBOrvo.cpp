/*
 * Ties the application to the shared service events for its whole life: the constructor adds one
 * handler per event to the common manager, and the destructor takes the same handlers out again.
 */
#include "Cadre/Application/ApplicationDBOrvo.h"

#include "Objets/Services/EvenementsServices.h"

TApplicationDBOrvo::TApplicationDBOrvo() {
    TMulticastEventsManager& evenements = TEvenementsServices::Gestionnaire();
    evenements.Event<TErreurVerificationEvent>().Add(
        TErreurVerificationEvent(this, &TApplicationDBOrvo::AppelerSurErreurVerification));
    evenements.Event<TActivationServiceEvent>().Add(
        TActivationServiceEvent(this, &TApplicationDBOrvo::AppelerSurActivationService));
}

TApplicationDBOrvo::~TApplicationDBOrvo() {
    TMulticastEventsManager& evenements = TEvenementsServices::Gestionnaire();
    // The handler to remove is built from the same object and method as the one added.
    evenements.Event<TErreurVerificationEvent>().Remove(
        TErreurVerificationEvent(this, &TApplicationDBOrvo::AppelerSurErreurVerification));
    evenements.Event<TActivationServiceEvent>().Remove(
        TActivationServiceEvent(this, &TApplicationDBOrvo::AppelerSurActivationService));
}
