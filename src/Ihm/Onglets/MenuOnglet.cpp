#include "Ihm/Onglets/MenuOnglet.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/Graphique.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"
#include "Ihm/Onglets/GraphicTab.h"

#include <QBitmap>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

namespace {

QString LibelleMenu(const TObjetAffichage& objet) {
    const QString libelle =
        objet.Libelle().isEmpty() ? objet.ID() + QStringLiteral(" Oubli de la description !") : objet.Libelle();
    QString echappe = libelle;
    return echappe.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonic
}

QIcon IconeMenu(TObjetAffichage& objet) {
    const TGraphique* image = objet.GetImageMenu();
    if (!image || image->Vide()) return {};
    QPixmap pixmap = QPixmap::fromImage(image->Image());
    if (image->Transparent())
        pixmap.setMask(QBitmap::fromImage(image->Image().createMaskFromColor(image->CouleurTransparente())));
    return QIcon(pixmap);
}

void ActiverDepuisMenu(const QPointer<TGraphicTab>& onglet, TObjetAffichage& objet) {
    if (!onglet) return;
    THvControleCollectionAffichage& controle = onglet->Controle();
    if (!controle.RequeteActivation(*onglet)) return;
    bool active = false;
    SansException([&] { active = objet.Activer(true, 0); });
    if (active) controle.MettreAJour(true);
}

void RemplirMenuOnglet(QMenu& menu, TObjetAffichage& parent, const QPointer<TGraphicTab>& onglet) {
    const TCollectionAffichage* enfants = parent.Enfants();
    if (!enfants) return;
    const bool cocher = onglet->Controle().CocheSurMenuObjetCourant;
    for (int i = 0; i < enfants->Nombre(); ++i) {
        TObjetAffichage& objet = *enfants->Objet(i);
        if (!objet.Visible()) continue;
        if (objet.Enfants() && objet.Enfants()->NombreVisibles() > 0) {
            QMenu* sousMenu = menu.addMenu(IconeMenu(objet), LibelleMenu(objet));
            RemplirMenuOnglet(*sousMenu, objet, onglet);
            continue;
        }
        QAction* action = menu.addAction(IconeMenu(objet), LibelleMenu(objet));
        if (cocher && objet.EstCourant()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        TObjetAffichage* cible = &objet;
        QObject::connect(action, &QAction::triggered, &menu, [onglet, cible] {
            SansException([&] { ActiverDepuisMenu(onglet, *cible); });
        });
    }
}

}  // namespace

QMenu* CreerMenuOnglet(TGraphicTab& onglet) {
    auto* menu = new QMenu;
    menu->setObjectName(onglet.Objet().ID());
    RemplirMenuOnglet(*menu, onglet.Objet(), &onglet);
    return menu;
}
