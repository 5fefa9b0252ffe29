// A glyph beside its caption, the dotted focus rectangle and the skinned
// controls' region.

#include "Ihm/Panneaux/DessinBoutons.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

// CalculerPositionGlyphe takes the layout, the rectangle, glyph and caption sizes, margin and
// spacing, and returns the top-left corner of each.
TEST(DessinBoutons, PositionsDuGlypheEtDuTexte) {
    // A 20 x 10 glyph, a 40 x 12 caption, spacing 4, in (0, 0, 100, 30):
    // cx = 50, cy = 15.
    struct Cas {
        TbsButtonLayout Layout;
        int Margin;
        QPoint Glyphe, Texte;
    };
    const QRect r(0, 0, 100, 30);
    // A margin of −1 centres the pair: left layout gives 50 − 32 = 18, caption at 18 + 20 + 4 =
    // 42. Otherwise the glyph sits the margin from its edge: right layout with margin 3 gives 100
    // − 3 − 20 = 77, caption at 77 − 4 − 40 = 33.
    const Cas cas[] = {
        {blGlyphLeft, -1, {18, 10}, {42, 9}},  // (20 + 40 + 4) / 2 = 32
        {blGlyphLeft, 3, {3, 10}, {27, 9}},
        {blGlyphRight, -1, {62, 10}, {18, 9}},
        {blGlyphRight, 3, {77, 10}, {33, 9}},
        {blGlyphTop, -1, {40, 2}, {30, 16}},  // (12 + 10 + 4) / 2 = 13
        {blGlyphTop, 3, {40, 3}, {30, 17}},
        {blGlyphBottom, -1, {40, 18}, {30, 2}},
        {blGlyphBottom, 3, {40, 17}, {30, 1}},
    };
    for (const Cas& c : cas) {
        const TPositionsGlyphe p = CalculerPositionGlyphe(c.Layout, r, {20, 10}, {40, 12}, c.Margin, 4);
        // On failure, the layout and margin identify the case.
        EXPECT_EQ(p.Glyphe, c.Glyphe) << int(c.Layout) << " " << c.Margin;
        EXPECT_EQ(p.Texte, c.Texte) << int(c.Layout) << " " << c.Margin;
    }
    // Halves are rounded towards zero, also left of the origin.
    EXPECT_EQ(CalculerPositionGlyphe(blGlyphLeft, QRect(-11, 0, 5, 3), {3, 3}, {0, 0}, -1, 0).Glyphe,
              QPoint(-10, 0));
}

namespace {

// A strip of four 16 x 16 pictures: red, green, blue, yellow.
QImage Bande() {
    QImage bande(64, 16, QImage::Format_RGB32);
    const QColor couleurs[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Each turn builds a temporary painter that ends with the statement, before the image is
    // returned.
    for (int i = 0; i < 4; ++i) QPainter(&bande).fillRect(i * 16, 0, 16, 16, couleurs[i]);
    return bande;
}

// The box of the pixels of one colour.
QRect Boite(const QImage& image, QColor couleur) {
    // A null QRect united with a pixel gives that pixel, so the box stays empty when no pixel has
    // the colour.
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == couleur) boite |= QRect(x, y, 1, 1);
    return boite;
}

QImage Dessiner(bool enfonce, int numero) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Picture number numero of four is drawn with margin 2 and no caption; the checks show 2 picks
    // green and 4 yellow.
    DessinerGlypheEtTexte(painter, image.rect(), 2, enfonce, numero, 4, Bande(), QString(), blGlyphLeft, 0);
    return image;
}

}  // namespace

TEST(DessinBoutons, UneImageDeLaBandeEtLEnfoncement) {
    // 64 x 16 in four: a 16 x 16 glyph, at (2, 15 - 8), one further when pressed.
    EXPECT_EQ(Boite(Dessiner(false, 2), Qt::green), QRect(2, 7, 16, 16));
    EXPECT_EQ(Boite(Dessiner(true, 2), Qt::green), QRect(3, 8, 16, 16));
    // Only the chosen picture is drawn, never the rest of the strip.
    EXPECT_TRUE(Boite(Dessiner(false, 2), Qt::red).isEmpty());
    EXPECT_EQ(Boite(Dessiner(false, 4), Qt::yellow), QRect(2, 7, 16, 16));
    // Number 5 is past the four pictures, so nothing at all is drawn.
    EXPECT_EQ(Boite(Dessiner(false, 5), Qt::white), QRect(0, 0, 40, 30));  // no such picture
}

TEST(DessinBoutons, LeTexteSuitLEnfoncement) {
    const auto texte = [](bool enfonce) {
        QImage image(80, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // No strip and a margin of −1: only the centred caption "Ok" is painted.
        DessinerGlypheEtTexte(painter, image.rect(), -1, enfonce, 1, 1, QImage(), QStringLiteral("Ok"), blGlyphLeft,
                              0);
        painter.end();
        QRect boite;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::white) boite |= QRect(x, y, 1, 1);
        return boite;
    };
    ASSERT_FALSE(texte(false).isEmpty());
    // Pressing moves the caption one pixel right and down, as it moves the glyph.
    EXPECT_EQ(texte(true), texte(false).translated(1, 1));
}

TEST(DessinBoutons, RectanglePointille) {
    const auto points = [](QRect r, bool premier) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // The flag picks which alternate pixels of the outline are drawn.
        DessinerRectanglePointille(painter, r, 0x00FFFFFF, premier);
        painter.end();
        QList<QPoint> blancs;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (image.pixelColor(x, y) == Qt::white) blancs << QPoint(x, y);
        return blancs;
    };
    // A 3 x 3 square from (1, 1): eight steps round, every other drawn
    // (listed row by row).
    EXPECT_EQ(points(QRect(1, 1, 3, 3), true),
              (QList<QPoint>{{1, 1}, {3, 1}, {1, 3}, {3, 3}}));
    // Round the 3 × 3 outline's eight pixels, true draws the corners and false the edge middles.
    EXPECT_EQ(points(QRect(1, 1, 3, 3), false),
              (QList<QPoint>{{2, 1}, {1, 2}, {3, 2}, {2, 3}}));
    // A rectangle one pixel wide or high draws nothing.
    EXPECT_TRUE(points(QRect(1, 1, 1, 5), true).isEmpty());
    EXPECT_TRUE(points(QRect(1, 1, 5, 1), true).isEmpty());
}

TEST(DessinBoutons, RegionDUnControleSkin) {
    QWidget controle;
    controle.resize(20, 10);
    const QRegion region = CreerRegionControleSkin(controle);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 20, 10));
    // The corner pixel is cut away while the top edge's middle and the inside remain, so the
    // region keeps the bounds but rounds the corners.
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(10, 0)));
    EXPECT_TRUE(region.contains(QPoint(2, 2)));
}

TEST(DessinBoutons, ChainesDuMenuDEdition) {
    // Texte gives the displayed string, Identifiant the resource's own name.
    EXPECT_EQ(HvbsUtils_RS_SelectionnerTout.Texte(), QStringLiteral("Sélectionner tout"));
    EXPECT_STREQ(HvbsUtils_RS_Annuler.Identifiant, "HvbsUtils_RS_Annuler");
}
