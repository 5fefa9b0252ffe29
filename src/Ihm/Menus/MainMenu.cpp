/*
 * A menu bar drawn by a TStyleMenu built from the bar's own settings and attached once in the
 * constructor. Each submenu added to the bar gets the bar as event filter, so Escape in a
 * drop-down also leaves the bar.
 */
#include "Ihm/Menus/MainMenu.h"

#include "Ihm/Menus/MenuUtilitaires.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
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
    // The picture list starts as the 16-pixel check mark alone.
    p.Images = {TMenuUtilitaires::ImageCoche(16)};
    return p;
}

}  // namespace

THvMainMenu::THvMainMenu(QWidget* parent)
    : TPorteurStyleMenu(ParametresMenuPrincipal(), TStyleMenu::TypeMenu::Principal), QMenuBar(parent) {
    // A native menu bar would be drawn by the platform, not by the style.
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
    // A null list brings back the check-mark list and makes Images() return null; any other list
    // is copied in.
    FImagesPropres = images == nullptr;
    FParametres.Images = images ? *images : QList<QImage>{TMenuUtilitaires::ImageCoche(16)};
    update();
}

void THvMainMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // The action is put in the option so code drawing from it can reach the item.
    option->styleObject = const_cast<QAction*>(action);
}

void THvMainMenu::actionEvent(QActionEvent* evenement) {
    QMenuBar::actionEvent(evenement);
    if (evenement->type() != QEvent::ActionAdded) return;
    if (QMenu* menu = evenement->action()->menu()) menu->installEventFilter(this);
}

bool THvMainMenu::eventFilter(QObject* objet, QEvent* evenement) {
    // Escape closes a drop-down of the bar and leaves the bar too: no item
    // stays highlighted, the keys go back where they were.
    if (evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape &&
        qobject_cast<QMenu*>(objet)) {
        // Queued so the drop-down handles Escape and closes first; then, if the bar still has an
        // active item whose menu is not open, a synthetic Escape sent to the bar clears it. When
        // the escaped menu is still visible, nothing is sent.
        QMetaObject::invokeMethod(
            this,
            [bar = QPointer<THvMainMenu>(this)] {
                const QAction* active = bar ? bar->activeAction() : nullptr;
                if (!active || (active->menu() && active->menu()->isVisible())) return;
                QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &echap);
            },
            Qt::QueuedConnection);
    }
    // The key is never consumed here; the drop-down still receives it.
    return QMenuBar::eventFilter(objet, evenement);
}
