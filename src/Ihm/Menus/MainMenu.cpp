#include "Ihm/Menus/MainMenu.h"

#include "Ihm/Menus/MenuUtilitaires.h"

#include <QStyleOptionMenuItem>

namespace {

TParametresMenu ParametresMenuPrincipal() {
    TParametresMenu p;
    p.MenuItemHeight = 21;
    p.SeparatorHeight = 10;
    p.BarWidth = 26;
    p.BarColor = clBtnFace;
    p.Color = 0x00FFFFFF;
    p.EndGradientColor = 0;
    p.SeparatorColor = 0x00808080;
    p.SelectedBorderColor = clHighlight;
    p.SelectedColor = clHighlight;
    p.SelectedFontColor = 0x00FFFFFF;
    p.FontColor = 0x00FFFFFF;
    p.BorderColor = 0;
    p.CheckedColor = 0;
    p.FlatMenu = false;
    p.Images = {TMenuUtilitaires::ImageCoche(16)};
    return p;
}

}  // namespace

THvMainMenu::THvMainMenu(QWidget* parent)
    : TPorteurStyleMenu(ParametresMenuPrincipal(), TStyleMenu::TypeMenu::Principal), QMenuBar(parent) {
    setNativeMenuBar(false);
    FStyle->Accrocher(*this);
}

THvMainMenu::~THvMainMenu() = default;

TMenuDessine* THvMainMenu::AjouterMenu(const QString& libelle) {
    auto* menu = new TMenuDessine(libelle, this);
    addMenu(menu);
    return menu;
}

void THvMainMenu::SetImages(const QList<QImage>* images) {
    FImagesPropres = images == nullptr;
    FParametres.Images = images ? *images : QList<QImage>{TMenuUtilitaires::ImageCoche(16)};
    update();
}

void THvMainMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}
