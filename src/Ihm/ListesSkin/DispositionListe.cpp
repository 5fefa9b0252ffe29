/*
 * Computes the panel's rectangles from its size and from which parts are shown. A hidden part gets
 * a thickness of 0, and the others close up around it. The bar functions then divide each bar
 * between its labels or buttons and its scroll bar.
 */
#include "Ihm/ListesSkin/DispositionListe.h"

TDispositionListe DisposerListe(QSize taille, bool enTete, bool barreVerticale, bool barreHorizontale) {
    const int w = taille.width();
    const int hauteur = taille.height();
    const int h = enTete ? kHauteurEnTeteTri : 0;
    const int e = enTete ? 1 : 0;
    const int v = barreVerticale ? kEpaisseurBarreListe : 0;
    const int b = barreHorizontale ? kEpaisseurBarreListe : 0;
    TDispositionListe d;
    d.EnTete = QRect(1, 1, w - 2, h);
    // For 200 x 150 with every part shown, the vertical bar is (183, 14, 17, 119) and the
    // horizontal one is (0, 133, 183, 17).
    d.BarreVerticale = QRect(w - v, h + e, v, hauteur - b - e * (h + 1));
    d.BarreHorizontale = QRect(0, hauteur - b, w - v, b);
    const int haut = e + h + 1;
    // 18 and 17 leave the bar's thickness plus a border. For the 200 x 150 example the list is (1,
    // 15, 182, 118).
    d.Liste = QRect(1, haut, barreVerticale ? w - 18 : w - 2, hauteur - haut - (barreHorizontale ? 17 : 1));
    return d;
}

TDispositionBarreHorizontale DisposerBarreHorizontale(QSize taille, bool selection, int largeurSelection,
                                                       bool extraction, int largeurExtraction) {
    const int hauteur = taille.height();
    TDispositionBarreHorizontale d;
    int x = 1;
    d.LibelleSelection = QRect(x, 1, largeurSelection, hauteur - 2);
    // A hidden label does not advance x, so the next part starts where it would have.
    if (selection)
        x += largeurSelection + 1;
    else
        d.LibelleSelection = HorsDeVue(d.LibelleSelection);
    d.LibelleExtraction = QRect(x, 1, largeurExtraction, hauteur - 2);
    if (extraction)
        x += largeurExtraction + 1;
    else
        d.LibelleExtraction = HorsDeVue(d.LibelleExtraction);
    // The scroll bar starts one pixel back, over the gap after the last label. With both labels at
    // 20 and 50 it starts at 72.
    d.Barre = QRect(x - 1, 0, taille.width() - (x - 1), hauteur - 1);
    return d;
}

TDispositionBarreVerticale DisposerBarreVerticale(QSize taille, int boutons, int niveaux) {
    const int cote = taille.width() - 2;
    TDispositionBarreVerticale d;
    int y = 1;
    for (int i = 0; i < boutons; ++i) {
        d.Boutons.emplace_back(1, y, cote, cote);
        // A bar 17 wide gives squares of side 15, so two buttons sit at y 1 and 20, and the levels
        // start at 39.
        y += cote + 4;
    }
    for (int i = 0; i < niveaux; ++i) {
        d.Niveaux.emplace_back(1, y, cote, cote);
        y += cote + 1;
    }
    if (niveaux > 0) y += 3;
    // Three levels after those buttons end at 87; with 3 more pixels the scroll bar starts at 89
    // and runs to the bottom, 16 wide.
    d.Barre = QRect(0, y - 1, taille.width() - 1, taille.height() - (y - 1));
    return d;
}
