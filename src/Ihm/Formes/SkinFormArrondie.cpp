/*
 * A rounded form whose skin data colour the window (CouleurLight) and its outline (CouleurFoncee)
 * before being passed on to OnPostInitSkinData. The band's buttons and picture are changed through
 * the band, which is repainted after each change, and activation is mirrored on the dialog band
 * before the base form handles it.
 */
#include "Ihm/Formes/SkinFormArrondie.h"

#include "Ihm/GestionSkin/SkinData.h"

THvSkinFormArrondie::THvSkinFormArrondie(QWidget* parent)
    : THvCustomFormArrondie(parent, new THvSkinPanelTitreDlg), TAvecSkinnable(this) {
    Skinnable().SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkinData(skinData); });
}

void THvSkinFormArrondie::SetBoutonBandeau(TBoutonTitre bouton, bool present) {
    Bandeau()->SetBouton(bouton, present);
    Bandeau()->update();
}

void THvSkinFormArrondie::SetImage(const TGraphique& image) {
    Bandeau()->SetImage(image);
    Bandeau()->update();
}

void THvSkinFormArrondie::AppliquerSkinData(THvbsSkinData* skinData) {
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    SetColor(jeu.CouleurLight);
    GetCouleurBordure().SetCouleurActive(jeu.CouleurFoncee);
    if (OnPostInitSkinData) OnPostInitSkinData(skinData);
}

void THvSkinFormArrondie::SurActivation(bool active) {
    // The band is set only when its state differs, and always before the base form reacts to the
    // activation.
    if (BandeauDlg()->Active() != active) BandeauDlg()->SetActive(active);
    THvCustomFormArrondie::SurActivation(active);
}
