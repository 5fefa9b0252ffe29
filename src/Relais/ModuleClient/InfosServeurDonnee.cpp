/*
 * Stores the base name before the event, so subscribers read the new one.
 */
#include "Relais/ModuleClient/InfosServeurDonnee.h"

void TImplInfosServeurDonnee::SetNomBase(const QString& nom) {
    FNomBase = nom;
    if (FGestionnaire) FGestionnaire->Event<TInfosServeurDonneeChangeEvent>().Invoquer(this, ISD_NomBaseChange);
}
