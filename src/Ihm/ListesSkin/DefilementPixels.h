#pragma once
// The skinned bars of a list work in pixels: a bar's range is the extent of
// the scrollable columns (or rows), its page the extent shown, its position
// 1 + the extent scrolled away. A list may hold more rows than 32-bit
// pixels can count, so extents are 64-bit and a bar whose extent passes what
// its 32-bit values hold works in units of several pixels.

#include <QtGlobal>

#include <functional>

// One axis of the list: its cells from `Premier` (the first scrollable one)
// to `Nombre` - 1, each `Taille(i)` wide plus the line width.
struct TAxePixels {
    qint64 Premier = 0;
    qint64 Nombre = 0;
    int Ligne = 0;
    std::function<int(qint64)> Taille;
    // All cells the same size (no individual size): sums are products.
    bool Uniforme = false;
};

// The extent of the cells from Premier to `fin` - 1, each with its line.
qint64 EtenduePixels(const TAxePixels& axe, qint64 fin);
// The extent of all scrollable cells, without a line after the last.
qint64 TotalPixels(const TAxePixels& axe);
// The first cell shown for a thumb at `position` (1 + pixels): the cell
// whose end reaches the position, the next one when the bar is at its end.
qint64 CelluleAuPixel(const TAxePixels& axe, qint64 position, bool aLaFin);

// A bar's values, in units of `Echelle` pixels.
struct TValeursBarre {
    int Min = 1, Max = 1, Page = 1, Position = 1;
    qint64 Echelle = 1;
    bool Actif = false;  // something to scroll: Max - Min >= Page
};
// From the total, the extent shown and the extent scrolled away.
TValeursBarre ValeursBarre(qint64 total, qint64 page, qint64 decalage);
// The position (1 + pixels) of a bar's position.
qint64 PixelDePosition(const TValeursBarre& valeurs, int position);
