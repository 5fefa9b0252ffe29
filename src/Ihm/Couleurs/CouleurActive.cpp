/*
 * Stores the colour for the chosen state and repaints the owner control, when there is one, so the
 * change shows at once.
 */
#include "Ihm/Couleurs/CouleurActive.h"

#include <QWidget>

void THvCouleurActive::SetCouleur(bool actif, TColor couleur) {
    (actif ? FCouleurActive : FCouleurInactive) = couleur;
    if (FControle) FControle->update();
}
