/*
 * Tests TDroitesParMorceaux, a piecewise-linear curve through points kept sorted by X, where
 * CalculeYFromX gives Y between the points and extends the end segments beyond them. It also tests
 * TDroite2D lines, built from a direction and a point when the flag is true or from two points
 * when it is false, and their parallel, intersection, distance and equation queries.
 */
#include "Ihm/Couleurs/DroitesParMorceaux.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// y starts as NaN, so a failed computation both records a failure that names x and returns a value
// that no expectation can match.
double Y(TDroitesParMorceaux& courbe, double x) {
    double y = NAN;
    EXPECT_TRUE(courbe.CalculeYFromX(x, y)) << x;
    return y;
}

TEST(DroitesParMorceaux, InsertionTrieeEtPremierGagne) {
    TDroitesParMorceaux courbe;
    courbe.AjoutePoint(80, 8);
    courbe.AjoutePoint(20, 2);
    double y;
    EXPECT_EQ(courbe.NombrePoints(), 2);
    EXPECT_DOUBLE_EQ(Y(courbe, 50), 5);
    // X = 50 lies between 20 and 80, so the point is inserted in the middle and the segments are
    // rebuilt around it.
    courbe.AjoutePoint(50, 10);  // the lines are built again
    courbe.AjoutePoint(50, 90);  // ignored: the first point for an X wins
    EXPECT_EQ(courbe.NombrePoints(), 3);
    EXPECT_DOUBLE_EQ(Y(courbe, 50), 10);
    // 2 + (35 − 20) × (10 − 2) / (50 − 20) = 2 + 15 × 8 / 30 = 6.
    EXPECT_DOUBLE_EQ(Y(courbe, 35), 6);  // (20, 2)-(50, 10)
    courbe.Clear();
    courbe.AjoutePoint(1, 1);
    // A single point defines no segment, so no Y can be computed.
    EXPECT_FALSE(courbe.CalculeYFromX(1, y));
}

TEST(DroitesParMorceaux, ValeursEtExtrapolation) {
    TDroitesParMorceaux courbe;
    courbe.AjoutePoint(0, 0);
    courbe.AjoutePoint(50, 80);
    courbe.AjoutePoint(100, 100);
    EXPECT_DOUBLE_EQ(Y(courbe, 25), 40);
    EXPECT_DOUBLE_EQ(Y(courbe, 75), 90);
    EXPECT_DOUBLE_EQ(Y(courbe, 50), 80);
    // The first slope is 80 / 50 = 1.6, so −10 × 1.6 = −16; the last slope is 20 / 50 = 0.4, so
    // 100 + 50 × 0.4 = 120.
    EXPECT_DOUBLE_EQ(Y(courbe, -10), -16);   // first segment extended
    EXPECT_DOUBLE_EQ(Y(courbe, 150), 120);   // last segment extended
    TDroitesParMorceaux identite;
    identite.AjoutePoint(100, 100);
    identite.AjoutePoint(0, 0);
    for (const double x : {0.0, 13.0, 70.0, 100.0}) EXPECT_DOUBLE_EQ(Y(identite, x), x);
}

TEST(Geometrie2D, DroitesParalleles) {
    const TDroite2D horizontale({1, 0}, {0, 0}, true);
    EXPECT_TRUE(horizontale.EstParallele(TDroite2D({3, 0}, {5, 5}, true)));
    EXPECT_FALSE(horizontale.EstParallele(TDroite2D({-1, 0}, {5, 5}, true)));  // opposite
    // A default-built line is never parallel, not even to a valid line.
    EXPECT_FALSE(horizontale.EstParallele(TDroite2D()));
    TPoint2D p;
    EXPECT_FALSE(horizontale.GetPointIntersection(TDroite2D({-1, 0}, {5, 5}, true), p));
    ASSERT_TRUE(horizontale.GetPointIntersection(TDroite2D({0, 0}, {2, 2}, false), p));  // y = x
    EXPECT_TRUE(p.EstEgalA({0, 0}));
    double distance;
    TPoint2D pied;
    ASSERT_TRUE(horizontale.DistancePoint({4, 3}, distance, &pied));
    EXPECT_DOUBLE_EQ(distance, 3);
    EXPECT_TRUE(pied.EstEgalA({4, 0}));
    double a, b, c;
    EXPECT_FALSE(TDroite2D().GetEquationForme(a, b, c));
    EXPECT_EQ(a + b + c, 0);
    const TDroite2D verticale({0, 1}, {2, 0}, true);
    double x, y;
    // On the vertical line x = 2, no single Y belongs to X = 2, while any Y gives X = 2.
    EXPECT_FALSE(verticale.CalcYFromX(y, 2));
    ASSERT_TRUE(verticale.CalcXFromY(x, 7));
    EXPECT_DOUBLE_EQ(x, 2);
}

}  // namespace
