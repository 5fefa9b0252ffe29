/*
 * Builds the context menu of the skinned edits and works out where it pops up. Construire first
 * hands the previous menu to LibererMenuFerme, so a menu that is still open is deleted only once
 * it hides. It then fills a new menu whose items run the edit's callbacks under SansException, and
 * it reads the clipboard at build time to decide whether paste is enabled.
 */
#include "Ihm/ControlesSkin/MenuEdition.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Panneaux/DessinBoutons.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>

namespace {

// Releases a menu once it is closed: now when it is, else when it closes.
void LibererMenuFerme(QMenu* menu) {
    // FMenu is a QPointer, so this is nil before the first build or once the menu is gone.
    if (!menu) return;
    if (menu->isVisible())
        QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    else
        menu->deleteLater();
}

void AjouterCommande(QMenu& menu, const TChaineRessource& caption, bool actif, const std::function<void()>& action) {
    QAction* item = menu.addAction(caption.Texte());
    item->setEnabled(actif);
    // An empty callback leaves the item unconnected; the menu is the connection's context, so the
    // connection goes with it.
    if (action) QObject::connect(item, &QAction::triggered, &menu, [action] { SansException(action); });
}

}  // namespace

THvSkinPopupMenu* TMenuEdition::Construire(QWidget* proprietaire, const TCommandesEdition& c) {
    LibererMenuFerme(FMenu);
    auto* menu = new THvSkinPopupMenu(proprietaire);
    const QClipboard* pressePapiers = QApplication::clipboard();
    // Paste is enabled only when the clipboard holds non-empty text at the moment the menu is
    // built.
    const bool texteAColler = pressePapiers && !pressePapiers->text().isEmpty();
    AjouterCommande(*menu, HvbsUtils_RS_Annuler, c.PeutAnnuler, c.Annuler);
    menu->addSeparator();
    AjouterCommande(*menu, HvbsUtils_RS_Couper, c.Selection && !c.LectureSeule, c.Couper);
    AjouterCommande(*menu, HvbsUtils_RS_Copier, c.Selection, c.Copier);
    AjouterCommande(*menu, HvbsUtils_RS_Coller, texteAColler && !c.LectureSeule, c.Coller);
    AjouterCommande(*menu, HvbsUtils_RS_Supprimer, c.Selection && !c.LectureSeule, c.Supprimer);
    menu->addSeparator();
    AjouterCommande(*menu, HvbsUtils_RS_SelectionnerTout, !c.ToutSelectionne, c.SelectionnerTout);
    FMenu = menu;
    return menu;
}

QPoint PositionMenuContextuel(const QWidget& controle, const QContextMenuEvent& evenement) {
    if (evenement.reason() == QContextMenuEvent::Keyboard)
        return controle.mapToGlobal(controle.rect().center());
    return evenement.globalPos();
}
