/*
 * Finds the user-base party by asking the registered interlocutor manager for key
 * kCleInterlocuteur, and gives nil when no manager is registered.
 */
#include "Donnees/OrdresUtilisateurs/CommandeReseauBaseUtilisateurs.h"

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"

Ref<IInterlocuteur> TCommandeReseauBaseUtilisateurs::InterlocuteurBaseUtilisateurs() {
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    return gestionnaire ? gestionnaire->Chercher(kCleInterlocuteur) : nullptr;
}
