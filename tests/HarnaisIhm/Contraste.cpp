/*
 * Both overloads defer to the toolkit's contrast ratio, the first converting Qt colours.
 */
#include "HarnaisIhm/Contraste.h"

#include "Ihm/Couleurs/UtilitairesCouleur.h"

double RapportContraste(const QColor& texte, const QColor& fond) {
    return TUtilitairesCouleur::RapportContraste(CouleurDeQt(texte), CouleurDeQt(fond));
}

double RapportContraste(TColor texte, TColor fond) { return TUtilitairesCouleur::RapportContraste(texte, fond); }
