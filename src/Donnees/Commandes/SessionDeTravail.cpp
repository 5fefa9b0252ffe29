/*
 * Both moves go through Changer, which sets the flag before invoking the event so that its
 * handlers read the new state; a call in the state already reached announces nothing.
 */
#include "Donnees/Commandes/SessionDeTravail.h"

bool TNetSessionDeTravail::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ISessionDeTravail>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TNetSessionDeTravail::FermerSession() {
    if (FEnCours) Changer(false);
}

void TNetSessionDeTravail::SignalerModification() {
    if (!FEnCours && PeutOuvrirSession()) Changer(true);
}

void TNetSessionDeTravail::Changer(bool enCours) {
    FEnCours = enCours;
    FEvenements.Event<TSessionDeTravailChangeEvent>().Invoquer(this);
}
