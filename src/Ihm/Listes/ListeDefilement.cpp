// The list's client area inside its border and its own two scroll bars.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/CustomAbstractList.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The border width in pixels on each side when the border style is bsSingle.
constexpr int kBordure = 2;

}  // namespace

QPoint TZeBCustomAbstractList::ClientOrigine() const {
    // Cells are drawn relative to the client area, so every client coordinate is shifted by this
    // offset to get widget coordinates.
    return FBorderStyle == bsSingle ? QPoint(kBordure, kBordure) : QPoint(0, 0);
}

QRect TZeBCustomAbstractList::ClientRect() const {
    return QRect(ClientOrigine(), QSize(FGeometrie.LargeurClient(), FGeometrie.HauteurClient()));
}

QRect TZeBCustomAbstractList::RectangleCellule(qint32 colonne, qint32 ligne) const {
    const QRect r = CellRect(colonne, ligne);
    // An empty rectangle is returned unshifted, so callers can still test it with isEmpty.
    return r.isEmpty() ? r : r.translated(ClientOrigine());
}

void TZeBCustomAbstractList::resizeEvent(QResizeEvent*) {
    // Every resize recomputes the client area and which scroll bars are shown.
    SansException([&] { MettreClientAJour(); });
}

void TZeBCustomAbstractList::MettreClientAJour() {
    // This flag guards against re-entry while the bars are laid out, so a nested call returns at
    // once.
    if (FMiseAJourBarres) return;
    FMiseAJourBarres = true;
    // The border is counted on both sides.
    const int bord = FBorderStyle == bsSingle ? 2 * kBordure : 0;
    const int epaisseur = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontale = false, verticale = false;
    // Twice: a bar shown by the first pass narrows the client area, which
    // may call for the other bar.
    for (int passe = 0; passe < 2; ++passe) {
        // Pass example: content a little too tall first shows the vertical bar. On the second
        // pass, the narrower width may then need the horizontal bar too. Only two passes are made.
        FGeometrie.SetClient(std::max(width() - bord - (verticale ? epaisseur : 0), 0),
                             std::max(height() - bord - (horizontale ? epaisseur : 0), 0));
        const bool h = (FScrollBars == ssHorizontal || FScrollBars == ssBoth) &&
                       (ColCount() == 1 ? FGeometrie.DecalageColonneUniqueMax() > 0
                                        : FGeometrie.DefilementHorizontalPossible());
        const bool v = (FScrollBars == ssVertical || FScrollBars == ssBoth) && FGeometrie.DefilementVerticalPossible();
        if (h == horizontale && v == verticale) break;
        horizontale = h, verticale = v;
        // The client area is resized again for the bars just decided, so the geometry matches what
        // will be shown.
        FGeometrie.SetClient(std::max(width() - bord - (verticale ? epaisseur : 0), 0),
                             std::max(height() - bord - (horizontale ? epaisseur : 0), 0));
    }
    // The current top-left and the pixel offset are applied again after the client size changed,
    // so the geometry checks them against the new size.
    FGeometrie.SetColonneGauche(FGeometrie.ColonneGauche());
    FGeometrie.SetLigneHaut(FGeometrie.LigneHaut());
    FGeometrie.SetDecalageColonneUnique(FGeometrie.DecalageColonneUnique());
    const QPoint o = ClientOrigine();
    // The bars sit just right of and just below the client area, inside the border.
    FBarreV->setGeometry(o.x() + FGeometrie.LargeurClient(), o.y(), epaisseur, FGeometrie.HauteurClient());
    FBarreH->setGeometry(o.x(), o.y() + FGeometrie.HauteurClient(), FGeometrie.LargeurClient(), epaisseur);
    FBarreV->setVisible(verticale);
    FBarreH->setVisible(horizontale);
    MettreBarresAJour();
    FMiseAJourBarres = false;
}

void TZeBCustomAbstractList::MettreBarresAJour() {
    // Signals are blocked so that setting ranges and values from code is not taken back as user
    // scroll actions.
    const QSignalBlocker bh(FBarreH), bv(FBarreV);
    if (ColCount() == 1) {
        // The single column scrolls by pixels: a line is the width of "0",
        // a page the client area.
        FBarreH->setRange(0, FGeometrie.DecalageColonneUniqueMax());
        FBarreH->setSingleStep(std::max(QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')), 1));
        // A page step is the whole client width, and never less than 1.
        FBarreH->setPageStep(std::max(FGeometrie.LargeurClient(), 1));
    } else {
        // With several columns, the bar uses the fixed scale kPositionsBarre, and the geometry
        // converts positions to columns.
        FBarreH->setRange(0, FGeometrie.DefilementHorizontalPossible() ? TGeometrieGrille::kPositionsBarre : 0);
    }
    FBarreV->setRange(0, FGeometrie.DefilementVerticalPossible() ? TGeometrieGrille::kPositionsBarre : 0);
    // A bar being dragged keeps its position, so the thumb does not jump under the pointer.
    if (!FBarreH->isSliderDown())
        FBarreH->setValue(ColCount() == 1 ? FGeometrie.DecalageColonneUnique() : FGeometrie.PositionBarreHorizontale());
    if (!FBarreV->isSliderDown()) FBarreV->setValue(FGeometrie.PositionBarreVerticale());
}

// The action is a QAbstractSlider action, or -1 when the thumb is released.
void TZeBCustomAbstractList::ActionBarre(bool verticale, int action) {
    QScrollBar* barre = verticale ? FBarreV : FBarreH;
    // While input is underway, scrolling is refused and the thumb snaps back to the geometry's
    // position.
    if (FSaisieEnCours) {
        barre->setSliderPosition(verticale ? FGeometrie.PositionBarreVerticale() : FGeometrie.PositionBarreHorizontale());
        return;
    }
    if (!verticale && ColCount() == 1) {
        DefilerColonneUnique(action);
        return;
    }
    const qint32 actuel = verticale ? LigneHaut() : ColonneGauche();
    // The page is at least 1, so a page step always moves.
    const qint32 page = std::max(verticale ? VisibleRowCount() : VisibleColCount(), 1);
    const TListCoord dernier = FGeometrie.DernierCoin();
    const qint32 premier = verticale ? FixedRows() : FixedCols();
    qint32 cible = actuel;
    bool suivreCurseur = false;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: cible = actuel + 1; break;
        case QAbstractSlider::SliderSingleStepSub: cible = actuel - 1; break;
        case QAbstractSlider::SliderPageStepAdd: cible = actuel + page; break;
        case QAbstractSlider::SliderPageStepSub: cible = actuel - page; break;
        case QAbstractSlider::SliderToMinimum: cible = premier; break;
        case QAbstractSlider::SliderToMaximum: cible = verticale ? dernier.Y : dernier.X; break;
        case QAbstractSlider::SliderMove:
            // Without goThumbTracking, dragging the thumb does nothing until it is released.
            if (!(Options() & goThumbTracking)) return;
            suivreCurseur = true;
            [[fallthrough]];
        case -1:  // the thumb released
            // The slider position is turned into a row or column by the geometry, on the same
            // scale that MettreBarresAJour uses.
            cible = verticale ? FGeometrie.LigneDePosition(barre->sliderPosition())
                              : FGeometrie.ColonneDePosition(barre->sliderPosition());
            break;
        default: return;
    }
    if (verticale)
        DeplacerCoinHautGauche(ColonneGauche(), cible);
    else
        DeplacerCoinHautGauche(cible, LigneHaut());
    // While the thumb is being dragged it stays under the pointer. In every other case it snaps to
    // the exact position of the new corner.
    if (!suivreCurseur)
        barre->setSliderPosition(verticale ? FGeometrie.PositionBarreVerticale() : FGeometrie.PositionBarreHorizontale());
    update();
}

void TZeBCustomAbstractList::DefilerColonneUnique(int action) {
    const int actuel = FGeometrie.DecalageColonneUnique();
    int cible = actuel;
    switch (action) {
        // Steps come from the bar's own single and page steps, set in MettreBarresAJour. For
        // example, offset 30 with page 200 on PageStepSub passes -170 to the geometry.
        case QAbstractSlider::SliderSingleStepAdd: cible = actuel + FBarreH->singleStep(); break;
        case QAbstractSlider::SliderSingleStepSub: cible = actuel - FBarreH->singleStep(); break;
        case QAbstractSlider::SliderPageStepAdd: cible = actuel + FBarreH->pageStep(); break;
        case QAbstractSlider::SliderPageStepSub: cible = actuel - FBarreH->pageStep(); break;
        case QAbstractSlider::SliderToMinimum: cible = 0; break;
        case QAbstractSlider::SliderToMaximum: cible = FGeometrie.DecalageColonneUniqueMax(); break;
        case QAbstractSlider::SliderMove:
            if (!(Options() & goThumbTracking)) return;
            [[fallthrough]];
        case -1: cible = FBarreH->sliderPosition(); break;
        default: return;
    }
    FGeometrie.SetDecalageColonneUnique(cible);
    // After the geometry has taken the target, the thumb is set to the offset it kept, except
    // during a drag.
    if (action != QAbstractSlider::SliderMove) FBarreH->setSliderPosition(FGeometrie.DecalageColonneUnique());
    update();
}
