#pragma once
// Rounded regions, rasterised by our own rules so that a control's outline
// is the same pixels on every machine:
// - a round rectangle (x1, y1, x2, y2) covers the pixels [x1, x2 - 1) x
//   [y1, y2 - 1): its right and bottom edges are exclusive, one pixel
//   further in than a rectangle's, so (left, top, right + 1, bottom + 1)
//   covers a control exactly;
// - its corners are the quarters of an ellipse of we x he pixels (at most
//   the size of the rectangle; under 2 pixels either way, a plain
//   rectangle); a row of the ellipse holds the pixels whose centre lies
//   inside the ellipse through the outer pixels' centres, taken half a pixel
//   nearer to its centre line (so the top row is a flat run, not one point);
// - a rounded control's region uses ellipses of (2r + 1) x (2r + 1), and the
//   square of side r is joined at each corner that is not rounded.

#include <QRect>
#include <QRegion>
#include <QtGlobal>

// The corners of a control, as a set of bits.
enum TCoinsArrondisKind : quint8 {
    akHautGauche = 1,
    akBasGauche = 2,
    akHautDroit = 4,
    akBasDroit = 8,
};
using TCoinsArrondis = quint8;  // an or of TCoinsArrondisKind
inline constexpr TCoinsArrondis kTousLesCoins = akHautGauche | akBasGauche | akHautDroit | akBasDroit;

// The round rectangle above; empty when the rectangle is.
QRegion RegionRectangleArrondi(int x1, int y1, int x2, int y2, int largeurEllipse, int hauteurEllipse);

// The region of a control over `rectangle` (its width w and height h): a
// radius r larger than half of either (w < 2r or h < 2r) becomes min(w, h);
// the round rectangle (left, top, right + 1, bottom + 1) with ellipses of
// (2r + 1) x (2r + 1); then the squares of the corners not in `coins`.
QRegion CalculerRegion(const QRect& rectangle, TCoinsArrondis coins, int rayon);

// The frame of a region, as the border is drawn: the pixels of the region
// that lie `largeur` pixels left or right, or `hauteur` pixels up or down,
// from a pixel outside it.
QRegion RegionCadre(const QRegion& region, int largeur, int hauteur);
