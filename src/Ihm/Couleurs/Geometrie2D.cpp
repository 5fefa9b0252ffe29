/*
 * Points double as vectors. A line stores a direction and a point, and its implicit form, A = dy,
 * B = -dx, C = dx·Py - dy·Px, is worked out on each call, so every query fails for a null
 * direction. Intersection solves the two implicit equations by Cramer's rule. Distance intersects
 * the line with its perpendicular through the point.
 */
#include "Ihm/Couleurs/Geometrie2D.h"

#include <cmath>

namespace {

// Tolerance used for equality, normalisation and membership.
constexpr double kEpsilon = 1e-9;

}  // namespace

TPoint2D TPoint2D::Divise(double facteur) const {
    // Avoids dividing by zero.
    if (facteur == 0) return *this;
    return {X() / facteur, Y() / facteur};
}

bool TPoint2D::EstEgalA(const TPoint2D& p) const {
    return std::fabs(X() - p.X()) <= kEpsilon && std::fabs(Y() - p.Y()) <= kEpsilon;
}

bool TPoint2D::GetVecteurNormal(TPoint2D& normal, bool normer) const {
    if (EstVecteurNul()) return false;
    // Perpendicular: its dot product with (X, Y) is X·Y - Y·X = 0.
    normal = {Y(), -X()};
    if (normer) normal.Normalise();
    return true;
}

bool TPoint2D::GetVecteurRotated(TPoint2D& tourne, double angle) const {
    if (EstVecteurNul()) return false;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rotation matrix; a positive angle turns counter-clockwise in a frame with y up.
    tourne = {X() * c - Y() * s, X() * s + Y() * c};
    return true;
}

double TPoint2D::Norme() const { return std::hypot(X(), Y()); }

bool TPoint2D::Normalise() {
    const double norme = Norme();
    // A length this close to zero would blow the coordinates up.
    if (std::fabs(norme) <= kEpsilon) return false;
    DiviseEgale(norme);
    return true;
}

TDroite2D::TDroite2D(const TPoint2D& a, const TPoint2D& b, bool estVecteur)
    : FVecteur(estVecteur ? a : b.Moins(a)), FPoint(estVecteur ? b : a) {}

bool TDroite2D::GetEquationForme(double& a, double& b, double& c) const {
    if (FVecteur.EstVecteurNul()) {
        a = b = c = 0;
        return false;
    }
    a = FVecteur.Y();
    b = -FVecteur.X();
    // For direction (2,1) through (0,0): A 1, B -2, C 0, that is x - 2y = 0.
    c = FVecteur.X() * FPoint.Y() - FVecteur.Y() * FPoint.X();
    return true;
}

bool TDroite2D::CalcXFromY(double& x, double y) const {
    double a, b, c;
    if (!GetEquationForme(a, b, c) || a == 0) return false;
    x = -(b * y + c) / a;
    return true;
}

bool TDroite2D::CalcYFromX(double& y, double x) const {
    double a, b, c;
    if (!GetEquationForme(a, b, c) || b == 0) return false;
    // With the line above, x 4 gives y = -(4 + 0) / -2 = 2.
    y = -(a * x + c) / b;
    return true;
}

bool TDroite2D::GetOrd0(double& ordonnee) const {
    if (FVecteur.EstVecteurNul()) return false;
    // Slope times X taken back from the point's Y: point (2,3) with direction (1,1) gives 3 - 2 =
    // 1.
    ordonnee = FVecteur.X() != 0 ? FPoint.Y() - FVecteur.Y() / FVecteur.X() * FPoint.X() : FPoint.X();
    return true;
}

bool TDroite2D::EstParallele(const TDroite2D& d) const {
    TPoint2D u = FVecteur, v = d.FVecteur;
    if (u.EstVecteurNul() || v.EstVecteurNul()) return false;
    u.Normalise();
    v.Normalise();
    // Compared after normalising, so (1,0) and (2,0) are parallel but (1,0) and (-1,0) are not.
    return u.EstEgalA(v);
}

bool TDroite2D::GetPointIntersection(const TDroite2D& d, TPoint2D& point) const {
    double a1, b1, c1, a2, b2, c2;
    if (EstParallele(d) || !GetEquationForme(a1, b1, c1) || !d.GetEquationForme(a2, b2, c2)) return false;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0) return false;  // opposite directions
    // For x - 2y = 0 and x + y - 3 = 0, det is 3, x = (-3·-2 - 0)/3 = 2 and y = (0 + 3)/3 = 1: the
    // point (2,1) lies on both.
    point = {(c2 * b1 - c1 * b2) / det, (a2 * c1 - a1 * c2) / det};
    return true;
}

bool TDroite2D::IsPointBelongTo(const TPoint2D& point) const {
    double a, b, c;
    // The residual of the equation is compared unscaled, so it grows with the length of the
    // direction.
    return GetEquationForme(a, b, c) && std::fabs(a * point.X() + b * point.Y() + c) <= kEpsilon;
}

bool TDroite2D::DistancePoint(const TPoint2D& point, double& distance, TPoint2D* pied) const {
    TPoint2D normal;
    if (!GetVecteurNormal(normal, true)) return false;
    TPoint2D intersection;
    // The perpendicular runs along the unit normal through the point; where it meets this line is
    // the foot.
    if (!GetPointIntersection(TDroite2D(normal, point, true), intersection)) return false;
    distance = intersection.Moins(point).Norme();
    if (pied) *pied = intersection;
    return true;
}
