/*
 * Turns point sizes into pixel sizes at a fixed 96 dpi and builds fonts from a family, a point
 * size and style flags.
 */
#include "Ihm/Dessin/Polices.h"

#include <algorithm>
#include <cmath>

// 10 points gives 10 × 96 / 72 = 13.33, rounded to 13; 0 or fewer points still give 1.
int PixelsDePoints(int points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

QFont PolicePoints(const QString& nom, int points, TFontStyles style) {
    QFont police(nom);
    police.setPixelSize(PixelsDePoints(points));
    police.setBold(style & fsBold);
    police.setItalic(style & fsItalic);
    police.setUnderline(style & fsUnderline);
    police.setStrikeOut(style & fsStrikeOut);
    police.setKerning(false);
    return police;
}
