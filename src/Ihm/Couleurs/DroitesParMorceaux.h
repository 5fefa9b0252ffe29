#pragma once
// A piecewise-linear function through points sorted by X, one point per X
// (the first given wins); beyond its ends it extends its end segments.

#include "Ihm/Couleurs/Geometrie2D.h"

#include <vector>

class TDroitesParMorceaux {
public:
    void AjoutePoint(double x, double y);
    // False with fewer than two points.
    bool CalculeYFromX(double x, double& y);
    void Clear();
    int NombrePoints() const { return int(FListePoints.size()); }

private:
    std::vector<TPoint2D> FListePoints;     // X ascending
    std::vector<TDroite2D> FListeEquations;  // built at the first evaluation after a change
};
