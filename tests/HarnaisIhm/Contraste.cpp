#include "HarnaisIhm/Contraste.h"

#include <algorithm>
#include <cmath>

namespace {

double Lineaire(int composante) {
    const double c = composante / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double LuminanceRelative(const QColor& couleur) {
    return 0.2126 * Lineaire(couleur.red()) + 0.7152 * Lineaire(couleur.green()) + 0.0722 * Lineaire(couleur.blue());
}

double RapportContraste(const QColor& texte, const QColor& fond) {
    const double a = LuminanceRelative(texte);
    const double b = LuminanceRelative(fond);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double RapportContraste(TColor texte, TColor fond) { return RapportContraste(CouleurQt(texte), CouleurQt(fond)); }
