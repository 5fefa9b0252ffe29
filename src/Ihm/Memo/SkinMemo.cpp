/*
 * A QPlainTextEdit with Qt's frame and scroll bars turned off, a rounded outline painted over its
 * viewport, and an external skinned scroll bar kept in step with it. The hidden inner scroll bar
 * still holds the scroll position. SynchroniserBarre pushes the line count and that position to
 * the external bar, and the bar's OnChange writes its position back into the inner one. The
 * context menu is the owner's menu when one is set, otherwise one built from editing commands.
 */
#include "Ihm/Memo/SkinMemo.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

THvSkinMemo::THvSkinMemo(QWidget* parent) : QPlainTextEdit(parent), TAvecArrondi(this), TAvecSkinnable(this) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetRayonCourbure(2);
    SetCoinsArrondis(kTousLesCoins);
    SetBordure(true);
    SetLargeurBordure(1);
    // The outline takes the same colour whether the memo is active or not.
    const TColor souris = JeuxCouleursPredefinis()[kJeuSouris].CouleurMoyen1;
    GetCouleurBordure().SetCouleurActive(souris);
    GetCouleurBordure().SetCouleurInactive(souris);
    SetMAJRegion(true);
    // Both signals resync the external bar: new text changes the line count, and scrolling changes
    // the first visible line.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { SynchroniserBarre(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SynchroniserBarre(); });
}

void THvSkinMemo::SetVScrollBar(THvbsSkinScrollBar* barre) {
    // A bar being replaced loses its OnChange so it no longer scrolls this memo; passing the same
    // bar again keeps it, and its handler is rewritten below.
    if (FVScrollBar && FVScrollBar != barre) FVScrollBar->OnChange = nullptr;
    FVScrollBar = barre;
    if (barre) {
        barre->SetParams(0, 0, barre->PageSize(), 0);
        // The bar stands outside the memo and may outlive it, so the handler holds a guarded
        // pointer and does nothing once the memo is gone.
        QPointer<THvSkinMemo> memo(this);
        barre->OnChange = [memo, barre] {
            if (!memo) return;
            memo->verticalScrollBar()->setValue(barre->Position());
            memo->viewport()->update();
        };
    }
    SynchroniserBarre();
}

void THvSkinMemo::SynchroniserBarre() {
    if (!FVScrollBar) return;
    // The bar is a separate widget, so it is hidden here by hand when the memo is.
    if (!isVisible()) {
        FVScrollBar->hide();
        return;
    }
    // A capital and a descender give the full line height; a zero height falls back to one visible
    // line.
    const int hauteurLigne = fontMetrics().boundingRect(QStringLiteral("Wq")).height();
    const int visibles = hauteurLigne > 0 ? viewport()->height() / hauteurLigne : 1;
    const int lignes = document()->lineCount();
    const int premiere = verticalScrollBar()->value();
    // Example: a 120-pixel viewport with 15-pixel lines shows 8 lines; with 20 lines held the bar
    // gets 20, a page of 9 and the inner bar's value, and shows; with 5 lines it is zeroed and
    // hidden.
    if (visibles < lignes) {
        FVScrollBar->SetParams(0, lignes, visibles + 1, premiere);
        FVScrollBar->show();
    } else {
        FVScrollBar->SetParams(0, 0, 0, 0);
        FVScrollBar->hide();
    }
}

void THvSkinMemo::paintEvent(QPaintEvent* evenement) {
    Skinnable().InitSiNecessaire();
    // Text is painted first, then the rounded outline on top of it.
    QPlainTextEdit::paintEvent(evenement);
    QPainter painter(viewport());
    AppliquerArrondis(true, &painter, FRegion, rect());
}

void THvSkinMemo::resizeEvent(QResizeEvent* evenement) {
    SetMAJRegion(true);
    QPlainTextEdit::resizeEvent(evenement);
    // Viewport height sets the visible line count, so the bar is resynced after the base class has
    // resized.
    SynchroniserBarre();
    update();
}

void THvSkinMemo::wheelEvent(QWheelEvent* evenement) {
    // One single step per event, whatever the delta's size; a zero delta counts as downward.
    // Accepting keeps the wheel from reaching the parent.
    const bool versLeBas = evenement->angleDelta().y() <= 0;
    verticalScrollBar()->triggerAction(versLeBas ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
    evenement->accept();
}

void THvSkinMemo::contextMenuEvent(QContextMenuEvent* evenement) {
    const QPoint position = PositionMenuContextuel(*this, *evenement);
    // An owner's menu replaces the built one; a THvPopupMenu goes through its own Popup so its
    // before-popup hook runs.
    if (FPopupMenu) {
        if (auto* menu = dynamic_cast<THvPopupMenu*>(FPopupMenu.data()))
            menu->Popup(position.x(), position.y());
        else
            FPopupMenu->popup(position);
        return;
    }
    const QTextCursor curseur = textCursor();
    TCommandesEdition c;
    c.PeutAnnuler = document()->isUndoAvailable();
    c.Selection = curseur.hasSelection();
    c.LectureSeule = isReadOnly();
    // The document counts a final paragraph separator: "abc" has 4 characters and is wholly
    // selected from 0 to 3.
    c.ToutSelectionne = curseur.selectionStart() == 0 && curseur.selectionEnd() == document()->characterCount() - 1;
    c.Annuler = [this] { undo(); };
    c.Couper = [this] { cut(); };
    c.Copier = [this] { copy(); };
    c.Coller = [this] { paste(); };
    c.Supprimer = [this] { textCursor().removeSelectedText(); };
    c.SelectionnerTout = [this] { selectAll(); };
    THvSkinPopupMenu* menu = FMenu.Construire(this, c);
    // OnPopup sees the freshly built menu before it is shown.
    AppelerEvenement(OnPopup, menu);
    menu->Popup(position.x(), position.y());
}

void THvSkinMemo::showEvent(QShowEvent* evenement) {
    QPlainTextEdit::showEvent(evenement);
    SynchroniserBarre();
}

void THvSkinMemo::hideEvent(QHideEvent* evenement) {
    QPlainTextEdit::hideEvent(evenement);
    SynchroniserBarre();
}

void THvSkinMemo::changeEvent(QEvent* evenement) {
    // Skin setup is retried when the memo is reparented, as well as at each paint.
    if (evenement->type() == QEvent::ParentChange) Skinnable().InitSiNecessaire();
    QPlainTextEdit::changeEvent(evenement);
}
