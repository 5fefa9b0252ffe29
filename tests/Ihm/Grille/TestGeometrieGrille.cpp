// The grid's geometry as plain tables: counts and their errors, sizes,
// cells and points, zones, and the scroll mapping up to the largest count.

#include "Ihm/Grille/GeometrieGrille.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid of 100 × 20 pixels of client area, lines of 1.
TGeometrieGrille Grille(qint32 colonnes, qint32 lignes, qint32 largeur = 100, qint32 hauteur = 20) {
    // Default sizes of 20 × 4, plus a line of 1, put columns 21 and rows 5 pixels apart. The
    // client size bounds what is visible and where the last corner lies.
    TGeometrieGrille g;
    g.SetColCount(colonnes);
    g.SetRowCount(lignes);
    g.SetDefaultColWidth(20);
    g.SetDefaultRowHeight(4);
    g.SetClient(largeur, hauteur);
    return g;
}

// Returns the message of the EInvalidListOperation the action throws, or an empty string if it
// throws nothing. Any other exception escapes and fails the test.
QString Erreur(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInvalidListOperation& e) {
        return e.Message();
    }
    return {};
}

}  // namespace

TEST(GeometrieGrille, NombresEtLeursRegles) {
    struct TCas {
        const char* nom;
        std::function<void(TGeometrieGrille&)> action;
        qint32 colonnes, lignes, fixesGauche, fixesDroite, titres;
    };
    // Each case starts from a default grid: 5 columns, 5 rows, one fixed column and one title row.
    // Lowering a count under the fixed ones clips or drops them instead of throwing.
    // ModifierLignesColonnes takes a position, a signed count and true for rows, so +3 rows gives
    // 8 and −2 columns gives 3.
    const TCas cas[] = {
        {"colonnes négatives", [](auto& g) { g.SetColCount(-3); }, 1, 5, 0, 0, 1},
        {"aucune colonne", [](auto& g) { g.SetRightFixedCols(2), g.SetColCount(0); }, 0, 5, 0, 0, 1},
        {"colonnes sous les fixes", [](auto& g) { g.SetFixedCols(3), g.SetColCount(2); }, 2, 5, 1, 0, 1},
        {"fixes à droite retirées", [](auto& g) { g.SetRightFixedCols(2), g.SetColCount(3); }, 3, 5, 1, 0, 1},
        {"aucune ligne", [](auto& g) { g.SetRowCount(0); }, 5, 1, 1, 0, 1},
        {"titres abaissés", [](auto& g) { g.SetFixedRows(4), g.SetRowCount(2); }, 5, 2, 1, 0, 2},
        {"sans titre", [](auto& g) { g.SetFixedRows(0); }, 5, 5, 1, 0, 0},
        {"le plus grand nombre", [](auto& g) { g.SetRowCount(kNombreMaxLignesColonnes); }, 5, kNombreMaxLignesColonnes, 1, 0, 1},
        {"lignes insérées", [](auto& g) { g.ModifierLignesColonnes(2, 3, true); }, 5, 8, 1, 0, 1},
        {"colonnes retirées", [](auto& g) { g.ModifierLignesColonnes(3, -2, false); }, 3, 5, 1, 0, 1},
    };
    for (const TCas& c : cas) {
        TGeometrieGrille g;
        c.action(g);
        EXPECT_EQ(g.ColCount(), c.colonnes) << c.nom;
        EXPECT_EQ(g.RowCount(), c.lignes) << c.nom;
        EXPECT_EQ(g.FixedCols(), c.fixesGauche) << c.nom;
        EXPECT_EQ(g.RightFixedCols(), c.fixesDroite) << c.nom;
        EXPECT_EQ(g.FixedRows(), c.titres) << c.nom;
    }
}

TEST(GeometrieGrille, ErreursSansChangement) {
    const QString indice = QStringLiteral("Indice de grille hors limites");
    const QString colonnes = QStringLiteral("Le nombre de colonnes fixes doit être inférieur au nombre de colonnes");
    const QString lignes = QStringLiteral("Le nombre de lignes fixes doit être inférieur au nombre de lignes");
    struct TCas {
        std::function<void(TGeometrieGrille&)> action;
        QString message;
    };
    // On a fresh default grid, negative fixed counts and out-of-range indices give the index
    // error. Fixed counts reaching the total give the fixed-count errors, for example 3 right plus
    // 2 left out of 5 columns. Removing 3 rows from index 3 of 5 gives the removal error, and
    // anything above kNombreMaxLignesColonnes gives the size error.
    const TCas cas[] = {
        {[](auto& g) { g.SetFixedCols(-1); }, indice},
        {[](auto& g) { g.SetRightFixedCols(-1); }, indice},
        {[](auto& g) { g.SetFixedRows(-1); }, indice},
        {[](auto& g) { g.SetColWidth(5, 10); }, indice},
        {[](auto& g) { g.SetRowHeight(-1, 10); }, indice},
        {[](auto& g) { g.SetFixedCols(5); }, colonnes},
        {[](auto& g) { g.SetRightFixedCols(3), g.SetFixedCols(2); }, colonnes},
        {[](auto& g) { g.SetRightFixedCols(5); }, colonnes},
        {[](auto& g) { g.SetFixedRows(6); }, lignes},
        {[](auto& g) { g.ModifierLignesColonnes(3, -3, true); }, QStringLiteral("Trop de lignes ou colonnes supprimées")},
        {[](auto& g) { g.SetRowCount(kNombreMaxLignesColonnes + 1); }, QStringLiteral("Grille trop grande pour l'opération")},
        {[](auto& g) { g.SetColCount(kNombreMaxLignesColonnes + 1); }, QStringLiteral("Grille trop grande pour l'opération")},
        {[](auto& g) { g.ModifierLignesColonnes(0, kNombreMaxLignesColonnes, true); },
         QStringLiteral("Grille trop grande pour l'opération")},
    };
    for (const TCas& c : cas) {
        TGeometrieGrille g;
        EXPECT_EQ(Erreur([&] { c.action(g); }), c.message);
        // The state before the failing call is kept.
        EXPECT_EQ(g.RowCount(), 5);
        // The first call of a two-call action may have succeeded and changed the fixed counts, so
        // only the invariants are checked here, not exact values.
        EXPECT_LE(g.FixedCols() + g.RightFixedCols(), g.ColCount());
        EXPECT_LE(g.FixedRows(), g.RowCount());
    }
}

TEST(GeometrieGrille, TaillesMinimalesEtIndividuelles) {
    TGeometrieGrille g = Grille(4, 3);
    EXPECT_FALSE(g.LargeursIndividuelles());
    g.SetColWidth(1, 2);  // raised to the smallest width
    EXPECT_EQ(g.ColWidth(1), 5);
    g.SetColWidth(3, 10);
    // Raising the minimum lifts every narrower width, individual ones included, so 5 and 10 both
    // become 16 while 20 stays.
    g.SetDefaultMinColWidth(16);
    EXPECT_EQ(g.ColWidth(1), 16);
    EXPECT_EQ(g.ColWidth(3), 16);  // the last one too
    EXPECT_EQ(g.ColWidth(0), 20);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.RowCount(), 3);
    g.SetDefaultColWidth(8);  // never below the smallest; individual widths dropped
    EXPECT_EQ(g.DefaultColWidth(), 16);
    EXPECT_FALSE(g.LargeursIndividuelles());
    // A column moved takes its width along.
    g.SetColWidth(0, 30);
    // Moving column 0 to position 2 carries its 30 there, and column 0 then holds what column 1
    // had, the default 16.
    g.DeplacerTaille(0, 2, false);
    EXPECT_EQ(g.ColWidth(2), 30);
    EXPECT_EQ(g.ColWidth(0), 16);
}

TEST(GeometrieGrille, CellulesEtPoints) {
    // Columns of 20 + 1, rows of 4 + 1; one fixed column, one right fixed
    // column flush against the right edge, one title row.
    TGeometrieGrille g = Grille(8, 10);
    g.SetRightFixedCols(1);
    struct TCas {
        qint32 colonne, ligne;
        QRect attendu;
    };
    // Column 3 starts at 21 + 2 × 21 = 63 and row 3 at 5 + 2 × 5 = 15. Column 4 would start at 84,
    // under the right fixed column at 79, so it gives an empty rectangle. So do row 4, which
    // starts at 20 and is past the 20-pixel height, and the nonexistent column 9.
    const TCas cellules[] = {
        {0, 0, QRect(0, 0, 20, 4)},   {1, 0, QRect(21, 0, 20, 4)}, {1, 1, QRect(21, 5, 20, 4)},
        {3, 3, QRect(63, 15, 20, 4)}, {4, 1, {}},                  {7, 1, QRect(79, 5, 20, 4)},
        {1, 4, {}},                   {9, 1, {}},
    };
    for (const TCas& c : cellules) EXPECT_EQ(g.CellRect(c.colonne, c.ligne), c.attendu) << c.colonne << "," << c.ligne;
    struct TPoint {
        int x, y;
        TListCoord attendu;
    };
    // The line pixel after a cell belongs to that cell, so (20, 4) is still 0,0. From x = 79 the
    // right fixed column takes over, and points outside the client give −1, −1.
    const TPoint points[] = {{0, 0, {0, 0}},   {20, 4, {0, 0}},  {21, 5, {1, 1}},  {78, 19, {3, 3}},
                             {79, 0, {7, 0}},  {98, 6, {7, 1}},  {-1, 0, {-1, -1}}, {50, 20, {-1, -1}}};
    for (const TPoint& p : points) EXPECT_EQ(g.CelluleSousPoint(p.x, p.y), p.attendu) << p.x << "," << p.y;
    EXPECT_EQ(g.VisibleColCount(), 2);  // columns 1 and 2; 3 is cut
    // Rows 1 to 3 fit whole below the 5-pixel title row, since 5 + 3 × 5 = 20.
    EXPECT_EQ(g.VisibleRowCount(), 3);
    // Scrolling the left column to 3 draws column 3 where column 1 was, at x = 21.
    g.SetColonneGauche(3);
    EXPECT_EQ(g.CellRect(3, 1), QRect(21, 5, 20, 4));
    EXPECT_EQ(g.CelluleSousPoint(21, 5), (TListCoord{3, 1}));
}

TEST(GeometrieGrille, CoinBorneEtCelluleAMontrer) {
    TGeometrieGrille g = Grille(8, 10);
    // 100 px: fixed 21, then 3 scrolled columns of 21 fit in 79 → last left 5.
    EXPECT_EQ(g.DernierCoin(), (TListCoord{5, 7}));
    // For rows, the 15 pixels under the title hold 3 rows of 5, so with 10 rows the last top row
    // is 10 − 3 = 7. The corner setters clamp, so 99 becomes 5 and −4 becomes 1.
    g.SetColonneGauche(99);
    g.SetLigneHaut(-4);
    EXPECT_EQ(g.ColonneGauche(), 5);
    EXPECT_EQ(g.LigneHaut(), 1);
    g.ReinitialiserCoin();
    EXPECT_EQ(g.CoinPourMontrer({2, 3}), (TListCoord{1, 1}));  // already shown whole
    // The corner moves only as far as needed. A left of 6 − 3 + 1 = 4 shows columns 4 to 6 whole
    // in 79 pixels, and a top of 9 − 3 + 1 = 7 shows rows 7 to 9.
    EXPECT_EQ(g.CoinPourMontrer({6, 9}), (TListCoord{4, 7}));
    g.SetLigneHaut(6);
    // A row above the top one brings the top back to it and leaves the left column as it was.
    EXPECT_EQ(g.CoinPourMontrer({1, 2}), (TListCoord{1, 2}));
}

TEST(GeometrieGrille, ZonesDansLOrdreDePeinture) {
    TGeometrieGrille g = Grille(3, 6);
    g.SetFixedCols(0);
    // Four zones without a right fixed column. The left ones keep their rows but hold no columns,
    // since fixed columns are set to 0. The body rows are 1 to 3, three rows of 5 under the title.
    std::vector<TZoneGrille> zones = g.Zones();
    // No right fixed column: four zones; the empty left ones are still there.
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_TRUE(zones[0].Colonnes.empty());
    EXPECT_EQ(zones[1].Colonnes, (std::vector<qint32>{0, 1, 2}));
    EXPECT_EQ(zones[1].Lignes, (std::vector<qint32>{0}));
    EXPECT_EQ(zones[2].Lignes, (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(zones[2].PremiereColonne, 0);
    EXPECT_EQ(zones[3].PremiereColonne, 0);
    // One right fixed column adds two zones after the others, both holding column 2. Zone 3, the
    // scrolled body, is fixed in neither direction.
    g.SetRightFixedCols(1);
    zones = g.Zones();
    ASSERT_EQ(zones.size(), 6u);
    EXPECT_EQ(zones[4].Colonnes, (std::vector<qint32>{2}));
    EXPECT_EQ(zones[5].PremiereColonne, 2);
    EXPECT_FALSE(zones[3].ColonnesFixes || zones[3].LignesFixes);
}

// The largest count, with rows of 24 + 1 pixels: 3.35e9 pixels in all,
// beyond 32 bits; UBSan makes any overflow a failure.
TEST(GeometrieGrille, DefilementJusquAuPlusGrandNombre) {
    TGeometrieGrille g;
    g.SetRowCount(kNombreMaxLignesColonnes);
    // With the default rows of 24 + 1, 250 pixels less the 25-pixel title row leave room for the
    // rows counted below.
    g.SetClient(300, 250);
    const qint32 dernier = g.DernierCoin().Y;
    EXPECT_EQ(dernier, kNombreMaxLignesColonnes - 9);  // 225 px below the title: 9 rows
    struct TCas {
        qint32 position;
        qint32 ligne;
    };
    // The bar positions 0 to 32767 map linearly onto rows 1 to the last top row, in 64-bit
    // arithmetic. For example, 16384 gives 1 + 16384 × (last − 1) / 32767, and positions outside
    // the range clamp to the ends.
    const TCas cas[] = {{0, 1}, {32767, dernier}, {16384, qint32(1 + 16384ll * (dernier - 1) / 32767)}, {-5, 1}, {40000, dernier}};
    for (const TCas& c : cas) EXPECT_EQ(g.LigneDePosition(c.position), c.ligne) << c.position;
    g.SetLigneHaut(dernier);
    EXPECT_EQ(g.LigneHaut(), dernier);
    EXPECT_EQ(g.PositionBarreVerticale(), 32767);
    // Pixel offsets are qint64, because (last − 1) × 25 for the largest count is far beyond 32
    // bits.
    EXPECT_EQ(g.DecalageVerticalPixels(), qint64(dernier - 1) * 25);
    EXPECT_EQ(g.EtendueVerticalePixels(), qint64(kNombreMaxLignesColonnes - 1) * 25);
    EXPECT_EQ(g.LigneDePixels(g.DecalageVerticalPixels()), dernier);
    // The last row is drawn 25 title pixels plus 8 rows of 25 down, at y = 225. Default columns
    // here are 64 + 1 wide, so column 1 starts at 65.
    EXPECT_EQ(g.CellRect(1, kNombreMaxLignesColonnes - 1), QRect(65, 225, 64, 24));
    g.SetLigneHaut(1);
    EXPECT_EQ(g.PositionBarreVerticale(), 0);
    EXPECT_EQ(g.DecalageVerticalPixels(), 0);
}
