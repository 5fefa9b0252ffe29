#pragma once
// The context menu of the skinned edits and the memo: built anew each time,
// with the editing commands in French, each enabled by the edit's state.
// The previous menu is released only once it has closed, never under Qt's
// feet while it may still run (a second right click, a key while it is
// open).

#include "Ihm/Menus/PopupMenu.h"

#include <QPointer>

#include <functional>

// What the menu asks of the edit it serves.
struct TCommandesEdition {
    bool PeutAnnuler = false;
    bool Selection = false;
    bool LectureSeule = false;
    bool ToutSelectionne = false;  // the selection is the whole text from its start
    std::function<void()> Annuler, Couper, Copier, Coller, Supprimer, SelectionnerTout;
};

class TMenuEdition {
public:
    // The menus are the owner's children: they go with it.
    TMenuEdition() = default;
    TMenuEdition(const TMenuEdition&) = delete;
    TMenuEdition& operator=(const TMenuEdition&) = delete;

    // A new menu owned by `proprietaire`, in place of the previous one:
    // "Annuler", "-", "Couper", "Copier", "Coller", "Supprimer", "-",
    // "Sélectionner tout"; "Coller" asks the clipboard.
    THvSkinPopupMenu* Construire(QWidget* proprietaire, const TCommandesEdition& commandes);
    // The menu built last; nil before the first.
    THvSkinPopupMenu* Menu() const { return FMenu; }

private:
    QPointer<THvSkinPopupMenu> FMenu;
};

// Where a context menu pops up: at the pointer, or at the centre of the
// control when the request came from the keyboard.
QPoint PositionMenuContextuel(const QWidget& controle, const QContextMenuEvent& evenement);
