#pragma once
// A control's font taking a skin font: the family (when it differs), the
// size, the colour and the style. Check boxes and title bands take theirs
// this way.

#include "Ihm/GestionSkin/SkinData.h"

#include <QFont>

// Family, size and style from the skin font.
void PrendreFormePoliceSkin(QFont& police, const TPoliceCouleur& source);
// The skin font's colour (the default text colour when it has none).
TColor CouleurPoliceSkin(const TPoliceCouleur& source);
