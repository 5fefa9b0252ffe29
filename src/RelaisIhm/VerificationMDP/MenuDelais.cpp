/*
 * Fills and creates the lock's delay menu from the lock's entries. CreerMenuDelais frees the old
 * menu, makes a skinned popup with the check mark as picture 0, and hands it to RemplirMenuDelais.
 * RemplirMenuDelais replaces the items, one per entry, each tagged with its delay. A click either
 * goes to the caller's handler or sets the lock's delay and refills the menu.
 */
#include "RelaisIhm/VerificationMDP/MenuDelais.h"

#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Skin/SkinData.h"

#include "Relais/Verrouillage/VerrouillageAdmin.h"

#include <QAction>

namespace {

constexpr int kImageCocheDelais = 0;

}  // namespace

void RemplirMenuDelais(IVerrouillageAdministrationAuthentification& verrou, THvPopupMenu& menu,
                       TGestionnaireMenuDelais gestionnaire) {
    const QList<TypeEntreeMenuDelai> entrees = verrou.EntreesMenuDelais();
    // Returning before the clearing means an empty list leaves the existing items untouched.
    if (entrees.isEmpty()) return;
    // The items go later: the click being handled may be one of theirs.
    for (QAction* ancien : menu.actions()) {
        menu.removeAction(ancien);
        ancien->deleteLater();
    }
    // Lets each click check that the menu still exists before refilling it.
    const QPointer<THvPopupMenu> menuGarde(&menu);
    for (const TypeEntreeMenuDelai& entree : entrees) {
        QAction* item = menu.addAction(entree.Libelle);
        item->setData(entree.Delai);
        TMenuUtilitaires::SetImageIndex(*item, entree.Coche ? kImageCocheDelais : -1);
        TMenuUtilitaires::SurClic(*item, [delai = entree.Delai, gestionnaire, &verrou, menuGarde] {
            // A caller's handler takes the click entirely: the lock's delay is not changed and the
            // menu is not refilled.
            if (gestionnaire) {
                gestionnaire(delai);
                return;
            }
            // Choosing the delay already in force does nothing.
            if (delai == verrou.GetDelai()) return;
            verrou.ChoisirDelai(delai);
            // Refilling rebuilds the items from the lock's entries, so the marks are read again
            // after the change. For example, with 300 s marked, a click on 600 calls
            // ChoisirDelai(600) and then rebuilds the menu.
            if (menuGarde) RemplirMenuDelais(verrou, *menuGarde);
        });
    }
}

void CreerMenuDelais(IVerrouillageAdministrationAuthentification& verrou, QWidget* proprietaire,
                     QPointer<THvPopupMenu>& menu, TGestionnaireMenuDelais gestionnaire, THvbsSkinData* skinData) {
    // Checked before the old menu is freed, so the old menu is kept when the lock offers no
    // entries.
    if (verrou.EntreesMenuDelais().isEmpty()) return;
    LibererMenuDelais(menu);
    menu = new THvPopupMenu(proprietaire);
    TParametresMenu& parametres = menu->Parametres();
    const TGraphique coche = ChargerImageCache(QStringLiteral("CocheVerte"), TClasseGraphique::Png, false);
    parametres.Images = {SansCouleurTransparente(coche.Image(), kCouleurTransparenteArtwork)};
    if (skinData) {
        const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
        parametres.Color = jeu.CouleurLight;
        parametres.BarColor = parametres.SelectedColor = parametres.SelectedBorderColor = jeu.CouleurMoyen1;
        parametres.EndGradientColor = jeu.CouleurMoyen2;
    }
    RemplirMenuDelais(verrou, *menu, std::move(gestionnaire));
}

void LibererMenuDelais(QPointer<THvPopupMenu>& menu) {
    // The menu is deleted later because it may still be open.
    if (menu) menu->deleteLater();
    menu = nullptr;
}
