/*
 * Popup menus whose TStyleMenu is attached at construction and again before each Popup. Closing,
 * seen in hideEvent, fires OnPopupClosed. The skin variant recolours from skin data at every
 * opening. A flag keeps Popup's own recolouring from being repeated by the aboutToShow that
 * popup() raises.
 */
#include "Ihm/Menus/PopupMenu.h"

#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Regions/Skinnable.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <utility>

THvPopupMenu::THvPopupMenu(QWidget* proprietaire)
    : TPorteurStyleMenu(TParametresMenu{}, TStyleMenu::TypeMenu::Popup), TMenuDessine(proprietaire) {
    TMenuUtilitaires::Menu_SetItemEvent(*this, *FStyle);
}

THvPopupMenu::~THvPopupMenu() = default;

void THvPopupMenu::Popup(int x, int y) {
    if (OnInitBeforePopup) OnInitBeforePopup();
    // Attached again so items and submenus added since are styled too.
    TMenuUtilitaires::Menu_SetItemEvent(*this, *FStyle);
    popup(QPoint(x, y));
}

void THvPopupMenu::PopupClosed() {
    if (OnPopupClosed) OnPopupClosed();
}

void THvPopupMenu::hideEvent(QHideEvent* evenement) {
    TMenuDessine::hideEvent(evenement);
    // An exception from the close handler stops here.
    SansException([this] { PopupClosed(); });
}

bool THvSkinPopupMenu::PrendreCouleursSkin() {
    // With no control given, the parent widget is used.
    QWidget* controle = FPopupComponent ? FPopupComponent.data() : parentWidget();
    // The style is attached even when no skin data is found and the colours stay as they were.
    TMenuUtilitaires::Menu_SetItemEvent(*this, Style());
    THvbsSkinData* skinData = nullptr;
    if (!controle || !TOutilSkinnable::ChercherSkinData(controle, skinData)) return false;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    TParametresMenu& p = Parametres();
    // With a gradient, the start is the light colour less saturated and darker, and the end is the
    // middle colour more saturated and lighter.
    if (p.Degrade) {
        double h = 0, s = 0, l = 0;
        TUtilitairesCouleur::RGBtoHSL(jeu.CouleurLight, h, s, l);
        p.Color = p.BarColor = TUtilitairesCouleur::HSLtoRGB(h, s - 0.3, l - 0.07);
        TUtilitairesCouleur::RGBtoHSL(jeu.CouleurMoyen1, h, s, l);
        p.EndGradientColor = TUtilitairesCouleur::HSLtoRGB(h, s + 0.3, l + 0.07);
    } else {
        p.Color = p.BarColor = jeu.CouleurMoyen1;
    }
    p.BarWidth = 10;
    p.SelectedColor = jeu.CouleurFoncee;
    p.SelectedBorderColor = jeu.CouleurMoyen1;
    p.SeparatorColor = jeu.CouleurFoncee;
    return true;
}

THvSkinPopupMenu::THvSkinPopupMenu(QWidget* proprietaire) : THvPopupMenu(proprietaire) {
    connect(this, &QMenu::aboutToShow, this, [this] {
        // The flag is read and cleared: after Popup it skips the second colouring, while exec or
        // QMenu::popup find it false and colour here.
        if (!std::exchange(FCouleursPrises, false)) SansException([this] { PrendreCouleursSkin(); });
    });
}

void THvSkinPopupMenu::Popup(int x, int y) {
    PrendreCouleursSkin();
    FCouleursPrises = true;
    THvPopupMenu::Popup(x, y);
    FCouleursPrises = false;
}
