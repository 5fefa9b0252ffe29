#pragma once
// The owner-drawn main menu of the relay's windows: a QMenuBar drawn by the
// same TStyleMenu as the popup menus, with its own settings. Its bar items
// have no side bar and no gradient; its submenus' gradient spans the whole
// menu window. A checked item without a picture shows the check mark, the
// first picture of the menu's own list.

#include "Ihm/Menus/PopupMenu.h"

#include <QAction>
#include <QMenuBar>

class THvMainMenu : private TPorteurStyleMenu, public QMenuBar {
public:
    explicit THvMainMenu(QWidget* parent = nullptr);
    ~THvMainMenu() override;

    TParametresMenu& Parametres() { return FParametres; }
    const TParametresMenu& Parametres() const { return FParametres; }
    TStyleMenu& Style() { return *FStyle; }

    // A submenu of the bar, titled `libelle`.
    TMenuDessine* AjouterMenu(const QString& libelle);

    // The picture list: nil while the menu's own list (the check mark) is
    // in use; setting nil puts the own list back.
    const QList<QImage>* Images() const { return FImagesPropres ? nullptr : &FParametres.Images; }
    void SetImages(const QList<QImage>* images);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void actionEvent(QActionEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool FImagesPropres = true;
};

// An item of the main menu; MenuContextuel is only kept.
class THvMenuItem : public QAction {
public:
    using QAction::QAction;
    bool MenuContextuel = false;
};
