/*
 * The list drives a TGeometrieGrille holding counts, sizes, fixed rows and columns, and the
 * top-left corner. Each setter changes the geometry, directly or through ChangerGeometrie, and
 * then runs a follow-up that recomputes the client area and repaints. Count changes also pull the
 * current cell and the anchor back inside the grid. The selection is a set of 1-based data-row
 * numbers (grid row − FixedRows + 1), kept apart from the current cell. Owner callbacks are asked
 * before selection, deletion, moves, creation and modification; a missing callback means yes.
 */
#include "Ihm/Listes/CustomAbstractList.h"

#include "Ihm/Activation/Frame.h"
#include "Ihm/Evenements/ProtectionEvenements.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// The walk starts at the parent and returns the first window or THvCustomFrame above, or nullptr
// for a null control.
QWidget* ChercherFicheProprietaire(QWidget* controle) {
    for (QWidget* w = controle ? controle->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->isWindow() || dynamic_cast<THvCustomFrame*>(w)) return w;
    return nullptr;
}

}  // namespace

TZeBCustomAbstractList::TZeBCustomAbstractList(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : QWidget(parent), FMinuteurs(minuteurs), FHorloge(&minuteurs.Horloge()) {
    setFocusPolicy(Qt::StrongFocus);
    // With opaque painting, paintEvent must cover every pixel it is asked to repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FBarreH = new QScrollBar(Qt::Horizontal, this);
    FBarreV = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* barre : {FBarreH, FBarreV}) {
        const bool verticale = barre == FBarreV;
        // Both bars start empty and hidden; MettreClientAJour at the end of the constructor sizes
        // them.
        barre->setRange(0, 0);
        barre->setFocusPolicy(Qt::NoFocus);
        barre->hide();
        QObject::connect(barre, &QScrollBar::actionTriggered, this,
                         [this, verticale](int action) { SansException([&] { ActionBarre(verticale, action); }); });
        QObject::connect(barre, &QScrollBar::sliderReleased, this, [this, verticale] {
            // A release is reported as action −1, which no QAbstractSlider action uses.
            SansException([&] { ActionBarre(verticale, -1); });
        });
    }
    // The owner is found once, from the parent given at construction.
    FFicheProprietaire = ChercherFicheProprietaire(this);
    FInstantDerniereTouche = FHorloge->Monotone();
    Reinitialiser();
    MettreClientAJour();
}

TZeBCustomAbstractList::~TZeBCustomAbstractList() {
    FMinuteurGlissement.reset();
    // An input running in this list ends before the list goes: its loop
    // must not come back to a list that is gone.
    if (FSaisieEnCours) TerminerSaisieEnCours(true);
    FermerFantome();
}

// ---- Counts, sizes, options ----------------------------------------------

void TZeBCustomAbstractList::ApresChangementNombres(qint32 ancienColCount, qint32 ancienRowCount) {
    // TailleChangee runs only when a count really changed.
    if (ancienColCount != ColCount() || ancienRowCount != RowCount()) TailleChangee(ancienColCount, ancienRowCount);
    // Current cell and anchor are clamped to the new counts: with 5 columns left, X = 7 becomes 4;
    // max(…, 0) keeps the column bound valid when there are no columns.
    FCourante = {std::clamp(FCourante.X, 0, std::max(ColCount() - 1, 0)), std::clamp(FCourante.Y, 0, RowCount() - 1)};
    FAncre = {std::clamp(FAncre.X, 0, std::max(ColCount() - 1, 0)), std::clamp(FAncre.Y, 0, RowCount() - 1)};
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetColCount(qint32 valeur) {
    const qint32 ancienneFixes = FixedCols();
    const qint32 ancien = ColCount();
    FGeometrie.SetColCount(valeur);
    // Changing the count can change FixedCols; only then are the corner, current cell and anchor
    // reset.
    if (ancienneFixes != FixedCols()) Reinitialiser();
    ApresChangementNombres(ancien, RowCount());
}

void TZeBCustomAbstractList::SetRowCount(qint32 valeur) {
    const qint32 ancienneFixes = FixedRows();
    const qint32 ancien = RowCount();
    FGeometrie.SetRowCount(valeur);
    if (ancienneFixes != FixedRows()) Reinitialiser();
    ApresChangementNombres(ColCount(), ancien);
    NombreLignesChange();
}

void TZeBCustomAbstractList::ApresChangementFixes() {
    Reinitialiser();
    MettreClientAJour();
}

void TZeBCustomAbstractList::SetFixedCols(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetFixedCols(valeur); }, &TZeBCustomAbstractList::ApresChangementFixes);
}

void TZeBCustomAbstractList::SetRightFixedCols(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetRightFixedCols(valeur); },
                     &TZeBCustomAbstractList::ApresChangementFixes);
}

void TZeBCustomAbstractList::SetFixedRows(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetFixedRows(valeur); }, &TZeBCustomAbstractList::ApresChangementFixes);
}

void TZeBCustomAbstractList::SetDefaultColWidth(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetDefaultColWidth(valeur); },
                     &TZeBCustomAbstractList::LargeursColonnesChangees);
}

void TZeBCustomAbstractList::SetDefaultRowHeight(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetDefaultRowHeight(valeur); },
                     &TZeBCustomAbstractList::HauteursLignesChangees);
}

void TZeBCustomAbstractList::SetDefaultMinColWidth(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetDefaultMinColWidth(valeur); },
                     &TZeBCustomAbstractList::LargeursColonnesChangees);
}

void TZeBCustomAbstractList::SetColWidths(qint32 colonne, qint32 largeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetColWidth(colonne, largeur); },
                     &TZeBCustomAbstractList::LargeursColonnesChangees);
}

void TZeBCustomAbstractList::SetRowHeights(qint32 ligne, qint32 hauteur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetRowHeight(ligne, hauteur); },
                     &TZeBCustomAbstractList::HauteursLignesChangees);
}

void TZeBCustomAbstractList::SetListLineWidth(qint32 valeur) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetListLineWidth(valeur); }, &TZeBCustomAbstractList::MettreClientAJour);
}

void TZeBCustomAbstractList::SetOptions(TListOptions options) {
    ChangerGeometrie([&](TGeometrieGrille& g) { g.SetOptions(options); }, &TZeBCustomAbstractList::MettreClientAJour);
}

void TZeBCustomAbstractList::MettreOption(TListOptions retirer, TListOptions ajouter) {
    SetOptions((Options() & ~retirer) | ajouter);
}

void TZeBCustomAbstractList::SetZeBOptions(TZeBOptions options) {
    // SansSelection wins over AvecMultiSelec.
    if (options & SansSelection) options &= ~AvecMultiSelec;
    FZeBOptions = options;
    // Creation happens on row FixedRows() − 1 (RequeteCreation), which exists only with at least
    // one fixed row.
    if ((options & AvecCreation) && FixedRows() == 0) SetFixedRows(1);
    update();
}

void TZeBCustomAbstractList::SetBorderStyle(TBorderStyle style) {
    FBorderStyle = style;
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetScrollBars(TScrollStyle barres) {
    FScrollBars = barres;
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetCouleursPanneau(bool valeur) {
    FCouleursPanneau = valeur;
    FGeometrie.SetCouleursPanneau(valeur);
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetLibellesCreation(const QString& court, const QString& long_) {
    FLibelleCreationCourt = court;
    FLibelleCreationLong = long_;
    update();
}

// ---- Selection -----------------------------------------------------------

void TZeBCustomAbstractList::SignalerSelection() {
    if (SurSelection) SurSelection(this);
    if (SurAfficherInfos) SurAfficherInfos(this);
}

void TZeBCustomAbstractList::SelectionnerLigne(TListCoord cellule) {
    // Fixed rows, rows past the end and rows the owner refuses are never selected.
    if (cellule.Y < FixedRows() || cellule.Y >= RowCount() || !RequeteSelection(cellule)) return;
    TypeEnsembleCardinal ensemble;
    // With one fixed row, grid row 3 is data row 3 (3 − 1 + 1).
    ensemble.Ajouter(quint32(cellule.Y - FixedRows() + 1));
    ChangerSelection(ensemble);
    SignalerSelection();
}

void TZeBCustomAbstractList::ChangerSelection(const TypeEnsembleCardinal& ensemble) {
    FSelection = ensemble;
    FSelection.RendreUnique();
    update();
}

quint32 TZeBCustomAbstractList::LigneSelectionnee(qint32 n) const {
    // n is 1-based; out of range gives 0, which is never a data-row number.
    return n < 1 || n > FSelection.Count() ? 0 : FSelection.GetItem(n - 1);
}

void TZeBCustomAbstractList::AjouterLigneSelection(quint32 numero) {
    FSelection.Ajouter(numero);
    update();
}

void TZeBCustomAbstractList::RendreSelectionVisible() {
    if (FSelection.Count() == 0) return;
    // If any selected row already lies between the top row and the last fully shown row, nothing
    // scrolls; otherwise the first selected row is brought into view.
    const qint32 haut = LigneHaut(), bas = FGeometrie.DerniereLigneComplete();
    for (qint32 i = 0; i < FSelection.Count(); ++i) {
        const qint64 ligne = qint64(FSelection.GetItem(i)) + FixedRows() - 1;
        if (ligne >= haut && ligne <= bas) return;
    }
    const qint64 premiere = qint64(FSelection.GetItem(0)) + FixedRows() - 1;
    // The selection may name rows past the end; those are not scrolled to.
    if (premiere < RowCount()) RendreVisible({ColonneGauche(), qint32(premiere)});
}

void TZeBCustomAbstractList::SetNombreLignes(qint32 nombreDonnees, qint32 mode, qint32 ligne) {
    // The sum is taken in 64 bits, so a huge count plus the fixed rows cannot overflow before
    // being capped at kNombreMaxLignesColonnes + 1 rows.
    SetRowCount(qint32(std::min<qint64>(qint64(nombreDonnees) + FixedRows(), kNombreMaxLignesColonnes + 1ll)));
    // Rows gone are no longer selected: the count shown and the rows acted
    // on stay those highlighted.
    qint32 premiereDisparue = 0;
    const qint32 restantes = std::max(RowCount() - FixedRows(), 0);
    // With 10 data rows left, the search starts at number 11; every selected number from the index
    // found onwards is dropped.
    FSelection.Chercher(quint32(restantes) + 1, premiereDisparue);
    if (premiereDisparue < FSelection.Count()) {
        FSelection.SupprimerPlage(premiereDisparue, FSelection.Count() - premiereDisparue);
        update();
    }
    // ligne is a 1-based data row: ligne 1 with one fixed row puts grid row 1 at the top; 0 leaves
    // the top row as it is.
    if (ligne > 0) SetLigneHaut(ligne + FixedRows() - 1);
    // Only mode 2 scrolls to the selection.
    if (mode == 2) RendreSelectionVisible();
}

// ---- Navigation ----------------------------------------------------------

void TZeBCustomAbstractList::DefinirCelluleCourante(qint32 colonne, qint32 ligne, bool deplacerAncre) {
    // Out-of-range coordinates throw instead of being clamped.
    if (colonne < 0 || colonne >= ColCount() || ligne < 0 || ligne >= RowCount())
        throw EInvalidListOperation(TexteIndiceHorsLimites());
    // A subclass can veto the move through SelectionnerCellule, leaving everything unchanged.
    if (!SelectionnerCellule(colonne, ligne)) return;
    InvaliderCellule(FCourante.X, FCourante.Y);
    FCourante = {colonne, ligne};
    // The anchor follows the current cell unless range selection is on and the caller keeps it.
    if (deplacerAncre || !(Options() & goRangeSelect)) FAncre = FCourante;
    InvaliderCellule(colonne, ligne);
}

void TZeBCustomAbstractList::RendreVisible(TListCoord cellule) {
    const TListCoord coin = FGeometrie.CoinPourMontrer(cellule);
    DeplacerCoinHautGauche(coin.X, coin.Y);
}

void TZeBCustomAbstractList::DeplacerCoinHautGauche(qint32 colonne, qint32 ligne) {
    // Whatever corner is asked for is bounded by the geometry before it is applied.
    AppliquerCoin(FGeometrie.CoinBorne({colonne, ligne}));
}

void TZeBCustomAbstractList::AppliquerCoin(TListCoord coin) {
    const TListCoord ancien{ColonneGauche(), LigneHaut()};
    if (coin == ancien) return;
    AvantChangementCoinHautGauche(ancien, coin);
    // The vertical pixel offset is read before the corner changes, so the distance moved can be
    // taken afterwards.
    const qint64 dy = FGeometrie.DecalageVerticalPixels();
    FGeometrie.SetColonneGauche(coin.X);
    FGeometrie.SetLigneHaut(coin.Y);
    MettreBarresAJour();
    // Only the rows moved: the data rows' pixels are moved and the part
    // exposed repainted, when the distance is smaller than the area.
    const TDispositionAxe dl = FGeometrie.DispositionLignes();
    const qint64 distance = FGeometrie.DecalageVerticalPixels() - dy;
    const QRect donnees(ClientOrigine().x(), ClientOrigine().y() + int(dl.Frontiere), FGeometrie.LargeurClient(),
                        FGeometrie.HauteurClient() - int(dl.Frontiere));
    // Pixels are blitted only when the column is unchanged, the two scroll bars are the only
    // children, the move is shorter than the data area, and no cell is blanked. With 20-pixel
    // rows, moving 3 rows down gives distance 60 and scroll(0, −60).
    if (coin.X == ancien.X && children().size() <= 2 && std::abs(distance) < donnees.height() && FCelluleBlanche.X < 0)
        scroll(0, int(-distance), donnees);
    else
        update();
    CoinHautGaucheChange();
}

void TZeBCustomAbstractList::Reinitialiser() {
    FGeometrie.ReinitialiserCoin();
    // Current cell and anchor go to the first non-fixed cell, and the typed search text is
    // cleared.
    FCourante = FAncre = {FixedCols(), FixedRows()};
    FTexteRecherche.clear();
}

void TZeBCustomAbstractList::Rafraichir() {
    // The ghost stays open during a drag and while the title ghost is shown.
    if (!FGlissementEnCours && !FFantomeTitreOuvert) FermerFantome();
    update();
}

void TZeBCustomAbstractList::InvaliderCellule(qint32 colonne, qint32 ligne) {
    const QRect r = RectangleCellule(colonne, ligne);
    // An empty rectangle means the cell is not on screen, so nothing is repainted.
    if (!r.isEmpty()) update(r);
}

void TZeBCustomAbstractList::InvaliderLigne(qint32 ligne) {
    // The row's top and height come from its leftmost visible data cell; the repaint then spans
    // the whole client width. A fixed row that yields no rectangle repaints everything.
    const QRect r = RectangleCellule(std::max(ColonneGauche(), FixedCols()), ligne);
    if (!r.isEmpty()) update(QRect(ClientOrigine().x(), r.top(), FGeometrie.LargeurClient(), r.height()));
    else if (ligne < FixedRows()) update();
}

void TZeBCustomAbstractList::InvaliderRectangle(const QRect& cellules) {
    // Only the rows of the rectangle matter: each one is repainted across its whole width.
    for (qint32 ligne = cellules.top(); ligne <= cellules.bottom(); ++ligne) InvaliderLigne(ligne);
}

void TZeBCustomAbstractList::ModifierLignesColonnes(qint32 position, qint32 nombre, bool lignes) {
    const qint32 ancienColCount = ColCount(), ancienRowCount = RowCount();
    FGeometrie.ModifierLignesColonnes(position, nombre, lignes);
    TailleChangee(ancienColCount, ancienRowCount);
    qint32& courante = lignes ? FCourante.Y : FCourante.X;
    // Inserting 2 at position 3 moves current index 5 to 7; removing 2 (nombre −2) at 3 moves 4 to
    // max(2, 3) = 3.
    if (courante >= position) courante = std::max(courante + nombre, position);
    ApresChangementNombres(ancienColCount, ancienRowCount);
}

// ---- The virtual operations' core behaviour -----------------------------

bool TZeBCustomAbstractList::AvecEdition() { return FZeBOptions & (AvecCreation | AvecModification); }
bool TZeBCustomAbstractList::DeclencherCreation() { return SurCreation ? SurCreation(this) : false; }
void TZeBCustomAbstractList::DeclencherModification() {
    if (SurModification) SurModification(this);
}
void TZeBCustomAbstractList::DeclencherSuppression() {
    if (SurSuppression) SurSuppression(this);
}
void TZeBCustomAbstractList::DeclencherDeplacement(Qt::MouseButton bouton, Qt::KeyboardModifiers etat, int x, int y) {
    if (SurDeplacement) SurDeplacement(this, bouton, etat, x, y);
}

namespace {

bool DemanderProprietaire(const TZeBCustomAbstractList::TRequeteEvent& question, QWidget* liste, TListCoord cellule) {
    // With no callback the answer is yes.
    return question ? question(liste, cellule) : true;
}

}  // namespace

bool TZeBCustomAbstractList::RequeteSuppression(TListCoord cellule) {
    // Fixed cells can never be deleted or moved, whatever the owner says.
    if (!(FZeBOptions & AvecSuppression) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteSuppression, this, cellule);
}

bool TZeBCustomAbstractList::RequeteDeplacement(TListCoord cellule) {
    if (!(FZeBOptions & AvecDeplacement) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteDeplacement, this, cellule);
}

bool TZeBCustomAbstractList::RequeteSelection(TListCoord cellule) {
    // A selection request during an input ends that input and refuses this selection.
    if (FSaisieEnCours) {
        TerminerSaisieEnCours(false);
        return false;
    }
    if ((FZeBOptions & SansSelection) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteSelection, this, cellule);
}

bool TZeBCustomAbstractList::RequeteCreation(TListCoord cellule) {
    // Creation is offered only on the last fixed row.
    if (!(FZeBOptions & AvecCreation) || cellule.Y != FixedRows() - 1) return false;
    return DemanderProprietaire(SurRequeteCreation, this, cellule);
}

bool TZeBCustomAbstractList::RequeteModification(TListCoord cellule) {
    // Unlike the other requests, modification does not exclude fixed cells.
    if (!(FZeBOptions & AvecModification)) return false;
    return DemanderProprietaire(SurRequeteModification, this, cellule);
}

// The hooks below accept or do nothing by default.
void TZeBCustomAbstractList::AvantChangementCoinHautGauche(TListCoord, TListCoord) {}
bool TZeBCustomAbstractList::AccepterToucheEdition(int) { return true; }
bool TZeBCustomAbstractList::AccepterTouche(int, Qt::KeyboardModifiers) { return true; }
bool TZeBCustomAbstractList::AutoriserEdition() { return true; }
qint32 TZeBCustomAbstractList::ValeurEdition() { return 0; }
void TZeBCustomAbstractList::LigneDeplacee(qint32, qint32) {}
bool TZeBCustomAbstractList::SelectionnerCellule(qint32, qint32) { return true; }
void TZeBCustomAbstractList::TailleChangee(qint32, qint32) {}
void TZeBCustomAbstractList::CoinHautGaucheChange() {}

void TZeBCustomAbstractList::DefilementAutomatique(quint32 directions) {
    TListCoord ancre = FAncre;
    // Bit 1 moves the anchor left, 2 right, 4 up and 8 down. Directions 5 moves it one column left
    // and one row up, never into fixed cells or past the last cell.
    if (directions & 1) ancre.X = std::max(ancre.X - 1, FixedCols());
    if (directions & 2) ancre.X = std::min(ancre.X + 1, ColCount() - 1);
    if (directions & 4) ancre.Y = std::max(ancre.Y - 1, FixedRows());
    if (directions & 8) ancre.Y = std::min(ancre.Y + 1, RowCount() - 1);
    FAncre = ancre;
    update();
}

void TZeBCustomAbstractList::LargeursColonnesChangees() {
    MettreClientAJour();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TZeBCustomAbstractList::HauteursLignesChangees() {
    MettreClientAJour();
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

void TZeBCustomAbstractList::BlanchirCellule(TListCoord cellule) {
    FCelluleBlanche = cellule;
    // repaint draws at once. While FCelluleBlanche.X is not negative, AppliquerCoin repaints
    // instead of blitting.
    repaint();
}
