#pragma once
// Where the parts of a skinned list panel go, computed without widgets: the
// sort header on top, the vertical bar on the right, the horizontal bar at
// the bottom and the list in what is left; then the parts inside each bar.

#include <QRect>
#include <QSize>

#include <vector>

inline constexpr int kHauteurEnTeteTri = 13;
inline constexpr int kEpaisseurBarreListe = 17;

struct TDispositionListe {
    QRect EnTete, BarreVerticale, BarreHorizontale, Liste;
};

TDispositionListe DisposerListe(QSize taille, bool enTete, bool barreVerticale, bool barreHorizontale);

// The horizontal bar: the selection count (20 wide) and the extraction
// count (50 wide) on the left when shown, the scroll bar after them. A
// hidden label is moved out of view.
struct TDispositionBarreHorizontale {
    QRect LibelleSelection, LibelleExtraction, Barre;
};
TDispositionBarreHorizontale DisposerBarreHorizontale(QSize taille, bool selection, int largeurSelection,
                                                       bool extraction, int largeurExtraction);

// The vertical bar: `boutons` squares of side width - 2 four pixels apart
// from the top, then `niveaux` squares one pixel apart (3 more pixels after
// them), then the scroll bar to the bottom.
struct TDispositionBarreVerticale {
    std::vector<QRect> Boutons, Niveaux;
    QRect Barre;
};
TDispositionBarreVerticale DisposerBarreVerticale(QSize taille, int boutons, int niveaux);

// A rectangle out of view, for what is hidden.
inline QRect HorsDeVue(const QRect& rectangle) { return rectangle.translated(-1000 - rectangle.left(), 0); }
