// Where a ghost goes: within the monitor (multi-line, may flip left of the
// point) or within the desktop (single-line, only clamped).

#include "Ihm/Fantome/PlacementFantome.h"

#include <gtest/gtest.h>

namespace {

// One table row: a name printed on failure, the ghost's input, the point it is placed from,
// whether adjusting is asked, and the rectangle and pointer side expected back.
struct TCasPlacement {
    const char* nom;
    TEntreePlacementFantome entree;
    QPoint point;
    bool ajuster;
    QRect attendu;
    bool pointeADroite;
};

}  // namespace

// With a 40-high ghost the rise is 30 (three quarters), so from y 500 a plain ghost sits at 470
// and a pointed one at 475, five lower; the right-edge cases use x 1260, where 1260 + 126
// overflows 1280.
TEST(PlacementFantome, MultiLigneDansLeMoniteur) {
    const QRect moniteur(0, 0, 1280, 1000);
    // Text 100 wide: the ghost is 126 wide; 40 high: q = 30.
    const TCasPlacement cas[] = {
        {"au milieu, trois quarts au-dessus", {true, false, false, false, {0, 40}, 100}, {500, 500}, false,
         QRect(500, 470, 126, 40), false},
        {"pointe: 5 pixels plus bas", {true, true, false, false, {0, 40}, 100}, {500, 500}, false,
         QRect(500, 475, 126, 40), false},
        {"à 20 pixels du bord droit, ajusté: bascule à gauche", {true, true, false, false, {0, 40}, 100},
         {1260, 500}, true, QRect(1134, 475, 126, 40), true},
        {"à 20 pixels du bord droit, sans ajuster: ramené au bord", {true, true, false, false, {0, 40}, 100},
         {1260, 500}, false, QRect(1151, 475, 126, 40), false},
        {"ajusté loin du bord: la pointe revient à gauche", {true, true, false, true, {0, 40}, 100}, {500, 500},
         true, QRect(500, 475, 126, 40), false},
        {"à gauche du moniteur", {true, false, false, false, {0, 40}, 100}, {-10, 500}, false,
         QRect(3, 470, 126, 40), false},
        {"au-dessus du moniteur", {true, false, false, false, {0, 40}, 100}, {500, -5}, false,
         QRect(500, 30, 126, 40), false},
        {"sous le moniteur", {true, false, false, false, {0, 40}, 100}, {500, 1000}, false,
         QRect(500, 930, 126, 40), false},
        {"en place, au point", {true, false, true, false, {0, 40}, 100}, {500, 500}, false,
         QRect(500, 500, 126, 40), false},
        {"en place, près du bas", {true, false, true, false, {0, 40}, 100}, {500, 990}, false,
         QRect(500, 957, 126, 40), false},
        {"ajusté: le bas reste à 3 pixels du bord", {true, false, false, false, {0, 40}, 100}, {500, 995}, true,
         QRect(500, 957, 126, 40), false},
    };
    // Each case runs alone against the same monitor, so no case depends on an earlier one's
    // result.
    for (const TCasPlacement& c : cas) {
        // For the right-edge cases, adjusting flips the ghost to end at the point (1260 - 126 =
        // 1134, pointer right), while not adjusting only pulls it back to 3 pixels inside (1280 -
        // 3 - 126 = 1151) with the pointer left.
        const TPlacementFantome p = CalculerPlacementFantome(c.entree, c.point, c.ajuster, moniteur);
        EXPECT_EQ(p.Rectangle, c.attendu) << c.nom;
        EXPECT_EQ(p.PointeADroite, c.pointeADroite) << c.nom;
    }
}

// Single-line ghosts are 10 wider than their text (60) and rise 18 of their 24 pixels; the desktop
// only clamps them 3 pixels inside its edges, so 1250 + 3 gives x 1217 and 1000 + 3 gives y 997
// (1024 - 3 - 24).
TEST(PlacementFantome, UneLigneDansLeBureau) {
    const QRect bureau(0, 0, 1280, 1024);
    // Text 50 wide: the ghost is 60 wide; 24 high: q = 18.
    const TCasPlacement cas[] = {
        {"en place: 3 pixels après le point", {false, false, true, false, {0, 24}, 50}, {100, 100}, false,
         QRect(103, 103, 60, 24), false},
        {"trois quarts au-dessus", {false, false, false, false, {0, 24}, 50}, {100, 100}, false,
         QRect(103, 82, 60, 24), false},
        {"près du bord droit", {false, false, true, false, {0, 24}, 50}, {1250, 100}, false,
         QRect(1217, 103, 60, 24), false},
        {"près du bas, en place", {false, false, true, false, {0, 24}, 50}, {100, 1000}, false,
         QRect(103, 997, 60, 24), false},
        {"ajusté: seulement ramené, la pointe ne bascule pas", {false, true, true, true, {0, 24}, 50},
         {1250, 1010}, true, QRect(1217, 997, 60, 24), true},
        {"ajusté à gauche et en haut", {false, false, false, false, {0, 24}, 50}, {-40, 5}, true,
         QRect(3, 3, 60, 24), false},
    };
    // In the adjusted single-line row the case's fourth flag is already set and stays set in the
    // result: here adjusting only clamps and never moves the pointer.
    for (const TCasPlacement& c : cas) {
        const TPlacementFantome p = CalculerPlacementFantome(c.entree, c.point, c.ajuster, bureau);
        EXPECT_EQ(p.Rectangle, c.attendu) << c.nom;
        EXPECT_EQ(p.PointeADroite, c.pointeADroite) << c.nom;
    }
}
