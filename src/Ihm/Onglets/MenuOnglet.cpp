/*
 * Builds the drop-down menu of a tab. CreerMenuOnglet makes a parentless popup and colours it with
 * shades of the node's colours. RemplirMenuOnglet then walks the node's children recursively,
 * turning a child that has visible children into a submenu and any other visible child into an
 * action. Each action keeps a guarded pointer to the tab and the address of its node. When the
 * action is triggered, the tab's control must first accept the activation; the control is
 * refreshed only when the node reports that it was activated.
 */
#include "Ihm/Onglets/MenuOnglet.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/Graphique.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"
#include "Ihm/Onglets/GraphicTab.h"

#include <QBitmap>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

namespace {

// An empty caption falls back to the node's ID plus a notice. Ampersands are doubled so Qt shows
// them as text rather than taking them as mnemonic markers: "A&B" becomes "A&&B".
QString LibelleMenuOnglet(const TObjetAffichage& objet) {
    const QString libelle =
        objet.Libelle().isEmpty() ? objet.ID() + QStringLiteral(" Oubli de la description !") : objet.Libelle();
    QString echappe = libelle;
    return echappe.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonic
}

// Returns a null icon when the node has no menu picture or the picture is empty. With a
// transparent colour, every pixel of that colour is masked out of the pixmap.
QIcon IconeMenuOnglet(TObjetAffichage& objet) {
    const TGraphique* image = objet.GetImageMenu();
    if (!image || image->Vide()) return {};
    QPixmap pixmap = QPixmap::fromImage(image->Image());
    if (image->Transparent())
        pixmap.setMask(QBitmap::fromImage(image->Image().createMaskFromColor(image->CouleurTransparente())));
    return QIcon(pixmap);
}

void ActiverDepuisMenu(const QPointer<TGraphicTab>& onglet, TObjetAffichage& objet) {
    // The tab may have been destroyed while its menu was open; the QPointer is then null and
    // nothing happens.
    if (!onglet) return;
    THvControleCollectionAffichage& controle = onglet->Controle();
    if (!controle.RequeteActivation(*onglet)) return;
    bool active = false;
    SansException([&] { active = objet.Activer(true, 0); });
    if (active) controle.MettreAJour(true);
}

// A shade of a colour: saturation and luminance moved on the 0..100 scale.
TColor NuanceMenuOnglet(TColor couleur, double saturation, double luminance) {
    double h = 0, s = 0, l = 0;
    TUtilitairesCouleur::RGBtoHSL(CouleurRGB(couleur), h, s, l);
    // The hue is kept and only saturation and luminance are offset, so the shade stays in the
    // node's colour family.
    return TUtilitairesCouleur::HSLtoRGB(h, s + saturation, l + luminance);
}

void RemplirMenuOnglet(TMenuDessine& menu, TObjetAffichage& parent, const QPointer<TGraphicTab>& onglet) {
    const TCollectionAffichage* enfants = parent.Enfants();
    if (!enfants) return;
    // Read once for the whole tree: the recursion passes the same tab, so every submenu follows
    // the same rule.
    const bool cocher = onglet->Controle().CocheSurMenuObjetCourant;
    for (int i = 0; i < enfants->Nombre(); ++i) {
        TObjetAffichage& objet = *enfants->Objet(i);
        if (!objet.Visible()) continue;
        // A child whose children are all hidden is not made a submenu; it becomes a plain action,
        // as if it had no children.
        if (objet.Enfants() && objet.Enfants()->NombreVisibles() > 0) {
            TMenuDessine* sousMenu = menu.AjouterSousMenu(LibelleMenuOnglet(objet));
            sousMenu->menuAction()->setIcon(IconeMenuOnglet(objet));
            RemplirMenuOnglet(*sousMenu, objet, onglet);
            continue;
        }
        QAction* action = menu.addAction(IconeMenuOnglet(objet), LibelleMenuOnglet(objet));
        // Only the current node gets a check mark, and only when the control asks for it; every
        // other action stays uncheckable.
        if (cocher && objet.EstCourant()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        TObjetAffichage* cible = &objet;
        // The connection uses the menu as its context, so it ends when that menu or submenu is
        // destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [onglet, cible] {
            SansException([&] { ActiverDepuisMenu(onglet, *cible); });
        });
    }
}

}  // namespace

THvPopupMenu* CreerMenuOnglet(TGraphicTab& onglet) {
    auto* menu = new THvPopupMenu;
    const TObjetAffichage& objet = onglet.Objet();
    menu->setObjectName(objet.ID());
    TParametresMenu& p = menu->Parametres();
    p.Degrade = true;
    // Body and bar take a shade of the light colour, and the gradient end a shade of the
    // background colour, moved in opposite directions.
    p.Color = p.BarColor = NuanceMenuOnglet(objet.GetCouleurClaire(), -0.3, -0.07);
    p.EndGradientColor = NuanceMenuOnglet(objet.GetCouleurFond(), 0.3, 0.07);
    p.BorderColor = p.CheckedColor = objet.GetCouleurClaire();
    p.SelectedColor = p.SelectedBorderColor = p.SeparatorColor = objet.GetCouleurSelection();
    p.MenuItemHeight = 20;
    p.BarWidth = 26;
    p.FlatMenu = true;
    p.PositionnementLikeBarMenu = true;
    // Taking the tab's address wraps it in a QPointer, which every action then keeps.
    RemplirMenuOnglet(*menu, onglet.Objet(), &onglet);
    return menu;
}
