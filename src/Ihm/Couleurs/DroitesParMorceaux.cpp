/*
 * Points stay sorted because each is inserted before the first point whose X is not smaller. The
 * segments are rebuilt from consecutive points at the first evaluation after any change.
 */
#include "Ihm/Couleurs/DroitesParMorceaux.h"

#include <algorithm>

void TDroitesParMorceaux::AjoutePoint(double x, double y) {
    const auto place = std::find_if(FListePoints.begin(), FListePoints.end(), [x](const TPoint2D& p) { return p.X() >= x; });
    // A point at an X already present is ignored.
    if (place != FListePoints.end() && place->X() == x) return;
    FListePoints.insert(place, TPoint2D(x, y));
    // Any new point invalidates the segments.
    FListeEquations.clear();
}

bool TDroitesParMorceaux::CalculeYFromX(double x, double& y) {
    if (FListeEquations.empty()) {
        if (FListePoints.size() < 2) return false;
        for (size_t i = 0; i + 1 < FListePoints.size(); ++i)
            FListeEquations.emplace_back(FListePoints[i], FListePoints[i + 1], false);
    }
    // Defaults to the last segment, so an x past the last point extends it; an x before the first
    // point finds segment 0. With (0,0), (50,80), (100,100), x 60 picks segment 1 and gives 80 +
    // 10·20/50 = 84.
    size_t segment = FListeEquations.size() - 1;
    for (size_t i = 0; i < FListeEquations.size(); ++i)
        if (FListePoints[i + 1].X() > x) {
            segment = i;
            break;
        }
    // Consecutive points have distinct X, so each segment's B = -dx is non-zero.
    return FListeEquations[segment].CalcYFromX(y, x);
}

void TDroitesParMorceaux::Clear() {
    FListePoints.clear();
    FListeEquations.clear();
}
