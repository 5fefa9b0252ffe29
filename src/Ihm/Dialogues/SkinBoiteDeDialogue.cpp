/*
 * Builds the skinned dialog on the shared dialog base. It paints the dialog from the skin's colour
 * set at construction and again at skin initialisation, and it mirrors window activation on the
 * skinned band.
 */
#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QApplication>
#include <QEvent>

THvCustomSkinBoiteDeDialogue::THvCustomSkinBoiteDeDialogue(QWidget* proprietaire, THvBDBoutons boutons,
                                                           const QString& titre, TClasseCadre classeCadre,
                                                           THvbsSkinData* skinData, const TGraphique* image)
    : THvCustomBoiteDeDialogue(proprietaire, TGenreBandeau::Skin, boutons, titre, classeCadre, image, skinData) {
    // Without skin data the base colours stay as they are.
    if (skinData) AppliquerCouleursSkin(skinData);
}

THvSkinPanelTitreDlg* THvCustomSkinBoiteDeDialogue::BandeauSkin() const {
    // Relies on the band built for TGenreBandeau::Skin being a THvSkinPanelTitreDlg.
    return static_cast<THvSkinPanelTitreDlg*>(BandeauTitre());
}

void THvCustomSkinBoiteDeDialogue::AppliquerCouleursSkin(THvbsSkinData* skinData) {
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    SetColor(jeu.CouleurLight);
    GetCouleurBordure().SetCouleurActive(jeu.CouleurFoncee);
}

void THvCustomSkinBoiteDeDialogue::InitialisationSkin(THvbsSkinData* skinData) {
    AppliquerCouleursSkin(skinData);
    // The buttons are placed again once the colours are applied.
    PlacerBoutons();
}

void THvCustomSkinBoiteDeDialogue::changeEvent(QEvent* evenement) {
    THvCustomBoiteDeDialogue::changeEvent(evenement);
    if (evenement->type() != QEvent::ActivationChange) return;
    const bool active = isActiveWindow();
    // The band is set only when its state differs, but the repaint runs on every activation
    // change.
    if (BandeauSkin()->Active() != active) BandeauSkin()->SetActive(active);
    update();
}
