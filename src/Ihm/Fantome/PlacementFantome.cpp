#include "Ihm/Fantome/PlacementFantome.h"

#include <algorithm>

namespace {

constexpr int kMarge = 3;

// The zone's edges, right and bottom exclusive.
struct TBords {
    int Gauche, Haut, Droite, Bas;
    explicit TBords(const QRect& zone)
        : Gauche(zone.left()), Haut(zone.top()), Droite(zone.left() + zone.width()), Bas(zone.top() + zone.height()) {}
};

// A ghost not placed in place stands three quarters of its height above
// the point; a point outside the zone puts it that far inside the edge.
int HautAuDessus(int y, int hauteur, const TBords& b) {
    const int q = hauteur * 3 / 4;
    if (y < b.Haut) return b.Haut + q;
    if (y >= b.Bas) return b.Bas - hauteur - q;
    return y - q;
}

// The width is taken from the text before anything is placed, so that a
// ghost whose text changed is placed at its new width, never pushed off the
// zone by the old one.
TPlacementFantome PlacerMultiLigne(const TEntreePlacementFantome& e, QPoint point, bool ajuster, const TBords& b) {
    const int largeur = e.LargeurTexte + 26;
    const int hauteur = e.Taille.height();
    const int x = point.x();
    const int y = point.y() + (e.AvecPointe ? 5 : 0);

    int left = x;
    if (x < b.Gauche)
        left = b.Gauche + kMarge;
    else if (x > b.Droite - largeur - kMarge && !ajuster)
        left = b.Droite - largeur - kMarge;

    int top;
    if (!e.EnPlace)
        top = HautAuDessus(y, hauteur, b);
    else if (y < b.Haut)
        top = b.Haut + kMarge;
    else
        top = std::min(y, b.Bas - hauteur - kMarge);

    bool pointeADroite = e.PointeADroite;
    if (ajuster) {
        pointeADroite = left + largeur > b.Droite - kMarge;
        if (pointeADroite) left -= largeur;
        left = std::max(left, b.Gauche + kMarge);
        top = std::max(std::min(top, b.Bas - hauteur - kMarge), b.Haut + kMarge);
    }
    return {QRect(left, top, largeur, hauteur), pointeADroite};
}

TPlacementFantome PlacerUneLigne(const TEntreePlacementFantome& e, QPoint point, bool ajuster, const TBords& b) {
    const int largeur = e.LargeurTexte + 10;
    const int hauteur = e.Taille.height();
    const int x = point.x();
    const int y = point.y();

    int left;
    if (x < b.Gauche)
        left = b.Gauche + kMarge;
    else if (x + kMarge + largeur <= b.Droite - kMarge || ajuster)
        left = x + kMarge;
    else
        left = b.Droite - largeur - kMarge;

    int top;
    if (!e.EnPlace)
        top = HautAuDessus(y, hauteur, b);
    else if (y < b.Haut)
        top = b.Haut + kMarge;
    else if (y + kMarge + hauteur <= b.Bas - kMarge)
        top = y + kMarge;
    else
        top = b.Bas - hauteur - kMarge;

    if (ajuster) {
        left = std::max(std::min(left, b.Droite - kMarge - largeur), b.Gauche + kMarge);
        top = std::max(std::min(top, b.Bas - kMarge - hauteur), b.Haut + kMarge);
    }
    return {QRect(left, top, largeur, hauteur), e.PointeADroite};
}

}  // namespace

TPlacementFantome CalculerPlacementFantome(const TEntreePlacementFantome& entree, QPoint point, bool ajuster,
                                           const QRect& zone) {
    const TBords bords(zone);
    return entree.MultiLigne ? PlacerMultiLigne(entree, point, ajuster, bords)
                             : PlacerUneLigne(entree, point, ajuster, bords);
}
