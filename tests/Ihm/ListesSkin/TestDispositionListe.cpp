// Where the parts of a skinned list panel go, and its bars' pixel
// arithmetic, to 134,217,725 rows.

#include "Ihm/ListesSkin/DefilementPixels.h"
#include "Ihm/ListesSkin/DispositionListe.h"

#include <gtest/gtest.h>

TEST(DispositionListe, Panneau) {
    const QSize taille(320, 120);
    const struct {
        const char* nom;
        bool enTete, verticale, horizontale;
        QRect enTeteRect, verticaleRect, horizontaleRect, liste;
    } cas[] = {
        // Both bars hidden: the list within a 1-pixel margin.
        {"sans barre", false, false, false, {1, 1, 318, 0}, {320, 0, 0, 120}, {0, 120, 320, 0}, {1, 1, 318, 118}},
        {"deux barres", false, true, true, {1, 1, 318, 0}, {303, 0, 17, 103}, {0, 103, 303, 17}, {1, 1, 302, 102}},
        // A sort header of 13 pixels: the vertical bar starts at 14.
        {"en-tête", true, true, true, {1, 1, 318, 13}, {303, 14, 17, 89}, {0, 103, 303, 17}, {1, 15, 302, 88}},
    };
    for (const auto& c : cas) {
        const TDispositionListe d = DisposerListe(taille, c.enTete, c.verticale, c.horizontale);
        EXPECT_EQ(d.EnTete, c.enTeteRect) << c.nom;
        EXPECT_EQ(d.BarreVerticale, c.verticaleRect) << c.nom;
        EXPECT_EQ(d.BarreHorizontale, c.horizontaleRect) << c.nom;
        EXPECT_EQ(d.Liste, c.liste) << c.nom;
    }
}

TEST(DispositionListe, Barres) {
    const TDispositionBarreHorizontale h = DisposerBarreHorizontale({300, 17}, true, 20, true, 50);
    EXPECT_EQ(h.LibelleSelection, QRect(1, 1, 20, 15));
    EXPECT_EQ(h.LibelleExtraction, QRect(22, 1, 50, 15));
    EXPECT_EQ(h.Barre, QRect(72, 0, 228, 16));
    const TDispositionBarreHorizontale seule = DisposerBarreHorizontale({300, 17}, false, 20, false, 50);
    EXPECT_LT(seule.LibelleSelection.right(), 0);
    EXPECT_LT(seule.LibelleExtraction.right(), 0);
    EXPECT_EQ(seule.Barre, QRect(0, 0, 300, 16));

    // Two buttons, then three levels and the one without cumulation.
    const TDispositionBarreVerticale v = DisposerBarreVerticale({17, 200}, 2, 4);
    EXPECT_EQ(v.Boutons, (std::vector<QRect>{{1, 1, 15, 15}, {1, 20, 15, 15}}));
    EXPECT_EQ(v.Niveaux.front(), QRect(1, 39, 15, 15));
    EXPECT_EQ(v.Niveaux.back(), QRect(1, 87, 15, 15));
    EXPECT_EQ(v.Barre, QRect(0, 105, 16, 95));
    EXPECT_EQ(DisposerBarreVerticale({17, 200}, 0, 0).Barre, QRect(0, 0, 16, 200));
}

namespace {

TAxePixels AxeUniforme(qint64 premier, qint64 nombre, int taille, int ligne) {
    return {premier, nombre, ligne, [taille](qint64) { return taille; }, true};
}

}  // namespace

TEST(DefilementPixels, EtenduesEtCellules) {
    // Columns 30, 40, 50, 60 after one fixed column, lines of 1.
    const int largeurs[] = {10, 30, 40, 50, 60};
    const TAxePixels axe{1, 5, 1, [&largeurs](qint64 i) { return largeurs[i]; }, false};
    EXPECT_EQ(TotalPixels(axe), 31 + 41 + 51 + 60);
    EXPECT_EQ(EtenduePixels(axe, 3), 31 + 41);
    // Thumb positions: the column reached, the next one at the end.
    const struct {
        qint64 position;
        bool fin;
        qint64 cellule;
    } cas[] = {{1, false, 1}, {32, false, 1}, {33, false, 2}, {73, false, 2}, {74, false, 3},
               {124, false, 3}, {125, false, 4}, {124, true, 4}, {9999, false, 4}, {9999, true, 4}};
    for (const auto& c : cas) EXPECT_EQ(CelluleAuPixel(axe, c.position, c.fin), c.cellule) << c.position;
    // The same sizes all alike, computed without walking.
    const int uniformes[] = {24, 24, 24, 24, 24};
    const TAxePixels marche{1, 5, 1, [&uniformes](qint64 i) { return uniformes[i]; }, false};
    const TAxePixels produit = AxeUniforme(1, 5, 24, 1);
    EXPECT_EQ(TotalPixels(marche), TotalPixels(produit));
    for (qint64 position = 1; position < 110; ++position)
        for (const bool fin : {false, true})
            EXPECT_EQ(CelluleAuPixel(produit, position, fin), CelluleAuPixel(marche, position, fin)) << position;
}

TEST(DefilementPixels, TresGrandeListe) {
    // 134,217,725 rows of 24 pixels and a line: beyond 32 bits.
    const qint64 lignes = 134217725;
    const TAxePixels axe = AxeUniforme(1, lignes + 1, 24, 1);
    const qint64 total = TotalPixels(axe);
    EXPECT_EQ(total, lignes * 25 - 1);
    const TValeursBarre debut = ValeursBarre(total, 500, 0);
    EXPECT_GT(debut.Echelle, 1);
    EXPECT_EQ(debut.Position, 1);
    EXPECT_TRUE(debut.Actif);
    // At the end: the thumb's position maps back to the first of the last
    // 20 rows (500 pixels).
    const qint64 decalage = total - 500;
    const TValeursBarre fin = ValeursBarre(total, 500, decalage);
    EXPECT_EQ(fin.Position, fin.Max - fin.Page + 1);
    EXPECT_EQ(CelluleAuPixel(axe, PixelDePosition(fin, fin.Position), true), lignes - 19);
    EXPECT_EQ(CelluleAuPixel(axe, PixelDePosition(debut, debut.Position), false), 1);
    // Small lists keep pixels as units.
    const TValeursBarre petite = ValeursBarre(1000, 250, 100);
    EXPECT_EQ(petite.Echelle, 1);
    EXPECT_EQ(petite.Max, 1000);
    EXPECT_EQ(petite.Page, 250);
    EXPECT_EQ(petite.Position, 101);
    // Columns that fit: nothing to scroll.
    EXPECT_FALSE(ValeursBarre(200, 300, 0).Actif);
}
