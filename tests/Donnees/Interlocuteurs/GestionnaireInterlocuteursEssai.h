#pragma once
// The parties by key, as the application's interlocutor manager keeps them.

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"

namespace essai_ordres {

using TGestionnaireEssai = TGestionnaireInterlocuteurs;

}  // namespace essai_ordres
