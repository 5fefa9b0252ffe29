/*
 * Implements the skinned line edits. The base lets QLineEdit paint without its own frame, then
 * draws a one-pixel rectangle over it, in the colour set's CouleurMoyen1 or the system button
 * shadow when there are no data. The edit gathers its undo, selection and read-only state into a
 * TCommandesEdition each time a context menu is requested.
 */
#include "Ihm/ControlesSkin/SkinEdit.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QContextMenuEvent>
#include <QPainter>

TbsSkinEditBase::TbsSkinEditBase(QWidget* parent) : QLineEdit(parent), TAvecBSSkinnable(this, this) {
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
    resize(121, 17);
}

void TbsSkinEditBase::SetSkinDataPack(THvbsSkinData* skinData) {
    FSkinData = skinData;
    update();
}

void TbsSkinEditBase::paintEvent(QPaintEvent* evenement) {
    Skinnable().InitSiNecessaire();
    QLineEdit::paintEvent(evenement);
    QPainter painter(this);
    const TColor cadre = FSkinData ? FSkinData->SkinJeuxCouleurs().CouleurMoyen1 : TColor(clBtnShadow);
    painter.setPen(CouleurQt(cadre));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TbsSkinEditBase::changeEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::ParentChange) Skinnable().InitSiNecessaire();
    QLineEdit::changeEvent(evenement);
}

void THvbsSkinEdit::focusOutEvent(QFocusEvent* evenement) {
    // home(false) moves the cursor to the start without selecting, so a long text shows its
    // beginning once the focus leaves.
    home(false);  // the start of the text in view
    TbsSkinEditBase::focusOutEvent(evenement);
}

void THvbsSkinEdit::contextMenuEvent(QContextMenuEvent* evenement) {
    TCommandesEdition c;
    c.PeutAnnuler = isUndoAvailable();
    c.Selection = hasSelectedText();
    c.LectureSeule = isReadOnly();
    // An empty text counts as all selected, so "Sélectionner tout" is disabled for it; otherwise
    // the selection must equal the whole text starting at 0.
    c.ToutSelectionne = selectedText() == text() && (text().isEmpty() || selectionStart() == 0);
    c.Annuler = [this] { undo(); };
    c.Couper = [this] { cut(); };
    c.Copier = [this] { copy(); };
    c.Coller = [this] { paste(); };
    c.Supprimer = [this] { del(); };
    c.SelectionnerTout = [this] { selectAll(); };
    const QPoint position = PositionMenuContextuel(*this, *evenement);
    // The callbacks capture this; the menu is built with the edit as its owner.
    FMenu.Construire(this, c)->Popup(position.x(), position.y());
}

THvbsSkinPasswordEdit::THvbsSkinPasswordEdit(QWidget* parent) : TbsSkinEditBase(parent) {
    setEchoMode(QLineEdit::Password);
}
