#pragma once
// The contrast of a text against its background as the accessibility
// guidelines measure it: (L1 + 0.05) / (L2 + 0.05) of the two colours'
// relative luminances, the lighter one first; 1 for equal colours, 21 for
// black on white. Normal texts need 4.5.

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QColor>

inline constexpr double kContrasteMinimal = 4.5;

double LuminanceRelative(const QColor& couleur);
double RapportContraste(const QColor& texte, const QColor& fond);
double RapportContraste(TColor texte, TColor fond);
