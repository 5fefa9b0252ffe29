/*
 * Each override forwards a core notification to the matching std::function event when the owner
 * has set one, with the list as sender. When the event is empty the call does nothing.
 */
#include "Ihm/Listes/DrawAbstractList.h"

void TZeBDrawAbstractList::NombreLignesChange() {
    if (OnRowCountChanged) OnRowCountChanged(this);
}

void TZeBDrawAbstractList::AvantChangementCoinHautGauche(TListCoord ancien, TListCoord nouveau) {
    if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, ancien, nouveau);
}

void TZeBDrawAbstractList::ColonneDeplacee(qint32 de, qint32 vers) {
    if (OnColumnMoved) OnColumnMoved(this, de, vers);
}

void TZeBDrawAbstractList::LigneDeplacee(qint32 de, qint32 vers) {
    if (OnRowMoved) OnRowMoved(this, de, vers);
}

void TZeBDrawAbstractList::DessinerCelluleListe(qint32 colonne, qint32 ligne, TListZeBDrawState etat,
                                                QRect& rectangle) {
    // The event takes the rectangle before the state, the reverse of this override's order; the
    // handler may change the rectangle through the reference.
    if (OnDrawCell) OnDrawCell(this, colonne, ligne, rectangle, etat);
}

bool TZeBDrawAbstractList::SelectionnerCellule(qint32 colonne, qint32 ligne) {
    // Selection is allowed by default, so with no OnSelectCell handler every cell can be selected;
    // a handler vetoes it by setting the flag to false.
    bool peut = true;
    if (OnSelectCell) OnSelectCell(this, colonne, ligne, peut);
    return peut;
}

void TZeBDrawAbstractList::CoinHautGaucheChange() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TZeBDrawAbstractList::Clic() {
    if (OnClick) OnClick(this);
}

void TZeBDrawAbstractList::DoubleClic() {
    if (OnDblClick) OnDblClick(this);
}
