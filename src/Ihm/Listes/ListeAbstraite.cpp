/*
 * This is the list widget's core. It owns the geometry (FGeometrie), which turns counts, sizes,
 * fixed rows and columns and the top-left corner into zones and pixel positions, and it keeps two
 * scroll bars, the current cell, the anchor and a set of selected data rows in step with that
 * geometry. Setters change the geometry and then run a follow-up such as MettreClientAJour, which
 * sizes the client area from the widget and shows a bar only where scrolling is possible. Painting
 * draws each zone's lines, then each damaged cell with default colours followed by the virtual
 * DessinerCelluleListe, then fills the empty remainder. Scrolling goes through
 * DeplacerCoinHautGauche, which bounds the corner and fires the before and after notifications.
 */
#include "Ihm/Listes/ListeAbstraite.h"

#include "Ihm/Activation/Frame.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/TexteCellule.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The width in pixels of each side of the bsSingle frame: ClientOrigine shifts by it and
// MettreClientAJour subtracts twice it.
constexpr int kBordure = 2;

// The walk starts at the parent, so the control itself is never returned. It yields the first
// ancestor that is a window or a THvCustomFrame, or null when there is none or controle is null.
QWidget* ChercherFicheProprietaire(QWidget* controle) {
    for (QWidget* w = controle ? controle->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->isWindow() || dynamic_cast<THvCustomFrame*>(w)) return w;
    return nullptr;
}

}  // namespace

TZeBCustomAbstractList::TZeBCustomAbstractList(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : QWidget(parent), FMinuteurs(minuteurs), FHorloge(&minuteurs.Horloge()) {
    // paintEvent fills the whole widget rectangle first, which is why the widget can be declared
    // opaque.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FBarreH = new QScrollBar(Qt::Horizontal, this);
    FBarreV = new QScrollBar(Qt::Vertical, this);
    // The bars take no focus, so keys stay with the list. Each bar's actions, and the release of
    // its thumb, are sent to ActionBarre, with -1 standing for the release.
    for (QScrollBar* barre : {FBarreH, FBarreV}) {
        const bool verticale = barre == FBarreV;
        // The range stays empty until MettreBarresAJour sets it from the geometry.
        barre->setRange(0, 0);
        barre->setFocusPolicy(Qt::NoFocus);
        barre->hide();
        QObject::connect(barre, &QScrollBar::actionTriggered, this,
                         [this, verticale](int action) { SansException([&] { ActionBarre(verticale, action); }); });
        QObject::connect(barre, &QScrollBar::sliderReleased, this, [this, verticale] {
            SansException([&] { ActionBarre(verticale, -1); });
        });
    }
    // The owner is looked up once, from the parent the list has at construction.
    FFicheProprietaire = ChercherFicheProprietaire(this);
    FInstantDerniereTouche = FHorloge->Monotone();
    // The corner and current cell are reset before the first sizing, so the bars start from the
    // first scrolled cell.
    Reinitialiser();
    MettreClientAJour();
}

TZeBCustomAbstractList::~TZeBCustomAbstractList() {
    // The timer is released first, then any running input is ended, and the ghost is closed last.
    FMinuteurGlissement.reset();
    // An input running in this list ends before the list goes: its loop
    // must not come back to a list that is gone.
    if (FSaisieEnCours) TerminerSaisieEnCours(true);
    FermerFantome();
}

// ---- Counts, sizes, options ----------------------------------------------

void TZeBCustomAbstractList::ApresChangementNombres(qint32 ancienColCount, qint32 ancienRowCount) {
    // TailleChangee runs only when a count actually differs.
    if (ancienColCount != ColCount() || ancienRowCount != RowCount()) TailleChangee(ancienColCount, ancienRowCount);
    // Current cell and anchor are clamped into the new grid; for example, when the columns drop
    // from 10 to 4 a current X of 7 becomes 3. The column bound uses max(…, 0), so with no columns
    // X becomes 0.
    FCourante = {std::clamp(FCourante.X, 0, std::max(ColCount() - 1, 0)), std::clamp(FCourante.Y, 0, RowCount() - 1)};
    FAncre = {std::clamp(FAncre.X, 0, std::max(ColCount() - 1, 0)), std::clamp(FAncre.Y, 0, RowCount() - 1)};
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetColCount(qint32 valeur) {
    const qint32 ancienneFixes = FixedCols();
    const qint32 ancien = ColCount();
    FGeometrie.SetColCount(valeur);
    // Setting the count can change the fixed count in the geometry; when it does, the corner,
    // current cell and search text are reset.
    if (ancienneFixes != FixedCols()) Reinitialiser();
    ApresChangementNombres(ancien, RowCount());
}

void TZeBCustomAbstractList::SetRowCount(qint32 valeur) {
    const qint32 ancienneFixes = FixedRows();
    const qint32 ancien = RowCount();
    FGeometrie.SetRowCount(valeur);
    if (ancienneFixes != FixedRows()) Reinitialiser();
    ApresChangementNombres(ColCount(), ancien);
    // This fires after clamping and repainting are scheduled, so handlers see the adjusted current
    // cell.
    NombreLignesChange();
}

void TZeBCustomAbstractList::ApresChangementFixes() {
    // A change to the fixed counts always resets the corner, the current cell and the search text
    // before resizing.
    Reinitialiser();
    MettreClientAJour();
}

void TZeBCustomAbstractList::SetFixedCols(qint32 valeur) {
    // Each setter hands ChangerGeometrie the change and the member to run after it: fixed counts
    // reset, sizes fire their changed event, and options just resize.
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
    // Removal happens before addition, so a flag that is in both sets ends up set.
    SetOptions((Options() & ~retirer) | ajouter);
}

void TZeBCustomAbstractList::SetZeBOptions(TZeBOptions options) {
    // SansSelection wins, so it clears AvecMultiSelec.
    if (options & SansSelection) options &= ~AvecMultiSelec;
    FZeBOptions = options;
    // The creation row is the last fixed row (see RequeteCreation), so turning on creation with no
    // fixed row adds one.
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
    // The panel-colours flag is stored both here, for painting, and in the geometry.
    FGeometrie.SetCouleursPanneau(valeur);
    MettreClientAJour();
    update();
}

void TZeBCustomAbstractList::SetLibellesCreation(const QString& court, const QString& long_) {
    FLibelleCreationCourt = court;
    FLibelleCreationLong = long_;
    update();
}

// ---- Client area and bars ------------------------------------------------

QPoint TZeBCustomAbstractList::ClientOrigine() const {
    return FBorderStyle == bsSingle ? QPoint(kBordure, kBordure) : QPoint(0, 0);
}

QRect TZeBCustomAbstractList::ClientRect() const {
    // The size comes from the geometry, which MettreClientAJour sets without the border and the
    // visible bars.
    return QRect(ClientOrigine(), QSize(FGeometrie.LargeurClient(), FGeometrie.HauteurClient()));
}

QRect TZeBCustomAbstractList::RectangleCellule(qint32 colonne, qint32 ligne) const {
    const QRect r = CellRect(colonne, ligne);
    // An empty rectangle means the cell has no visible rectangle; it is passed through
    // untranslated.
    return r.isEmpty() ? r : r.translated(ClientOrigine());
}

void TZeBCustomAbstractList::resizeEvent(QResizeEvent*) {
    SansException([&] { MettreClientAJour(); });
}

void TZeBCustomAbstractList::MettreClientAJour() {
    // Re-entrant calls made while the bars are being updated return at once.
    if (FMiseAJourBarres) return;
    FMiseAJourBarres = true;
    const int bord = FBorderStyle == bsSingle ? 2 * kBordure : 0;
    const int epaisseur = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontale = false, verticale = false;
    // Twice: a bar shown by the first pass narrows the client area, which
    // may call for the other bar.
    for (int passe = 0; passe < 2; ++passe) {
        // Example: a 200×100 widget with bsSingle and a 16-pixel bar gives a 196×96 client; if the
        // rows overflow, the vertical bar appears and the second pass checks whether 180 pixels of
        // width now need the horizontal bar.
        FGeometrie.SetClient(std::max(width() - bord - (verticale ? epaisseur : 0), 0),
                             std::max(height() - bord - (horizontale ? epaisseur : 0), 0));
        const bool h = (FScrollBars == ssHorizontal || FScrollBars == ssBoth) && FGeometrie.DefilementHorizontalPossible();
        const bool v = (FScrollBars == ssVertical || FScrollBars == ssBoth) && FGeometrie.DefilementVerticalPossible();
        // Stable bar choices end the loop early.
        if (h == horizontale && v == verticale) break;
        horizontale = h, verticale = v;
        FGeometrie.SetClient(std::max(width() - bord - (verticale ? epaisseur : 0), 0),
                             std::max(height() - bord - (horizontale ? epaisseur : 0), 0));
    }
    // Re-applies the current corner and row to the geometry after the client size has changed.
    FGeometrie.SetColonneGauche(FGeometrie.ColonneGauche());
    FGeometrie.SetLigneHaut(FGeometrie.LigneHaut());
    const QPoint o = ClientOrigine();
    // The bars sit just right of and just below the client area, in widget coordinates that
    // include the frame offset.
    FBarreV->setGeometry(o.x() + FGeometrie.LargeurClient(), o.y(), epaisseur, FGeometrie.HauteurClient());
    FBarreH->setGeometry(o.x(), o.y() + FGeometrie.HauteurClient(), FGeometrie.LargeurClient(), epaisseur);
    FBarreV->setVisible(verticale);
    FBarreH->setVisible(horizontale);
    MettreBarresAJour();
    FMiseAJourBarres = false;
}

void TZeBCustomAbstractList::MettreBarresAJour() {
    // The blockers keep these programmatic changes from emitting signals.
    const QSignalBlocker bh(FBarreH), bv(FBarreV);
    FBarreH->setRange(0, FGeometrie.DefilementHorizontalPossible() ? TGeometrieGrille::kPositionsBarre : 0);
    FBarreV->setRange(0, FGeometrie.DefilementVerticalPossible() ? TGeometrieGrille::kPositionsBarre : 0);
    // A thumb the user is dragging is left alone, so it does not jump under the mouse.
    if (!FBarreH->isSliderDown()) FBarreH->setValue(FGeometrie.PositionBarreHorizontale());
    if (!FBarreV->isSliderDown()) FBarreV->setValue(FGeometrie.PositionBarreVerticale());
}

void TZeBCustomAbstractList::ActionBarre(bool verticale, int action) {
    QScrollBar* barre = verticale ? FBarreV : FBarreH;
    // While an input runs, the thumb is put back and nothing scrolls.
    if (FSaisieEnCours) {
        barre->setSliderPosition(verticale ? FGeometrie.PositionBarreVerticale() : FGeometrie.PositionBarreHorizontale());
        return;
    }
    const qint32 actuel = verticale ? LigneHaut() : ColonneGauche();
    // A page is at least one row or column. Example: top row 10 with 8 visible rows and page-down
    // gives target 18, which DeplacerCoinHautGauche then bounds.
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
            // Without goThumbTracking, dragging does not scroll; only the release does.
            if (!(Options() & goThumbTracking)) return;
            suivreCurseur = true;
            [[fallthrough]];
        case -1:  // the thumb released
            cible = verticale ? FGeometrie.LigneDePosition(barre->sliderPosition())
                              : FGeometrie.ColonneDePosition(barre->sliderPosition());
            break;
        default: return;
    }
    if (verticale)
        DeplacerCoinHautGauche(ColonneGauche(), cible);
    else
        DeplacerCoinHautGauche(cible, LigneHaut());
    // After a scroll the thumb is snapped to the bounded corner's position, except while tracking,
    // where it stays under the mouse.
    if (!suivreCurseur)
        barre->setSliderPosition(verticale ? FGeometrie.PositionBarreVerticale() : FGeometrie.PositionBarreHorizontale());
    update();
}

// ---- Painting ------------------------------------------------------------

// Ends the owner's walk of a zone on every path: a cursor saved is
// restored even when a cell's drawing raised.
class TZeBCustomAbstractList::TGardeMarche {
public:
    explicit TGardeMarche(TZeBCustomAbstractList& liste) : FListe(liste) {}
    // Runs the restore only if Terminer was not reached; SansException keeps a failing restore
    // from raising out of a destructor.
    ~TGardeMarche() {
        if (FSauve && FListe.SurRestaurerPointeurs) SansException([&] { FListe.SurRestaurerPointeurs(&FListe); });
    }
    // The first data row saves the owner's cursor and positions it on that row; each later row
    // advances it.
    void Ligne(qint32 colonne, qint32 ligne) {
        if (!FSauve) {
            FSauve = true;
            if (FListe.SurSauverPointeurs) FListe.SurSauverPointeurs(&FListe);
            if (FListe.SurAccederAuPremier) FListe.SurAccederAuPremier(&FListe, {colonne, ligne});
        } else if (FListe.SurAvancer) {
            FListe.SurAvancer(&FListe, {colonne, ligne});
        }
    }
    // The normal end: the restore may raise to the handler like any event.
    void Terminer() {
        if (!FSauve) return;
        FSauve = false;
        if (FListe.SurRestaurerPointeurs) FListe.SurRestaurerPointeurs(&FListe);
    }

private:
    TZeBCustomAbstractList& FListe;
    bool FSauve = false;
};

void TZeBCustomAbstractList::paintEvent(QPaintEvent* evenement) {
    QPainter painter(this);
    // Filling the whole widget first is what lets the opaque-paint attribute hold.
    painter.fillRect(rect(), CouleurQt(CouleurZoneVide()));
    // The frame is two pixels deep, an outer and an inner outline, drawn in 3D colours when FCtl3D
    // is set and in the frame colour otherwise.
    if (FBorderStyle == bsSingle) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(CouleurQt(FCtl3D ? clBtnShadow : clWindowFrame));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(CouleurQt(FCtl3D ? clBtnHighlight : clWindowFrame));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(CouleurQt(FCtl3D ? cl3DDkShadow : clWindowFrame));
        painter.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        painter.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
        painter.setPen(CouleurQt(FCtl3D ? cl3DLight : clWindowFrame));
        painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    }
    const QRect client = ClientRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    // The damaged rectangle is moved into client coordinates and cut to the client, matching the
    // clip and translation above.
    const QRect zone = evenement->rect().translated(-client.topLeft()).intersected(QRect(QPoint(), client.size()));
    SansException([&] { Peindre(painter, zone); });
}

void TZeBCustomAbstractList::Peindre(QPainter& painter, const QRect& zoneClient) {
    if (SurAfficherInfos) SurAfficherInfos(this);
    const std::vector<TZoneGrille> zones = FGeometrie.Zones();
    // Lines for all zones are drawn before any cell, so cells painted later cover their own areas.
    for (const TZoneGrille& zone : zones) PeindreTraits(painter, zone);
    TCanevasListe canevas(painter);
    canevas.Police = font();
    FCanevas = &canevas;
    // FCanevas points at this stack canvas only while painting; the guard sets it back to null on
    // every exit, including an exception.
    struct TFinCanevas {
        TCanevasListe*& c;
        ~TFinCanevas() { c = nullptr; }
    } finCanevas{FCanevas};
    for (const TZoneGrille& zone : zones) PeindreZone(canevas, zone, zoneClient);
    qint64 droite = 0, bas = 0;
    // The right and bottom extents come only from zones with columns, or rows; the space beyond
    // them is filled with the empty colour.
    for (const TZoneGrille& zone : zones) {
        if (!zone.Colonnes.empty()) droite = std::max(droite, zone.Droite);
        if (!zone.Lignes.empty()) bas = std::max(bas, zone.Bas);
    }
    const QColor vide = CouleurQt(CouleurZoneVide());
    const int largeur = FGeometrie.LargeurClient(), hauteur = FGeometrie.HauteurClient();
    if (droite < largeur) painter.fillRect(QRect(int(droite), 0, largeur - int(droite), hauteur), vide);
    // The bottom strip stops at droite, because the right strip already covers the rest.
    if (bas < hauteur) painter.fillRect(QRect(0, int(bas), int(std::min<qint64>(droite, largeur)), hauteur - int(bas)), vide);
    // While a creation is in progress the label is not drawn over the creation row.
    if (FCouleursPanneau && (FZeBOptions & AvecCreation) && FEtatInteraction != eiCreation)
        PeindreLibelleCreation(canevas);
    PeindreTraitInteraction(painter);
    // The whitened cell is painted last, over everything else; BlanchirCellule sets it, and a
    // negative X means none.
    if (FCelluleBlanche.X >= 0) {
        const QRect r = CellRect(FCelluleBlanche.X, FCelluleBlanche.Y);
        if (!r.isEmpty()) painter.fillRect(r, QColor(255, 255, 255));
    }
}

void TZeBCustomAbstractList::PeindreTraits(QPainter& painter, const TZoneGrille& zone) {
    const bool fixe = zone.ColonnesFixes || zone.LignesFixes;
    const TListOptions options = Options();
    // Fixed zones use the fixed line options and colour; the other zones use the data ones.
    const bool verticales = options & (fixe ? goFixedVertLine : goVertLine);
    const bool horizontales = options & (fixe ? goFixedHorzLine : goHorzLine);
    if (zone.Colonnes.empty() || zone.Lignes.empty()) return;
    TColor couleur = CouleurLignesFixes();
    // On a 0xC0C0C0 background, data lines are drawn in 0x808080 instead of the data line colour.
    if (!fixe) couleur = CouleurRGB(FColor) == 0xC0C0C0 ? 0x808080 : CouleurLignesDonnees();
    const QColor c = CouleurQt(couleur);
    const qint64 gauche = zone.X.front(), haut = zone.Y.front();
    const int tv = FGeometrie.TraitVertical(), th = FGeometrie.TraitHorizontal();
    if (verticales && tv > 0)
        for (size_t i = 0; i < zone.Colonnes.size(); ++i) {
            // Each line lies on a cell's far edge: x = start + width, tv pixels wide, spanning the
            // zone's height.
            const qint64 x = zone.X[i] + ColWidths(zone.Colonnes[i]);
            painter.fillRect(QRect(int(x), int(haut), tv, int(zone.Bas - haut)), c);
        }
    if (horizontales && th > 0)
        for (size_t i = 0; i < zone.Lignes.size(); ++i) {
            const qint64 y = zone.Y[i] + RowHeights(zone.Lignes[i]);
            painter.fillRect(QRect(int(gauche), int(y), int(zone.Droite - gauche), th), c);
        }
}

void TZeBCustomAbstractList::CouleursCellule(TCanevasListe& canevas, qint32 colonne, qint32 ligne, bool selectionnee,
                                             bool fixe) const {
    const bool creation = EstLigneCreation(ligne);
    canevas.Police = font();
    // Text uses the data colour for any column past the left fixed ones, including the right fixed
    // ones, in data rows and the creation row.
    canevas.CouleurTexte =
        colonne >= FixedCols() && (ligne >= FixedRows() || creation) ? FCouleurPolice : CouleurTexteFixe();
    const bool defilee = colonne >= FixedCols() && colonne < ColCount() - RightFixedCols();
    // The highlight applies only between the left and right fixed columns; selected rows keep
    // their normal colours in the fixed columns.
    if (selectionnee && defilee) {
        canevas.CouleurFond = CouleurSelection();
        canevas.CouleurTexte = clHighlightText;
    } else if (creation) {
        canevas.CouleurFond = FCreateColor;
        canevas.CouleurTexte = CouleurTexteCreation();
    } else {
        canevas.CouleurFond = fixe ? FFixedColor : FColor;
    }
}

void TZeBCustomAbstractList::PeindreZone(TCanevasListe& canevas, const TZoneGrille& zone, const QRect& zoneClient) {
    const bool fixe = zone.ColonnesFixes || zone.LignesFixes;
    const TListZeBDrawState etatZone = fixe ? TListZeBDrawState(gdFixed) : 0u;
    QPainter& painter = canevas.Painter();
    TGardeMarche marche(*this);
    // The owner's walk visits data rows only, once each at the zone's first column, even when none
    // of that row's cells are in the damaged area.
    for (size_t l = 0; l < zone.Lignes.size(); ++l) {
        const qint32 ligne = zone.Lignes[l];
        const bool donnee = ligne >= FixedRows();
        if (donnee) marche.Ligne(zone.PremiereColonne, ligne);
        const bool selectionnee =
            donnee && !(FZeBOptions & SansSelection) && FSelection.Contient(quint32(ligne - FixedRows() + 1));
        for (size_t c = 0; c < zone.Colonnes.size(); ++c) {
            const qint32 colonne = zone.Colonnes[c];
            QRect r(int(zone.X[c]), int(zone.Y[l]), ColWidths(colonne), RowHeights(ligne));
            if (!r.intersects(zoneClient)) continue;
            const TListZeBDrawState etat = etatZone | (selectionnee ? TListZeBDrawState(gdSelected) : 0u);
            painter.save();
            if (FDessinParDefaut) {
                CouleursCellule(canevas, colonne, ligne, selectionnee, fixe);
                canevas.Remplir(r);
            }
            // The canvas colours are saved after the defaults and restored after the owner's
            // drawing, so one cell's changes do not leak into the next.
            const TColor fond = canevas.CouleurFond, texte = canevas.CouleurTexte;
            DessinerCelluleListe(colonne, ligne, etat, r);
            if (FDessinParDefaut && FCtl3D && fixe && !EstLigneCreation(ligne)) {
                // The rectangle is rebuilt because the handler received r by reference and may
                // have changed it.
                const QRect cellule(int(zone.X[c]), int(zone.Y[l]), ColWidths(colonne), RowHeights(ligne));
                painter.setPen(CouleurQt(clBtnHighlight));
                // The highlight draws the left and top edges when fixed vertical lines are on or
                // for the first column; otherwise only the top edge, extended one pixel left to
                // join the previous cell.
                if ((Options() & goFixedVertLine) || c == 0) {
                    painter.drawLine(cellule.topLeft(), cellule.bottomLeft());
                    painter.drawLine(cellule.topLeft(), cellule.topRight());
                } else {
                    painter.drawLine(cellule.topLeft() - QPoint(1, 0), cellule.topRight());
                }
            }
            painter.restore();
            canevas.CouleurFond = fond;
            canevas.CouleurTexte = texte;
        }
    }
    // The normal end lets a failing restore reach the caller's handler, unlike the guard's
    // destructor.
    marche.Terminer();
}

void TZeBCustomAbstractList::PeindreLibelleCreation(TCanevasListe& canevas) {
    const qint32 ligne = FixedRows() - 1;
    // The creation row is the last fixed row; its label starts at the first column when there are
    // left fixed columns, and otherwise at the first scrolled column.
    const QRect rangee = CellRect(std::max(ColonneGauche(), FixedCols()), ligne);
    const QRect premiere = FixedCols() > 0 ? CellRect(0, ligne) : rangee;
    if (premiere.isEmpty()) return;
    const TDispositionAxe dc = FGeometrie.DispositionColonnes();
    // The last column is the last right-fixed column when there is one, and otherwise the last
    // visible column.
    const qint32 derniere = dc.NombreApres > 0 ? dc.PremierApres + dc.NombreApres - 1 : dc.DernierVisible;
    int droite = FGeometrie.LargeurClient() - 1;
    // The label stretches to the client's right edge unless the grid's last column is showing;
    // then it stops at that column's right edge.
    const bool derniereDeLaGrille = derniere == ColCount() - 1;
    if (derniereDeLaGrille) {
        const QRect r = CellRect(derniere, ligne);
        if (!r.isEmpty()) droite = r.right();
    }
    QRect r(0, premiere.top(), droite + 1, premiere.height());
    // Room is kept for the creation image only when the list is scrolled fully left, and on the
    // right for indicators only at the grid's end.
    if (FCreateBitmap != cbNone && ColonneGauche() == 0) r.setLeft(r.left() + LargeurImageCreation(false) + 2);
    if (FCreateBitmap == cbIndicators && derniereDeLaGrille) r.setRight(r.right() - LargeurImageCreation(true) - 2);
    if (FLibelleCreationCourt.isEmpty() && FLibelleCreationLong.isEmpty()) return;
    canevas.Police = font();
    canevas.Police.setBold(true);
    canevas.CouleurTexte = CouleurTexteCreation();
    canevas.CouleurFond = FCreateColor;
    const QString longue = QStringLiteral("< %1 >").arg(FLibelleCreationLong);
    // The long label is used only when "< long >" fits strictly inside the rectangle; otherwise
    // the short one is drawn.
    const bool longueTient =
        !FLibelleCreationLong.isEmpty() && QFontMetrics(canevas.Police).horizontalAdvance(longue) < r.width();
    const QString texte = longueTient ? longue : QStringLiteral("< %1 >").arg(FLibelleCreationCourt);
    DessinerTexteAvecMarges(canevas, r, 3, 2, texte, DT_LEFT);
}

// These defaults mean no creation image width and no hint for any cell.
int TZeBCustomAbstractList::LargeurImageCreation(bool) const { return 0; }
bool TZeBCustomAbstractList::AvecHintCellule(TListCoord) { return false; }
QString TZeBCustomAbstractList::TexteHintCellule(TListCoord) { return {}; }

// The sizing line (dotted, 1 pixel, across the grid) and the move line
// (dotted, 5 pixels, on the side of the target away from the start).
void TZeBCustomAbstractList::PeindreTraitInteraction(QPainter& painter) {
    if (FEtatGrille == egNormal) return;
    const int largeur = FGeometrie.LargeurClient(), hauteur = FGeometrie.HauteurClient();
    QPen stylo(QColor(0, 0, 0));
    stylo.setStyle(Qt::DotLine);
    if (FEtatGrille == egTailleColonne || FEtatGrille == egTailleLigne) {
        stylo.setWidth(1);
        painter.setPen(stylo);
        if (FEtatGrille == egTailleColonne)
            painter.drawLine(FPositionTrait, 0, FPositionTrait, hauteur);
        else
            painter.drawLine(0, FPositionTrait, largeur, FPositionTrait);
        return;
    }
    const bool colonne = FEtatGrille == egDeplacementColonne;
    const qint64 debut = colonne ? FGeometrie.DebutColonne(FPositionTrait) : FGeometrie.DebutLigne(FPositionTrait);
    // A negative start means the target is not visible, and nothing is drawn.
    if (debut < 0) return;
    const int taille = colonne ? ColWidths(FPositionTrait) : RowHeights(FPositionTrait);
    // Example: moving column 2 onto column 5 puts the line at column 5's right edge; moving 5 onto
    // 2 puts it at column 2's left edge.
    const int position = int(FPositionTrait > FIndiceTaille ? debut + taille : debut);
    stylo.setWidth(5);
    painter.setPen(stylo);
    if (colonne)
        painter.drawLine(position, 0, position, hauteur);
    else
        painter.drawLine(0, position, largeur, position);
}

// ---- Selection -----------------------------------------------------------

void TZeBCustomAbstractList::SignalerSelection() {
    // The selection handler runs before the information display.
    if (SurSelection) SurSelection(this);
    if (SurAfficherInfos) SurAfficherInfos(this);
}

void TZeBCustomAbstractList::SelectionnerLigne(TListCoord cellule) {
    // Only data rows inside the count are accepted, and RequeteSelection can still refuse; the new
    // selection replaces the old one with this single row.
    if (cellule.Y < FixedRows() || cellule.Y >= RowCount() || !RequeteSelection(cellule)) return;
    TypeEnsembleCardinal ensemble;
    ensemble.Ajouter(quint32(cellule.Y - FixedRows() + 1));
    ChangerSelection(ensemble);
    SignalerSelection();
}

void TZeBCustomAbstractList::ChangerSelection(const TypeEnsembleCardinal& ensemble) {
    FSelection = ensemble;
    // Duplicates are removed after the new set is copied in.
    FSelection.RendreUnique();
    update();
}

quint32 TZeBCustomAbstractList::LigneSelectionnee(qint32 n) const {
    // n counts from 1; an n of 0 or past the count gives 0.
    return n < 1 || n > FSelection.Count() ? 0 : FSelection.GetItem(n - 1);
}

void TZeBCustomAbstractList::AjouterLigneSelection(quint32 numero) {
    FSelection.Ajouter(numero);
    update();
}

void TZeBCustomAbstractList::RendreSelectionVisible() {
    if (FSelection.Count() == 0) return;
    // Nothing scrolls if any selected row already lies between the top row and the last complete
    // row.
    const qint32 haut = LigneHaut(), bas = FGeometrie.DerniereLigneComplete();
    for (qint32 i = 0; i < FSelection.Count(); ++i) {
        // Computed in 64 bits because a selection number can reach the quint32 range.
        const qint64 ligne = qint64(FSelection.GetItem(i)) + FixedRows() - 1;
        if (ligne >= haut && ligne <= bas) return;
    }
    const qint64 premiere = qint64(FSelection.GetItem(0)) + FixedRows() - 1;
    if (premiere < RowCount()) RendreVisible({ColonneGauche(), qint32(premiere)});
}

void TZeBCustomAbstractList::SetNombreLignes(qint32 nombreDonnees, qint32 mode, qint32 ligne) {
    // Example: 50 data rows with one fixed row gives 51 rows, capped at kNombreMaxLignesColonnes +
    // 1.
    SetRowCount(qint32(std::min<qint64>(qint64(nombreDonnees) + FixedRows(), kNombreMaxLignesColonnes + 1ll)));
    // ligne counts data rows from 1; ligne 10 with one fixed row puts grid row 10 at the top.
    if (ligne > 0) SetLigneHaut(ligne + FixedRows() - 1);
    if (mode == 2) RendreSelectionVisible();
}

// ---- Navigation ----------------------------------------------------------

void TZeBCustomAbstractList::DefinirCelluleCourante(qint32 colonne, qint32 ligne, bool deplacerAncre) {
    // Out-of-range indices throw, and a veto from SelectionnerCellule leaves both the cell and the
    // anchor unchanged.
    if (colonne < 0 || colonne >= ColCount() || ligne < 0 || ligne >= RowCount())
        throw EInvalidListOperation(TexteIndiceHorsLimites());
    if (!SelectionnerCellule(colonne, ligne)) return;
    InvaliderCellule(FCourante.X, FCourante.Y);
    FCourante = {colonne, ligne};
    // The anchor stays in place only in range-select mode when the caller asks to keep it.
    if (deplacerAncre || !(Options() & goRangeSelect)) FAncre = FCourante;
    InvaliderCellule(colonne, ligne);
}

void TZeBCustomAbstractList::RendreVisible(TListCoord cellule) {
    const TListCoord coin = FGeometrie.CoinPourMontrer(cellule);
    DeplacerCoinHautGauche(coin.X, coin.Y);
}

void TZeBCustomAbstractList::DeplacerCoinHautGauche(qint32 colonne, qint32 ligne) {
    // CoinBorne brings the requested corner into the allowed range before it is applied.
    AppliquerCoin(FGeometrie.CoinBorne({colonne, ligne}));
}

void TZeBCustomAbstractList::AppliquerCoin(TListCoord coin) {
    const TListCoord ancien{ColonneGauche(), LigneHaut()};
    // An unchanged corner fires no notification.
    if (coin == ancien) return;
    AvantChangementCoinHautGauche(ancien, coin);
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
    // scroll() also moves child widgets, so a blit happens only when no child exists beyond the
    // two bars, and only when no cell is whitened.
    if (coin.X == ancien.X && children().size() <= 2 && std::abs(distance) < donnees.height() && FCelluleBlanche.X < 0)
        scroll(0, int(-distance), donnees);
    else
        update();
    // The after notification comes last, once the bars and the screen reflect the new corner.
    CoinHautGaucheChange();
}

void TZeBCustomAbstractList::Reinitialiser() {
    FGeometrie.ReinitialiserCoin();
    // Current cell and anchor go to the first non-fixed cell.
    FCourante = FAncre = {FixedCols(), FixedRows()};
    FTexteRecherche.clear();
}

void TZeBCustomAbstractList::Rafraichir() {
    // The ghost stays open during a drag or while the title ghost is showing.
    if (!FGlissementEnCours && !FFantomeTitreOuvert) FermerFantome();
    update();
}

void TZeBCustomAbstractList::InvaliderCellule(qint32 colonne, qint32 ligne) {
    const QRect r = RectangleCellule(colonne, ligne);
    if (!r.isEmpty()) update(r);
}

void TZeBCustomAbstractList::InvaliderLigne(qint32 ligne) {
    const QRect r = RectangleCellule(std::max(ColonneGauche(), FixedCols()), ligne);
    // The row is repainted across the full client width. A fixed row with no visible rectangle
    // repaints the whole widget, while a scrolled-away data row repaints nothing.
    if (!r.isEmpty()) update(QRect(ClientOrigine().x(), r.top(), FGeometrie.LargeurClient(), r.height()));
    else if (ligne < FixedRows()) update();
}

void TZeBCustomAbstractList::InvaliderRectangle(const QRect& cellules) {
    // The rectangle's top and bottom are row indices; every column of those rows is repainted.
    for (qint32 ligne = cellules.top(); ligne <= cellules.bottom(); ++ligne) InvaliderLigne(ligne);
}

void TZeBCustomAbstractList::ModifierLignesColonnes(qint32 position, qint32 nombre, bool lignes) {
    const qint32 ancienColCount = ColCount(), ancienRowCount = RowCount();
    FGeometrie.ModifierLignesColonnes(position, nombre, lignes);
    TailleChangee(ancienColCount, ancienRowCount);
    qint32& courante = lignes ? FCourante.Y : FCourante.X;
    // A current index at or after the position shifts by nombre but never falls below the
    // position: inserting 2 at 5 moves 7 to 9, and nombre -3 at 5 moves 6 to 5.
    if (courante >= position) courante = std::max(courante + nombre, position);
    ApresChangementNombres(ancienColCount, ancienRowCount);
}

// ---- The virtual operations' core behaviour -----------------------------

bool TZeBCustomAbstractList::AvecEdition() { return FZeBOptions & (AvecCreation | AvecModification); }
// With no handler, no creation takes place.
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
    // With no handler, the operation is allowed.
    return question ? question(liste, cellule) : true;
}

}  // namespace

bool TZeBCustomAbstractList::RequeteSuppression(TListCoord cellule) {
    // Deletion is refused without AvecSuppression or on any fixed cell, before the owner is asked.
    if (!(FZeBOptions & AvecSuppression) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteSuppression, this, cellule);
}

bool TZeBCustomAbstractList::RequeteDeplacement(TListCoord cellule) {
    if (!(FZeBOptions & AvecDeplacement) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteDeplacement, this, cellule);
}

bool TZeBCustomAbstractList::RequeteSelection(TListCoord cellule) {
    // A click during an input ends that input and does not select anything.
    if (FSaisieEnCours) {
        TerminerSaisieEnCours(false);
        return false;
    }
    if ((FZeBOptions & SansSelection) || cellule.Y < FixedRows() || cellule.X < FixedCols()) return false;
    return DemanderProprietaire(SurRequeteSelection, this, cellule);
}

bool TZeBCustomAbstractList::RequeteCreation(TListCoord cellule) {
    // Creation is allowed only on the last fixed row.
    if (!(FZeBOptions & AvecCreation) || cellule.Y != FixedRows() - 1) return false;
    return DemanderProprietaire(SurRequeteCreation, this, cellule);
}

bool TZeBCustomAbstractList::RequeteModification(TListCoord cellule) {
    // Unlike the other requests, this one does not exclude fixed cells.
    if (!(FZeBOptions & AvecModification)) return false;
    return DemanderProprietaire(SurRequeteModification, this, cellule);
}

void TZeBCustomAbstractList::AvantChangementCoinHautGauche(TListCoord, TListCoord) {}
bool TZeBCustomAbstractList::AccepterToucheEdition(int) { return true; }
bool TZeBCustomAbstractList::AccepterTouche(int, Qt::KeyboardModifiers) { return true; }
bool TZeBCustomAbstractList::AutoriserEdition() { return true; }
qint32 TZeBCustomAbstractList::ValeurEdition() { return 0; }
void TZeBCustomAbstractList::LigneDeplacee(qint32, qint32) {}
bool TZeBCustomAbstractList::SelectionnerCellule(qint32, qint32) { return true; }
void TZeBCustomAbstractList::TailleChangee(qint32, qint32) {}
void TZeBCustomAbstractList::CoinHautGaucheChange() {}

// Bits 1, 2, 4 and 8 move the anchor one step left, right, up or down. It stays off the fixed area
// and inside the counts; for example, bits 2|8 from (3,4) give (4,5).
void TZeBCustomAbstractList::DefilementAutomatique(quint32 directions) {
    TListCoord ancre = FAncre;
    if (directions & 1) ancre.X = std::max(ancre.X - 1, FixedCols());
    if (directions & 2) ancre.X = std::min(ancre.X + 1, ColCount() - 1);
    if (directions & 4) ancre.Y = std::max(ancre.Y - 1, FixedRows());
    if (directions & 8) ancre.Y = std::min(ancre.Y + 1, RowCount() - 1);
    FAncre = ancre;
    update();
}

void TZeBCustomAbstractList::LargeursColonnesChangees() {
    // The client area is refreshed before the event, so the handler sees the new layout.
    MettreClientAJour();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TZeBCustomAbstractList::HauteursLignesChangees() {
    MettreClientAJour();
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

void TZeBCustomAbstractList::BlanchirCellule(TListCoord cellule) {
    FCelluleBlanche = cellule;
    // repaint() paints at once rather than on the next event-loop pass.
    repaint();
}
