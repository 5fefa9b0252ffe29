#pragma once
// Where a ghost goes for a point, computed without any window so that the
// rules are checked as tables. A multi-line ghost stays within the monitor
// that holds the point and may flip to the left of it; a single-line ghost
// stays within the whole desktop and is only clamped.

#include <QPoint>
#include <QRect>
#include <QSize>

struct TEntreePlacementFantome {
    bool MultiLigne = false;
    bool AvecPointe = false;  // the point goes 5 pixels down (multi-line)
    bool EnPlace = false;     // top at the point rather than three quarters above
    bool PointeADroite = false;
    QSize Taille;          // the ghost's current size; its height is kept
    int LargeurTexte = 0;  // widest line (multi-line) or the text's width
};

struct TPlacementFantome {
    QRect Rectangle;
    bool PointeADroite = false;
};

// `zone`: the monitor holding the point (multi-line) or the desktop
// (single-line). With `ajuster` the ghost is kept inside it, at least 3
// pixels from its edges.
TPlacementFantome CalculerPlacementFantome(const TEntreePlacementFantome& entree, QPoint point, bool ajuster,
                                           const QRect& zone);
