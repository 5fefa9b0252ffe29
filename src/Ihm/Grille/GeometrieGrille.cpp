/*
 * Implements the grid geometry on two TAxeGrille members, one per axis. Each count setter checks
 * the published rules and throws EInvalidListOperation before writing anything, then updates the
 * axis and calls Borner to pull the top-left cell and the single-column offset back into range.
 * Every layout answer recomputes a TDispositionAxe from the current client size and reads it
 * through the axis (Debut, SousPosition), so results follow the latest SetClient with no cached
 * layout. The scroll bar helpers map the top-left cell to 0..32767 steps or to pixel sums, and
 * back.
 */
#include "Ihm/Grille/GeometrieGrille.h"

#include <algorithm>

TGeometrieGrille::TGeometrieGrille() {
    // Columns get a smallest width of 5 before anything else; rows keep the axis minimum of 0.
    FColonnes.SetTailleMin(5);
    // Both axes start with a line width of 1; this recomputes it from the default options, which
    // set both line kinds.
    MettreTraitsAJour();
}

void TGeometrieGrille::VerifierNombre(qint32 valeur) const {
    // Only the upper bound is checked here; callers fix or reject negative values themselves.
    if (valeur > kNombreMaxLignesColonnes) throw EInvalidListOperation(TexteGrilleTropGrande());
}

qint32 TGeometrieGrille::DecalageColonneUniqueMax() const {
    // Any other count gives 0, so Borner clears an offset left over from a single column.
    if (ColCount() != 1) return 0;
    const TDispositionAxe d = FColonnes.Disposer(LargeurUtile());
    // The room is the scrolled area between the fixed strips: a 900-pixel column in 600 pixels of
    // room can move by 300, a narrower one by 0.
    return qint32(std::max<qint64>(ColWidth(0) - (d.FinDefilable - d.Frontiere), 0));
}

void TGeometrieGrille::SetDecalageColonneUnique(qint32 pixels) {
    // With more than one column the maximum is 0, so any offset is forced to 0.
    FColonnes.SetDecalage(std::clamp(pixels, 0, DecalageColonneUniqueMax()));
}

void TGeometrieGrille::SetColCount(qint32 valeur) {
    // A negative count becomes 1, while 0 is kept and clears both fixed counts.
    if (valeur < 0) valeur = 1;
    VerifierNombre(valeur);
    if (valeur == 0) {
        FColonnes.SetFixesAvant(0);
        FColonnes.SetFixesApres(0);
    } else {
        // The fixed counts are trimmed before the count changes so a scrolled column remains: 3
        // left fixed columns and a count of 3 leave 2 fixed.
        if (valeur <= FixedCols()) FColonnes.SetFixesAvant(valeur - 1);
        // This reads the left count just trimmed; when left and right fixed columns would cover
        // the new count, the right ones are dropped entirely.
        if (FixedCols() + RightFixedCols() >= valeur) FColonnes.SetFixesApres(0);
    }
    // The sizes of the columns kept survive; Borner then clamps the top-left cell and the offset
    // to the new count.
    FColonnes.SetNombre(valeur);
    Borner();
}

void TGeometrieGrille::SetRowCount(qint32 valeur) {
    // Rows never go below 1, unlike columns, which may reach 0.
    valeur = std::max(valeur, 1);
    VerifierNombre(valeur);
    // Fixed rows may equal the count, leaving no scrolled row; they are cut only when they exceed
    // it.
    if (FixedRows() > valeur) FLignes.SetFixesAvant(valeur);
    FLignes.SetNombre(valeur);
    Borner();
}

void TGeometrieGrille::SetFixedCols(qint32 valeur) {
    if (valeur < 0) throw EInvalidListOperation(TexteIndiceHorsLimites());
    // At least one scrolled column must remain beside the left and right fixed ones; the sum is
    // taken in 64 bits so a huge value cannot wrap.
    if (qint64(valeur) + RightFixedCols() >= ColCount())
        throw EInvalidListOperation(TexteColonnesFixesTropNombreuses());
    FColonnes.SetFixesAvant(valeur);
    // A new fixed count moves the first scrolled cell, so both axes go back to their first
    // scrolled cell.
    ReinitialiserCoin();
}

void TGeometrieGrille::SetRightFixedCols(qint32 valeur) {
    if (valeur < 0) throw EInvalidListOperation(TexteIndiceHorsLimites());
    if (qint64(FixedCols()) + valeur > ColCount()) throw EInvalidListOperation(TexteColonnesFixesTropNombreuses());
    FColonnes.SetFixesApres(valeur);
    ReinitialiserCoin();
}

void TGeometrieGrille::SetFixedRows(qint32 valeur) {
    if (valeur < 0) throw EInvalidListOperation(TexteIndiceHorsLimites());
    if (valeur > RowCount()) throw EInvalidListOperation(TexteLignesFixesTropNombreuses());
    FLignes.SetFixesAvant(valeur);
    ReinitialiserCoin();
}

void TGeometrieGrille::ModifierLignesColonnes(qint32 position, qint32 nombre, bool lignes) {
    TAxeGrille& axe = lignes ? FLignes : FColonnes;
    // The position may equal the count, which appends at the end.
    if (position < 0 || position > axe.Nombre()) throw EInvalidListOperation(TexteIndiceHorsLimites());
    // For a removal, the position plus the removed count must stay within the axis: removing 3 at
    // position 8 of 10 throws.
    if (nombre < 0 && qint64(position) - nombre > axe.Nombre()) throw EInvalidListOperation(TexteTropDeSuppressions());
    // The new count is capped at the maximum plus one before narrowing, so a sum past 32 bits
    // still reaches VerifierNombre as too large instead of wrapping.
    if (nombre > 0) VerifierNombre(qint32(std::min<qint64>(qint64(axe.Nombre()) + nombre, kNombreMaxLignesColonnes + 1ll)));
    // The individual sizes move with their cells; the fixed counts are not adjusted here.
    axe.Modifier(position, nombre);
    Borner();
}

void TGeometrieGrille::SetColWidth(qint32 colonne, qint32 largeur) {
    if (colonne < 0 || colonne >= ColCount()) throw EInvalidListOperation(TexteIndiceHorsLimites());
    FColonnes.SetTaille(colonne, largeur);
}

void TGeometrieGrille::SetRowHeight(qint32 ligne, qint32 hauteur) {
    if (ligne < 0 || ligne >= RowCount()) throw EInvalidListOperation(TexteIndiceHorsLimites());
    // Negative heights become 0 here; for columns the axis minimum does the raising.
    FLignes.SetTaille(ligne, std::max(hauteur, 0));
}

void TGeometrieGrille::SetListLineWidth(qint32 valeur) {
    // A negative width is read as 0, which removes the lines' room on both axes.
    FLargeurTrait = std::max(valeur, 0);
    MettreTraitsAJour();
}

void TGeometrieGrille::SetOptions(TListOptions options) {
    FOptions = options;
    MettreTraitsAJour();
}

void TGeometrieGrille::MettreTraitsAJour() {
    // Each axis carries the line width only while one of its two line options is set: with
    // goVertLine alone, columns step by size plus width and rows by size alone.
    FColonnes.SetTrait(FOptions & (goFixedVertLine | goVertLine) ? FLargeurTrait : 0);
    FLignes.SetTrait(FOptions & (goFixedHorzLine | goHorzLine) ? FLargeurTrait : 0);
}

TListCoord TGeometrieGrille::DernierCoin() const {
    // DernierPremier is the top-left cell that shows the last scrolled one, computed fresh from
    // the current client size.
    return {DispositionColonnes().DernierPremier, DispositionLignes().DernierPremier};
}

TListCoord TGeometrieGrille::CoinBorne(TListCoord coin) const {
    const TListCoord dernier = DernierCoin();
    // The upper bound is lifted to the first scrolled cell when the last top-left cell lies before
    // it, so std::clamp never gets a reversed range.
    return {std::clamp(coin.X, FColonnes.PremierDefilable(), std::max(dernier.X, FColonnes.PremierDefilable())),
            std::clamp(coin.Y, FLignes.PremierDefilable(), std::max(dernier.Y, FLignes.PremierDefilable()))};
}

namespace {

// The first cell along the axis that shows cell i whole.
qint32 PremierPourMontrer(const TAxeGrille& axe, const TDispositionAxe& d, qint32 i) {
    // A fixed or out-of-range cell leaves the axis where it is.
    if (i < axe.PremierDefilable() || i > axe.DernierDefilable()) return axe.Premier();
    // A cell before the top-left one becomes the new top-left.
    if (i < axe.Premier()) return i;
    // A cell already shown whole needs no scrolling.
    if (i <= d.DernierComplet) return axe.Premier();
    // Otherwise walk back from the cell while the total still fits the scrolled area: sizes of 24
    // with 1-pixel lines in 100 pixels sum to 24, 49, 74, 99, and 124 fails, so the cell and three
    // before it are shown.
    const qint64 place = d.FinDefilable - d.Frontiere;
    qint64 somme = axe.Taille(i);
    qint32 premier = i;
    while (premier > axe.PremierDefilable() && somme + axe.Pas(premier - 1) <= place) somme += axe.Pas(--premier);
    return premier;
}

}  // namespace

TListCoord TGeometrieGrille::CoinPourMontrer(TListCoord cellule) const {
    // Each axis is solved on its own, then clamped as the setters would.
    return CoinBorne({PremierPourMontrer(FColonnes, DispositionColonnes(), cellule.X),
                      PremierPourMontrer(FLignes, DispositionLignes(), cellule.Y)});
}

// Only X of the clamped pair is kept; the current row just completes the pair.
void TGeometrieGrille::SetColonneGauche(qint32 colonne) { FColonnes.SetPremier(CoinBorne({colonne, LigneHaut()}).X); }
void TGeometrieGrille::SetLigneHaut(qint32 ligne) { FLignes.SetPremier(CoinBorne({ColonneGauche(), ligne}).Y); }

void TGeometrieGrille::ReinitialiserCoin() {
    FColonnes.SetPremier(FColonnes.PremierDefilable());
    FLignes.SetPremier(FLignes.PremierDefilable());
}

void TGeometrieGrille::Borner() {
    // Called after each count change: the single-column offset is cut to the new maximum, which is
    // 0 unless one column remains.
    FColonnes.SetDecalage(std::clamp<qint64>(FColonnes.Decalage(), 0, DecalageColonneUniqueMax()));
    // The top-left cell is clamped against the new last top-left cell on both axes.
    const TListCoord coin = CoinBorne({ColonneGauche(), LigneHaut()});
    FColonnes.SetPremier(coin.X);
    FLignes.SetPremier(coin.Y);
}

QRect TGeometrieGrille::CellRect(qint32 colonne, qint32 ligne) const {
    const qint64 x = FColonnes.Debut(DispositionColonnes(), colonne);
    const qint64 y = FLignes.Debut(DispositionLignes(), ligne);
    // A cell hidden along either axis gives an empty QRect.
    if (x == kNonAffichee || y == kNonAffichee) return {};
    // The start is narrowed to int; the size excludes the grid line after the cell.
    return QRect(int(x), int(y), ColWidth(colonne), RowHeight(ligne));
}

TListCoord TGeometrieGrille::CelluleSousPoint(qint32 x, qint32 y) const {
    const qint32 colonne = FColonnes.SousPosition(DispositionColonnes(), x);
    const qint32 ligne = FLignes.SousPosition(DispositionLignes(), y);
    // A miss along one axis cancels both coordinates.
    if (colonne < 0 || ligne < 0) return {-1, -1};
    return {colonne, ligne};
}

qint32 TGeometrieGrille::VisibleColCount() const {
    // DernierComplet is ColonneGauche - 1 when nothing fits whole, which gives 0; the max guards
    // against any lower value.
    return std::max(DispositionColonnes().DernierComplet - ColonneGauche() + 1, 0);
}

qint32 TGeometrieGrille::VisibleRowCount() const {
    return std::max(DispositionLignes().DernierComplet - LigneHaut() + 1, 0);
}

namespace {

// The cells of one axis shown in a zone, with their starts.
void PlacerCellules(const TAxeGrille& axe, const TDispositionAxe& d, qint32 debut, qint32 fin, std::vector<qint32>& indices,
            std::vector<qint64>& positions, qint64& finZone) {
    // Stops at the first cell not shown, so a zone lists only the leading run of shown cells.
    for (qint32 i = debut; i < fin; ++i) {
        const qint64 p = axe.Debut(d, i);
        if (p == kNonAffichee) break;
        indices.push_back(i);
        positions.push_back(p);
        // Ends after the last placed cell's line; it keeps its previous value when nothing is
        // placed.
        finZone = p + axe.Pas(i);
    }
}

}  // namespace

std::vector<TZoneGrille> TGeometrieGrille::Zones() const {
    const TDispositionAxe dc = DispositionColonnes();
    const TDispositionAxe dl = DispositionLignes();
    struct TPlage {
        qint32 debut, fin;
        bool fixe;
    };
    const TPlage gauche{0, FixedCols(), true};
    const TPlage defilees{ColonneGauche(), dc.DernierVisible + 1, false};
    // The right strip uses the layout's first and count of right fixed cells shown, not the whole
    // strip.
    const TPlage droite{dc.PremierApres, dc.PremierApres + dc.NombreApres, true};
    const TPlage titres{0, FixedRows(), true};
    const TPlage donnees{LigneHaut(), dl.DernierVisible + 1, false};
    // Zones with no cells are still produced, keeping their first column.
    std::vector<std::pair<TPlage, TPlage>> ordre{{gauche, titres}, {defilees, titres}, {gauche, donnees}, {defilees, donnees}};
    if (RightFixedCols() > 0) {
        ordre.push_back({droite, titres});
        ordre.push_back({droite, donnees});
    }
    std::vector<TZoneGrille> zones;
    for (const auto& [colonnes, lignes] : ordre) {
        TZoneGrille zone;
        zone.PremiereColonne = colonnes.debut;
        zone.ColonnesFixes = colonnes.fixe;
        zone.LignesFixes = lignes.fixe;
        PlacerCellules(FColonnes, dc, colonnes.debut, colonnes.fin, zone.Colonnes, zone.X, zone.Droite);
        PlacerCellules(FLignes, dl, lignes.debut, lignes.fin, zone.Lignes, zone.Y, zone.Bas);
        zones.push_back(std::move(zone));
    }
    return zones;
}

qint32 TGeometrieGrille::PositionBarre(const TAxeGrille& axe, qint32 dernier) {
    // The range runs from the first scrolled cell to the last top-left one; an empty or reversed
    // range gives position 0.
    const qint64 etendue = qint64(dernier) - axe.PremierDefilable();
    if (etendue <= 0) return 0;
    // With first scrolled cell 1, last top-left 101 and top-left 51, the position is 50 * 32767 /
    // 100 = 16383, computed in 64 bits.
    const qint64 p = (qint64(axe.Premier()) - axe.PremierDefilable()) * kPositionsBarre / etendue;
    return qint32(std::clamp<qint64>(p, -kPositionsBarre, kPositionsBarre));
}

qint32 TGeometrieGrille::PremierDePosition(const TAxeGrille& axe, qint32 dernier, qint32 position) {
    const qint64 premier = axe.PremierDefilable();
    // The thumb is clamped to 0..32767 and scaled onto the cells, rounding down; 32767 gives the
    // last top-left cell exactly.
    const qint64 p = std::clamp<qint64>(position, 0, kPositionsBarre);
    return qint32(premier + p * std::max<qint64>(qint64(dernier) - premier, 0) / kPositionsBarre);
}

qint32 TGeometrieGrille::PremierDePixels(const TAxeGrille& axe, qint64 pixels) {
    const qint32 premier = axe.PremierDefilable();
    // An axis with no scrolled cell answers its first scrolled position.
    const qint32 dernier = std::max(axe.DernierDefilable(), premier);
    if (pixels <= 0) return premier;
    // With a single default size the cell comes from a division: at 25 pixels per step, 130 pixels
    // give the first cell plus 5, capped at the last.
    if (!axe.TaillesIndividuelles()) {
        // A step of 0 (size 0, no line) is lifted to 1 so the division stays defined.
        const qint64 pas = std::max<qint64>(axe.Pas(premier), 1);
        return qint32(std::min<qint64>(premier + pixels / pas, dernier));
    }
    qint64 somme = 0;
    // With individual sizes, steps are summed until they pass the pixels; the cell whose end
    // passes them is returned.
    for (qint32 i = premier; i <= dernier; ++i) {
        somme += axe.Pas(i);
        if (somme > pixels) return i;
    }
    // Pixels beyond the whole extent give the last scrolled cell.
    return dernier;
}

qint64 TGeometrieGrille::EtendueVerticalePixels() const {
    // Only scrolled rows count; fixed rows before and after are left out.
    return FLignes.Somme(FLignes.PremierDefilable(), FLignes.DernierDefilable() + 1);
}
qint64 TGeometrieGrille::PageVerticalePixels() const {
    const TDispositionAxe d = DispositionLignes();
    return std::max<qint64>(d.FinDefilable - d.Frontiere, 0);
}
// The offset is the steps of the rows from the first scrolled one up to the top-left one.
qint64 TGeometrieGrille::DecalageVerticalPixels() const { return FLignes.Somme(FLignes.PremierDefilable(), LigneHaut()); }
qint64 TGeometrieGrille::EtendueHorizontalePixels() const {
    return FColonnes.Somme(FColonnes.PremierDefilable(), FColonnes.DernierDefilable() + 1);
}
qint64 TGeometrieGrille::PageHorizontalePixels() const {
    const TDispositionAxe d = DispositionColonnes();
    return std::max<qint64>(d.FinDefilable - d.Frontiere, 0);
}
qint64 TGeometrieGrille::DecalageHorizontalPixels() const {
    return FColonnes.Somme(FColonnes.PremierDefilable(), ColonneGauche());
}
