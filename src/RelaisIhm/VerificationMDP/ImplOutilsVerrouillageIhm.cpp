/*
 * Builds the lock's delay menu and button for the window toolkit and registers this as the
 * IOutilsVerrouillageIhm extension. CreerMenu replaces the caller's menu variable with a new popup
 * whose only picture is the check mark; it also takes its colours from the skin data when there is
 * any. ViderMenu and AjouterItemMenu then refill that menu, and each item's click runs the
 * caller's callback on the menu.
 */
#include "RelaisIhm/VerificationMDP/ImplOutilsVerrouillageIhm.h"

#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QAction>

namespace {

// The check mark is the only picture CreerMenu puts in the menu's picture list, so its index is 0.
constexpr int kImageCocheDelais = 0;

}  // namespace

THvPopupMenu* TOutilsVerrouillageIhm::CreerMenu(QWidget* proprietaire, QPointer<THvPopupMenu>& menu,
                                                THvbsSkinData* donneesSkin) {
    // The previous menu is freed before the variable is overwritten.
    LibererMenu(menu);
    menu = new THvPopupMenu(proprietaire);
    TParametresMenu& parametres = menu->Parametres();
    const TGraphique coche = ChargerImageCache(QStringLiteral("CocheVerte"), TClasseGraphique::Png, false);
    parametres.Images = {SansCouleurTransparente(coche.Image(), kCouleurTransparenteArtwork)};
    // Without skin data, the menu keeps its default colours.
    if (donneesSkin) {
        const TJeuxCouleurs& jeu = donneesSkin->SkinJeuxCouleurs();
        parametres.Color = jeu.CouleurLight;
        parametres.BarColor = parametres.SelectedColor = parametres.SelectedBorderColor = jeu.CouleurMoyen1;
        parametres.EndGradientColor = jeu.CouleurMoyen2;
    }
    return menu;
}

void TOutilsVerrouillageIhm::LibererMenu(QPointer<THvPopupMenu>& menu) {
    if (menu) menu->deleteLater();
    menu = nullptr;
}

void TOutilsVerrouillageIhm::ViderMenu(THvPopupMenu& menu) {
    // The actions are deleted later because the click being handled may belong to one of them.
    for (QAction* ancien : menu.actions()) {
        menu.removeAction(ancien);
        ancien->deleteLater();
    }
}

void TOutilsVerrouillageIhm::AjouterItemMenu(THvPopupMenu& menu, const QString& libelle, quint32 tag, bool coche,
                                             std::function<void(THvPopupMenu& menu)> clic) {
    QAction* item = menu.addAction(libelle);
    item->setData(tag);
    // An index of -1 gives the item no picture, so only items marked coche show the mark.
    TMenuUtilitaires::SetImageIndex(*item, coche ? kImageCocheDelais : -1);
    // The menu may be destroyed before the click. The guard then skips the callback, and an empty
    // callback is also skipped.
    TMenuUtilitaires::SurClic(*item, [clic = std::move(clic), menuGarde = QPointer<THvPopupMenu>(&menu)] {
        if (menuGarde && clic) clic(*menuGarde);
    });
}

void TOutilsVerrouillageIhm::AppliquerAspectBouton(THvFlatBoutonImage& bouton, const QString& image,
                                                   const QString& bulle) {
    bouton.ChargerImagePng(image);
    bouton.SetHint(bulle);
    // The same text goes to the button's own hint and to Qt's tooltip.
    bouton.setToolTip(bulle);
}

void DeclarerOutilsVerrouillageIhm() {
    // Registration happens once; later calls do nothing.
    if (GetOutilsVerrouillageIhm()) return;
    TSingletonDictionnaireExtensions::AjouterExtension(
        IOutilsVerrouillageIhm::IID, static_cast<IOutilsVerrouillageIhm*>(CreerRef<TOutilsVerrouillageIhm>().get()));
}
