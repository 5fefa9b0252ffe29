#pragma once
// A small plane geometry: vectors or points (TPoint2D) and straight lines
// (TDroite2D) with their equation A·x + B·y + C = 0. Lines carry the
// piecewise-linear curves of the recolouring. Both are plain values.

class TPoint2D {
public:
    TPoint2D() = default;
    TPoint2D(double x, double y) : FCoord{x, y} {}

    // Position 0 is X, 1 is Y.
    double& operator[](int position) { return FCoord[position]; }
    double operator[](int position) const { return FCoord[position]; }
    double X() const { return FCoord[0]; }
    double Y() const { return FCoord[1]; }

    TPoint2D Plus(const TPoint2D& p) const { return {X() + p.X(), Y() + p.Y()}; }
    TPoint2D Moins(const TPoint2D& p) const { return {X() - p.X(), Y() - p.Y()}; }
    void PlusEgale(const TPoint2D& p) { *this = Plus(p); }
    void MoinsEgale(const TPoint2D& p) { *this = Moins(p); }
    double ProduitScalaire(const TPoint2D& p) const { return X() * p.X() + Y() * p.Y(); }
    TPoint2D Multiplie(double facteur) const { return {X() * facteur, Y() * facteur}; }
    void MultiplieEgale(double facteur) { *this = Multiplie(facteur); }
    // A factor of exactly 0 leaves the coordinates as they are.
    TPoint2D Divise(double facteur) const;
    void DiviseEgale(double facteur) { *this = Divise(facteur); }

    // Both coordinates within 1e-9.
    bool EstEgalA(const TPoint2D& p) const;
    void SetNull() { *this = {}; }
    bool EstVecteurNul() const { return X() == 0 && Y() == 0; }

    // (Y, -X), normalised when asked; false (nothing written) for the null vector.
    bool GetVecteurNormal(TPoint2D& normal, bool normer) const;
    // Rotated by `angle` radians; false for the null vector.
    bool GetVecteurRotated(TPoint2D& tourne, double angle) const;
    double Norme() const;
    // False when the length is within 1e-9 of 0.
    bool Normalise();

    static double Determinant(double v1x, double v1y, double v2x, double v2y) { return v1x * v2y - v1y * v2x; }
    static double Determinant(const TPoint2D& v1, const TPoint2D& v2) { return Determinant(v1.X(), v1.Y(), v2.X(), v2.Y()); }

private:
    double FCoord[2] = {0, 0};
};

class TDroite2D {
public:
    // Null direction: no equation.
    TDroite2D() = default;
    // With `estVecteur` the direction `a` through the point `b`; otherwise the
    // line through the points `a` and `b` (direction b - a, point a).
    TDroite2D(const TPoint2D& a, const TPoint2D& b, bool estVecteur);

    void ConstructFrom2Point(const TPoint2D& a, const TPoint2D& b) { *this = TDroite2D(a, b, false); }
    void ConstructFromVecteurAndPoint(const TPoint2D& vecteur, const TPoint2D& point) { *this = TDroite2D(vecteur, point, true); }
    const TPoint2D& Vecteur() const { return FVecteur; }
    const TPoint2D& Point() const { return FPoint; }
    void SetVecteur(const TPoint2D& vecteur) { FVecteur = vecteur; }
    void SetPoint(const TPoint2D& point) { FPoint = point; }

    // False with all three 0 for a null direction.
    bool GetEquationForme(double& a, double& b, double& c) const;
    // False without equation or when A (resp. B) is 0.
    bool CalcXFromY(double& x, double y) const;
    bool CalcYFromX(double& y, double x) const;
    // The intercept on x = 0, or X of the point for a vertical line.
    bool GetOrd0(double& ordonnee) const;
    // Same normalised direction within 1e-9; opposite directions are not parallel.
    bool EstParallele(const TDroite2D& d) const;
    // False for a null direction, parallel or opposite lines.
    bool GetPointIntersection(const TDroite2D& d, TPoint2D& point) const;
    bool GetVecteurNormal(TPoint2D& normal, bool normer) const { return FVecteur.GetVecteurNormal(normal, normer); }
    bool IsPointBelongTo(const TPoint2D& point) const;
    // Distance from `point` to its foot on the line, written to `pied` when given.
    bool DistancePoint(const TPoint2D& point, double& distance, TPoint2D* pied) const;

private:
    TPoint2D FVecteur;
    TPoint2D FPoint;
};
