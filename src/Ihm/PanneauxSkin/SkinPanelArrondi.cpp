/*
 * Colours a rounded panel from its skin data. InitialiserSkin sets the fill and both border
 * colours, then calls OnPostInitSkinData. Each paint first makes sure the helper has taken its
 * skin data.
 */
#include "Ihm/PanneauxSkin/SkinPanelArrondi.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/GestionSkin/SkinData.h"

THvSkinPanelArrondi::THvSkinPanelArrondi(QWidget* parent) : THvCustomPanelArrondi(parent), TAvecSkinnable(this) {
    SetOnInitialiseSkinData([this](THvbsSkinData* donnees) { InitialiserSkin(donnees); });
}

void THvSkinPanelArrondi::InitialiserSkin(THvbsSkinData* skinData) {
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    SetColor(jeu.CouleurLight);
    GetCouleurBordure().SetCouleurActive(jeu.CouleurFoncee);
    GetCouleurBordure().SetCouleurInactive(jeu.CouleurFoncee);
    if (OnPostInitSkinData) SansException([&] { OnPostInitSkinData(skinData); });
}

void THvSkinPanelArrondi::paintEvent(QPaintEvent* evenement) {
    // The helper starts before the base paint, so colours set by InitialiserSkin are already in
    // place for this paint.
    Skinnable().InitSiNecessaire();
    THvCustomPanelArrondi::paintEvent(evenement);
}
