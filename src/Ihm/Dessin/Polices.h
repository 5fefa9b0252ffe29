#pragma once
// Fonts as the toolkit names them: a family, a size in points and a style.
// Sizes are turned into pixels once, at the platform's 96 dpi, whatever the
// screen says, so that a text takes the same room everywhere:
// round(points × 96 / 72). Kerning is off, as the platform's text drawing
// has it, so that measured widths add up character by character.

#include "Cadre/Formateurs/ConversionChaine.h"

#include <QFont>
#include <QString>

// The pixel size of a size in points (at least 1).
int PixelsDePoints(int points);

QFont PolicePoints(const QString& nom, int points, TFontStyles style = 0);
