// The rounded regions: radius and corner rules, and the frame of a region.

#include "Ihm/Regions/RegionArrondie.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// The region as rows of '#' (held) and '.' (not), over the rectangle.
QString Dessin(const QRegion& region, const QRect& r) {
    QString s;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) s += region.contains(QPoint(x, y)) ? u'#' : u'.';
        s += u'\n';
    }
    return s;
}

}  // namespace

TEST(RegionArrondie, CoinsParPixelDAngle) {
    const QRect r(0, 0, 40, 30);
    const struct {
        TCoinsArrondis coins;
        bool hautGauche, hautDroit, basGauche, basDroit;  // corner pixel held
    } cas[] = {
        {akBasGauche | akHautDroit | akBasDroit, true, false, false, false},  // the default corners
        {kTousLesCoins, false, false, false, false},
        {0, true, true, true, true},
        {akHautGauche, false, true, true, true},
        {akHautDroit, true, false, true, true},
        {akBasGauche, true, true, false, true},
        {akBasDroit, true, true, true, false},
    };
    for (const auto& c : cas) {
        const QRegion region = CalculerRegion(r, c.coins, 8);
        SCOPED_TRACE(int(c.coins));
        EXPECT_EQ(region.boundingRect(), r);
        EXPECT_EQ(region.contains(QPoint(0, 0)), c.hautGauche);
        EXPECT_EQ(region.contains(QPoint(39, 0)), c.hautDroit);
        EXPECT_EQ(region.contains(QPoint(0, 29)), c.basGauche);
        EXPECT_EQ(region.contains(QPoint(39, 29)), c.basDroit);
        // A squared corner is the square of side r, the rounded ones stay inside it.
        EXPECT_EQ((region & QRect(0, 0, 8, 8)) == QRegion(0, 0, 8, 8), c.hautGauche);
        EXPECT_TRUE(region.contains(QRect(8, 0, 24, 30)));
        EXPECT_TRUE(region.contains(QRect(0, 8, 40, 14)));
    }
}

TEST(RegionArrondie, UnRayonTropGrandPrendLaPlusPetiteDimension) {
    // 100 x 10 with radius 8: 10 < 16, so r = 10; ellipses 21 x 21, at most 10 high: both ends fully round.
    const QRect r(0, 0, 100, 10);
    const QRegion region = CalculerRegion(r, kTousLesCoins, 8);
    EXPECT_EQ(region, CalculerRegion(r, kTousLesCoins, 10));
    EXPECT_NE(region, CalculerRegion(r, kTousLesCoins, 5));
    EXPECT_EQ(Dessin(region & QRect(0, 0, 12, 10), QRect(0, 0, 12, 10)),
              QStringLiteral("......######\n"
                             "...#########\n"
                             "..##########\n"
                             ".###########\n"
                             "############\n"
                             "############\n"
                             ".###########\n"
                             "..##########\n"
                             "...#########\n"
                             "......######\n"));
    // Mirrored at the right end.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            EXPECT_EQ(region.contains(QPoint(x, y)), region.contains(QPoint(99 - x, y))) << x << "," << y;
    // With the default corners the top-left square of side 10 is the whole left end.
    EXPECT_TRUE(CalculerRegion(r, akBasGauche | akHautDroit | akBasDroit, 8).contains(QRect(0, 0, 10, 10)));
}

TEST(RegionArrondie, CasLimites) {
    EXPECT_TRUE(CalculerRegion(QRect(0, 0, 0, 10), kTousLesCoins, 8).isEmpty());
    EXPECT_TRUE(CalculerRegion(QRect(0, 0, 10, 0), kTousLesCoins, 8).isEmpty());
    EXPECT_EQ(CalculerRegion(QRect(0, 0, 10, 6), kTousLesCoins, 0), QRegion(0, 0, 10, 6));
    EXPECT_EQ(CalculerRegion(QRect(0, 0, 1, 1), kTousLesCoins, 8), QRegion(0, 0, 1, 1));
    // An offset rectangle gives the same region, offset.
    EXPECT_EQ(CalculerRegion(QRect(7, 3, 30, 20), akHautDroit, 6),
              CalculerRegion(QRect(0, 0, 30, 20), akHautDroit, 6).translated(7, 3));
    // Right and bottom exclusive, one pixel further in than a rectangle's.
    EXPECT_EQ(RegionRectangleArrondi(0, 0, 11, 7, 1, 1), QRegion(0, 0, 10, 6));
    EXPECT_EQ(RegionRectangleArrondi(11, 7, 0, 0, 1, 1), QRegion(0, 0, 10, 6));
    // A small ellipse still rounds: radius 1 takes the corner pixels off.
    EXPECT_EQ(Dessin(CalculerRegion(QRect(0, 0, 5, 4), kTousLesCoins, 1), QRect(0, 0, 5, 4)),
              QStringLiteral(".###.\n#####\n#####\n.###.\n"));
}

TEST(RegionArrondie, CadreDUneRegion) {
    EXPECT_EQ(RegionCadre(QRegion(0, 0, 10, 8), 2, 2), QRegion(0, 0, 10, 8) - QRegion(2, 2, 6, 4));
    EXPECT_EQ(RegionCadre(QRegion(0, 0, 10, 8), 1, 3), QRegion(0, 0, 10, 8) - QRegion(1, 3, 8, 2));
    EXPECT_TRUE(RegionCadre(QRegion(0, 0, 10, 8), 0, 0).isEmpty());
    EXPECT_EQ(RegionCadre(QRegion(0, 0, 3, 3), 2, 2), QRegion(0, 0, 3, 3));
    // Along a rounded edge the frame follows the curve.
    const QRegion arrondie = CalculerRegion(QRect(0, 0, 20, 20), kTousLesCoins, 6);
    const QRegion cadre = RegionCadre(arrondie, 1, 1);
    EXPECT_TRUE((cadre - arrondie).isEmpty());
    EXPECT_FALSE(cadre.contains(QPoint(0, 0)));
    EXPECT_TRUE(cadre.contains(QPoint(0, 10)));
    EXPECT_FALSE(cadre.contains(QPoint(1, 10)));
    EXPECT_FALSE(cadre.contains(QPoint(10, 10)));
}
