#pragma once
// The contrast of a text against its background as the toolkit measures it
// (TUtilitairesCouleur::RapportContraste). Normal texts need 4.5.

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QColor>

inline constexpr double kContrasteMinimal = 4.5;

double RapportContraste(const QColor& texte, const QColor& fond);
double RapportContraste(TColor texte, TColor fond);
