/*
 * Purges the main window's released panels, when there is one, then runs the start-up step.
 */
#include "RelaisIhm/ApplicationFenetres/PiloteDemarrageFenetres.h"

#include "RelaisIhm/EcranPrincipal/HotePanneaux.h"

void TPiloteDemarrageFenetres::Etape(bool& fait) {
    if (THotePanneaux* panneaux = FPanneaux ? FPanneaux() : nullptr) panneaux->Purger();
    if (FEtape) FEtape(fait);
}
