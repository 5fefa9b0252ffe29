// The list's keys, type-ahead and wheel.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Listes/CustomAbstractList.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Type-ahead keys: letters, digits, punctuation, Space (Backspace apart).
bool EstCaractereRecherche(const QString& texte) {
    // Only a one-character text counts. An empty text, as keys with no character give, or a longer
    // composed text returns false, so the key goes on to navigation.
    if (texte.size() != 1) return false;
    const QChar c = texte.front();
    return c.isLetterOrNumber() || c.isPunct() || c == QLatin1Char(' ');
}

// A key that comes more than this many milliseconds after the previous one starts a new search
// string instead of extending the old one.
constexpr qint64 kFenetreRechercheMs = 1000;

}  // namespace

// With a selection, the first selected item number is turned into a grid row, where item 1 sits on
// the first non-fixed row, and capped at the last row. For example, item 3 with 1 fixed row gives
// row 3. With no selection, the current cell's row is used. The sum is done in 64 bits so it
// cannot overflow before the cap.
qint32 TZeBCustomAbstractList::LigneReference() const {
    return FSelection.Count() > 0 ? qint32(std::min<qint64>(qint64(FSelection.GetItem(0)) + FixedRows() - 1, RowCount() - 1))
                                  : FCourante.Y;
}

void TZeBCustomAbstractList::keyPressEvent(QKeyEvent* evenement) {
    SansException([&] {
        int touche = evenement->key();
        if (OnKeyDown) OnKeyDown(this, touche, evenement->modifiers());
        // Processing stops when the key code is zero once OnKeyDown has run.
        if (touche == 0) return;
        QString texte = evenement->text();
        // Backspace, and printable characters typed without Ctrl or Alt, go to type-ahead, and
        // OnKeyPress sees them first. Everything else falls through to navigation below.
        if (touche == Qt::Key_Backspace ||
            (EstCaractereRecherche(texte) && !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            if (OnKeyPress) OnKeyPress(this, texte);
            // An empty text ends here without touching the search string, even for Backspace.
            if (texte.isEmpty()) return;
            CaractereFrappe(texte, touche == Qt::Key_Backspace);
            return;
        }
        // While editing is active, Return and Enter are swallowed instead of being handled as
        // navigation keys.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && AvecEdition()) return;
        ToucheEnfoncee(touche, evenement->modifiers());
    });
}

// Returning false leaves Tab unconsumed by the focus chain, so it reaches keyPressEvent as an
// ordinary key.
bool TZeBCustomAbstractList::focusNextPrevChild(bool suivant) {
    // The list keeps the Tab key with goTabs.
    return (Options() & goTabs) ? false : QWidget::focusNextPrevChild(suivant);
}

void TZeBCustomAbstractList::SelectionnerParClavier(qint32 ligne) {
    // Nothing happens when there are no data rows. Clearing the search string makes the next typed
    // character start a fresh search.
    if (FixedRows() >= RowCount()) return;
    FTexteRecherche.clear();
    SelectionnerLigne({std::max(FCourante.X, FixedCols()), ligne});
}

// The corner is applied before the current cell is clamped and set. The current cell changes, and
// Clic fires, only when the column differs, or when the row differs outside editing. Focus returns
// to the list when it can take focus and is shown.
void TZeBCustomAbstractList::FinNavigation(TListCoord coin, TListCoord courante, bool deplacerAncre) {
    const TListCoord borne = FGeometrie.CoinBorne(coin);
    DeplacerCoinHautGauche(borne.X, borne.Y);
    courante = {std::clamp(courante.X, 0, std::max(ColCount() - 1, 0)), std::clamp(courante.Y, 0, RowCount() - 1)};
    if (courante.X != FCourante.X || (courante.Y != FCourante.Y && !AvecEdition())) {
        DefinirCelluleCourante(courante.X, courante.Y, deplacerAncre);
        Clic();
    }
    if (focusPolicy() != Qt::NoFocus && isVisible()) setFocus(Qt::OtherFocusReason);
}

void TZeBCustomAbstractList::ToucheEnfoncee(int touche, Qt::KeyboardModifiers etat) {
    if (!AccepterTouche(touche, etat)) return;
    // The page is at least 1, so PageUp and PageDown always move even when no row is fully
    // visible.
    const qint32 page = std::max(VisibleRowCount(), 1);
    const qint32 derniereComplete = FGeometrie.DerniereLigneComplete();
    TListCoord coin{ColonneGauche(), LigneHaut()};
    TListCoord courante = FCourante;
    // Ctrl keys move the current cell or scroll without changing the selection. Ctrl+Up and
    // Ctrl+Down only shift the top row by one.
    if (etat & Qt::ControlModifier) {
        switch (touche) {
            case Qt::Key_PageUp: courante.Y = LigneHaut(); break;
            case Qt::Key_PageDown: courante.Y = std::max(derniereComplete, LigneHaut()); break;
            case Qt::Key_End: courante = {ColCount() - 1, RowCount() - 1}; break;
            case Qt::Key_Home: courante = {FixedCols(), FixedRows()}; break;
            case Qt::Key_Up: coin.Y = LigneHaut() - 1; break;
            case Qt::Key_Down: coin.Y = LigneHaut() + 1; break;
            default: return;
        }
        if (FixedRows() >= RowCount()) return;
        // Holding Shift keeps the anchor where it was.
        FinNavigation(coin, courante, !(etat & Qt::ShiftModifier));
        return;
    }
    const qint32 reference = LigneReference();
    const qint32 premiere = FixedRows(), derniere = RowCount() - 1;
    qint32 cible = -1;
    switch (touche) {
        case Qt::Key_Escape:
            if (AvecEdition() && FEtatInteraction == eiCreation) SignalerSelection();
            return;
        // This is computed in 64 bits so it cannot overflow. For example, with reference 5, page
        // 10 and first data row 1, 5-10 is below 1, so the target is 1.
        case Qt::Key_PageUp: cible = qint64(reference) - page < premiere ? premiere : reference - page; break;
        case Qt::Key_PageDown: cible = qint64(reference) + page > derniere ? derniere : reference + page; break;
        case Qt::Key_End: cible = derniere; break;
        case Qt::Key_Home: cible = premiere; break;
        case Qt::Key_Up:
            if (reference > premiere) cible = reference - 1;
            break;
        case Qt::Key_Down:
            // With no selection, Down selects the reference row itself rather than the next one,
            // so the first press selects the current row, even on the last row.
            if (reference < derniere) cible = FSelection.Count() > 0 ? reference + 1 : reference;
            else if (reference == derniere && FSelection.Count() == 0) cible = reference;
            break;
        case Qt::Key_Delete:
            if (FSelection.Count() > 0 && RequeteSuppression({FixedCols(), LigneReference()})) DeclencherSuppression();
            return;
        default: return;
    }
    // A target of -1 means no move, for example Up on the first data row, or Down on the last row
    // with a selection.
    if (premiere >= RowCount() || cible < 0) return;
    SelectionnerParClavier(cible);
    courante.Y = cible;
    // The view scrolls only when the target lies outside the fully visible rows, and then the
    // target becomes the top row.
    if (cible < LigneHaut() || cible > derniereComplete) coin.Y = cible;
    FinNavigation(coin, courante, !(etat & Qt::ShiftModifier));
}

void TZeBCustomAbstractList::CaractereFrappe(const QString& texte, bool retourArriere) {
    // SurParseur turns the search string into an item number. A negative number means no match.
    if (!SurParseur) return;
    const qint64 maintenant = FHorloge->Monotone();
    if (maintenant - FInstantDerniereTouche > kFenetreRechercheMs) FTexteRecherche.clear();
    // Backspace drops the last character of the accumulated string, and does nothing on an empty
    // string.
    if (retourArriere)
        FTexteRecherche.chop(1);
    else
        FTexteRecherche += texte;
    FInstantDerniereTouche = maintenant;
    const qint32 numero = SurParseur(this, FTexteRecherche);
    if (numero < 0 || FixedRows() >= RowCount()) return;
    // The item number is turned into a row and clamped to the data rows. For example, number 4
    // with 2 fixed rows gives row 5.
    const qint32 cible = qint32(std::clamp<qint64>(qint64(numero) + FixedRows() - 1, FixedRows(), RowCount() - 1));
    const qint32 reference = LigneReference();
    // When the match is already the selected reference row, nothing happens, so repeated keys do
    // not fire Clic again.
    if (cible == reference && FSelection.Count() > 0) return;
    SelectionnerLigne({std::max(FCourante.X, FixedCols()), cible});
    TListCoord coin{ColonneGauche(), LigneHaut()};
    if (cible < LigneHaut() || cible > FGeometrie.DerniereLigneComplete()) coin.Y = cible;
    FinNavigation(coin, {FCourante.X, cible}, true);
}

void TZeBCustomAbstractList::wheelEvent(QWheelEvent* evenement) {
    // The event is accepted even while input is underway, so the wheel never scrolls a parent
    // widget.
    evenement->accept();
    if (FSaisieEnCours) return;
    // Qt reports 120 units per wheel notch. Smaller high-resolution deltas truncate to zero and
    // are ignored.
    const int crans = evenement->angleDelta().y() / 120;
    if (crans == 0) return;
    SansException([&] {
        // One row per notch.
        const qint32 dernier = FGeometrie.DernierCoin().Y;
        for (int i = 0; i < std::abs(crans); ++i) {
            // A negative delta moves the top row down, up to the last possible top row. A positive
            // delta moves it up, never above the first data row.
            if (crans < 0 && LigneHaut() < dernier) SetLigneHaut(LigneHaut() + 1);
            if (crans > 0 && LigneHaut() > FixedRows()) SetLigneHaut(LigneHaut() - 1);
        }
    });
}
