#include "Ihm/Regions/RegionArrondie.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The first pixel of row j of an ellipse of a + 1 by b + 1 pixels (a, b >= 1)
// that its region holds. In doubled coordinates, where centres are whole:
// pixel i is held when (2i - a)^2 / a^2 + m^2 / b^2 <= 1, with m the row's
// distance to the centre line less half a pixel (doubled: |2j - b| - 1).
// The centre pixel (or the two centre pixels) is always held: no row is
// empty, however small the ellipse.
int DebutRangeeEllipse(int j, qint64 a, qint64 b) {
    const qint64 m = std::max<qint64>(std::llabs(2 * j - b) - 1, 0);
    const qint64 droite = a * a * (b * b - m * m);
    int i = 0;
    while (i < a / 2 && (2 * i - a) * (2 * i - a) * b * b > droite) ++i;
    return i;
}

}  // namespace

QRegion RegionRectangleArrondi(int x1, int y1, int x2, int y2, int largeurEllipse, int hauteurEllipse) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int droite = x2 - 1;
    const int bas = y2 - 1;
    const int largeur = droite - x1;
    const int hauteur = bas - y1;
    if (largeur <= 0 || hauteur <= 0) return {};
    const int we = std::min(std::abs(largeurEllipse), largeur);
    const int he = std::min(std::abs(hauteurEllipse), hauteur);
    if (we < 2 || he < 2) return QRegion(x1, y1, largeur, hauteur);

    QRegion region;
    const int bande = he / 2;  // rows of each rounded band, top and bottom
    for (int k = 0; k < bande; ++k) {
        const int retrait = DebutRangeeEllipse(k, we - 1, he - 1);
        const int l = largeur - 2 * retrait;
        region += QRect(x1 + retrait, y1 + k, l, 1);
        region += QRect(x1 + retrait, bas - 1 - k, l, 1);
    }
    if (hauteur > 2 * bande) region += QRect(x1, y1 + bande, largeur, hauteur - 2 * bande);
    return region;
}

QRegion CalculerRegion(const QRect& rectangle, TCoinsArrondis coins, int rayon) {
    const int gauche = rectangle.left();
    const int haut = rectangle.top();
    const int droite = gauche + rectangle.width();  // exclusive, as the platform's rectangles
    const int bas = haut + rectangle.height();
    const int w = rectangle.width();
    const int h = rectangle.height();
    int r = rayon;
    if (w < 2 * r || h < 2 * r) r = std::min(w, h);
    QRegion region = RegionRectangleArrondi(gauche, haut, droite + 1, bas + 1, 2 * r + 1, 2 * r + 1);
    if (r <= 0) return region;
    if (!(coins & akHautGauche)) region += QRect(gauche, haut, r, r);
    if (!(coins & akHautDroit)) region += QRect(droite - r, haut, r, r);
    if (!(coins & akBasGauche)) region += QRect(gauche, bas - r, r, r);
    if (!(coins & akBasDroit)) region += QRect(droite - r, bas - r, r, r);
    return region;
}

QRegion RegionCadre(const QRegion& region, int largeur, int hauteur) {
    const QRegion interieur = region & region.translated(largeur, 0) & region.translated(-largeur, 0) &
                              region.translated(0, hauteur) & region.translated(0, -hauteur);
    return region - interieur;
}
