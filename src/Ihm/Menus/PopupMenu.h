#pragma once
// The toolkit's popup menu: always owner-drawn by its TStyleMenu, with a
// flat rounded window, an optional gradient, a coloured side bar, title
// items and the owner's queries for texts, colours and styles (see
// StyleMenu.h for the settings). THvSkinPopupMenu takes its colours from the
// skin data of the control it pops up for.
//
// Popup does not wait: the menu runs in the event loop and OnPopupClosed
// fires once it has closed (before the chosen item's click). A menu that may
// still be open is freed with deleteLater() after it closed.

#include "Ihm/Menus/StyleMenu.h"

#include <QPointer>

#include <functional>
#include <memory>

using TNotifyMenu = std::function<void()>;

// The settings and the style outlive the menu's widgets (submenus are its
// children), so they are held by a base destroyed after QMenu.
struct TPorteurStyleMenu {
    TPorteurStyleMenu(const TParametresMenu& parametres, TStyleMenu::TypeMenu type)
        : FParametres(parametres), FStyle(std::make_unique<TStyleMenu>(FParametres, type)) {}

    TParametresMenu FParametres;
    std::unique_ptr<TStyleMenu> FStyle;
};

class THvPopupMenu : private TPorteurStyleMenu, public TMenuDessine {
public:
    explicit THvPopupMenu(QWidget* proprietaire = nullptr);
    ~THvPopupMenu() override;

    // The settings; they are read at each measuring and painting.
    TParametresMenu& Parametres() { return FParametres; }
    const TParametresMenu& Parametres() const { return FParametres; }
    TStyleMenu& Style() { return *FStyle; }

    // Always owner-drawn: setting it does nothing.
    bool OwnerDraw() const { return true; }
    void SetOwnerDraw(bool) {}

    TNotifyMenu OnInitBeforePopup;
    TNotifyMenu OnPopupClosed;

    // Fires OnInitBeforePopup, then opens the menu at the screen point.
    virtual void Popup(int x, int y);

protected:
    // Called once the menu has closed; fires OnPopupClosed.
    virtual void PopupClosed();
    void hideEvent(QHideEvent* evenement) override;
};

class THvSkinPopupMenu : public THvPopupMenu {
public:
    // However the menu opens (Popup, QMenu::popup or exec, a control's
    // context menu), it takes the skin's colours first.
    explicit THvSkinPopupMenu(QWidget* proprietaire = nullptr);

    // The control the menu pops up for; none: the menu's owner.
    void SetPopupComponent(QWidget* controle) { FPopupComponent = controle; }
    QWidget* PopupComponent() const { return FPopupComponent; }

    // Takes the colours from the skin data of the control (or its nearest
    // initialised ancestor), then opens the menu.
    void Popup(int x, int y) override;
    // The colour step alone; false when no skin data was found.
    bool PrendreCouleursSkin();

private:
    QPointer<QWidget> FPopupComponent;
    bool FCouleursPrises = false;  // by Popup, before OnInitBeforePopup
};
