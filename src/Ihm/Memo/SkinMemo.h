#pragma once
// The skinned memo over QPlainTextEdit: no frame nor scroll bars of Qt's, a
// thin rounded outline of its own (radius 2, every corner, 1 pixel in the
// "Souris" set's CouleurMoyen1), an external skinned scroll bar beside it
// that it drives and that scrolls it, one line per wheel notch, and its own
// context menu of editing commands.

#include "Ihm/ControlesSkin/MenuEdition.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class THvSkinMemo : public QPlainTextEdit, public TAvecArrondi, public TAvecSkinnable {
public:
    explicit THvSkinMemo(QWidget* parent = nullptr);

    // Not owned: the bar stands beside the memo, in its container.
    THvbsSkinScrollBar* VScrollBar() const { return FVScrollBar; }
    void SetVScrollBar(THvbsSkinScrollBar* barre);
    // Brings the bar up to date with the lines shown and held.
    void SynchroniserBarre();

    // A menu of the owner's, used in place of the memo's own.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    // The memo's own menu built last; nil before the first.
    THvSkinPopupMenu* MenuContextuel() const { return FMenu.Menu(); }
    // Told the menu just built, before it shows.
    std::function<void(QMenu* menu)> OnPopup;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    QPointer<THvbsSkinScrollBar> FVScrollBar;
    QPointer<QMenu> FPopupMenu;
    TMenuEdition FMenu;
    QRegion FRegion;
};
