/*
 * Gives title bands their skin's button pictures, colours and font. The constructor hooks the
 * skin's initialisation to the virtual AppliquerSkinData, so each derived band's override runs,
 * and painting triggers that initialisation when it is first needed. The derived bands' setters go
 * through Reappliquer, which only acts once the skin is initialised. Each override first reloads
 * the base pictures, then sets the fill colour, the gradient ends and the caption font from the
 * skin's colour set.
 */
#include "Ihm/Bandeaux/SkinPanelTitre.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Cases/PoliceSkin.h"
#include "Ihm/GestionSkin/SkinData.h"

namespace {

// Maximiser and BasculeCours are not in this list, so a skin reload leaves their pictures as they
// are.
constexpr TBoutonTitre kBoutonsSkin[] = {TBoutonTitre::Aide,       TBoutonTitre::Fermer,  TBoutonTitre::Configuration,
                                         TBoutonTitre::PleinEcran, TBoutonTitre::Contact, TBoutonTitre::Photo,
                                         TBoutonTitre::Punaise,    TBoutonTitre::Assistant};

}  // namespace

THvSkinCustomPanelTitre::THvSkinCustomPanelTitre(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : THvCustomPanelTitre(parent, minuteurs), TAvecSkinnable(this) {
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkinData(skinData); });
}

void THvSkinCustomPanelTitre::AppliquerSkinData(THvbsSkinData*) {
    for (const TBoutonTitre bouton : kBoutonsSkin) ChargerImageBouton(bouton);
}

void THvSkinCustomPanelTitre::ChargerImageBouton(TBoutonTitre bouton) {
    THvFlatBoutonImage* b = BoutonTitre(bouton);
    // A picture found in the skin wins and the base loader is skipped. The base loader runs
    // instead when the button is absent, is Maximiser, the skin is not initialised yet, or the
    // skin has no picture of that name.
    if (b && bouton != TBoutonTitre::Maximiser && Skinnable().IsInitialized())
        if (const TGraphique* image = GetHvSkinData()->GetImage(NomImage(bouton))) {
            b->SetImage(image);
            return;
        }
    THvCustomPanelTitre::ChargerImageBouton(bouton);
}

void THvSkinCustomPanelTitre::paintEvent(QPaintEvent* evenement) {
    // Initialising here applies the skin data before the first drawing, so the band never paints
    // with the base defaults.
    Skinnable().InitSiNecessaire();
    THvCustomPanelTitre::paintEvent(evenement);
}

void THvSkinCustomPanelTitre::PrendrePolice(THvbsSkinData& skinData, qint32 numero) {
    const TPoliceCouleur& source = skinData.GetPolice(numero);
    QFont police = font();
    PrendreFormePoliceSkin(police, source);
    // The colour is set before SetPolice, so applying the font finds the skin's colour already in
    // place.
    SetCouleurPolice(CouleurPoliceSkin(source));
    SetPolice(police);
}

void THvSkinCustomPanelTitre::Reappliquer() {
    if (Skinnable().IsInitialized()) AppliquerSkinData(GetHvSkinData());
}

THvSkinPanelTitre::THvSkinPanelTitre(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : THvSkinCustomPanelTitre(parent, minuteurs) {}

void THvSkinPanelTitre::SetTypeTitre(EnumTypeTitre type) {
    FTypeTitre = type;
    Reappliquer();
}

void THvSkinPanelTitre::AppliquerSkinData(THvbsSkinData* skinData) {
    THvSkinCustomPanelTitre::AppliquerSkinData(skinData);
    // The base reload runs before this check, so pictures fall back to the language module's even
    // without skin data.
    if (!skinData) return;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    const bool principal = FTypeTitre == EnumTypeTitre::TT_Principal;
    // A principal band fades from the dark colour to Moyen1 and takes skin font 3. A secondary
    // band has Moyen1 at both ends, so it looks flat, and takes font 5.
    const TColor fond = principal ? jeu.CouleurFoncee : jeu.CouleurMoyen1;
    SetColor(fond);
    SetCouleurDebutDegrade(fond);
    SetCouleurFinDegrade(jeu.CouleurMoyen1);
    PrendrePolice(*skinData, principal ? 3 : 5);
    ChargerImageBouton(TBoutonTitre::Aide);
    ChargerImageBouton(TBoutonTitre::Fermer);
}

THvSkinPanelTitreDlg::THvSkinPanelTitreDlg(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : THvSkinCustomPanelTitre(parent, minuteurs) {
    SetDegrade(false);
}

void THvSkinPanelTitreDlg::SetActive(bool active) {
    FActive = active;
    Reappliquer();
}

void THvSkinPanelTitreDlg::AppliquerSkinData(THvbsSkinData* skinData) {
    THvSkinCustomPanelTitre::AppliquerSkinData(skinData);
    if (!skinData) return;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    // An active dialog band takes the dark colour and skin font 3. An inactive one takes Moyen1
    // and the shape of font 6.
    if (FActive) {
        SetColor(jeu.CouleurFoncee);
        PrendrePolice(*skinData, 3);
    } else {
        SetColor(jeu.CouleurMoyen1);
        const TPoliceCouleur& source = skinData->GetPolice(6);
        QFont police = font();
        PrendreFormePoliceSkin(police, source);
        // The caption colour changes to Light only when it differs from font 6's own colour.
        // Otherwise the previous caption colour is kept, for example the one font 3 set while the
        // band was active.
        if (jeu.CouleurLight != CouleurPoliceSkin(source)) SetCouleurPolice(jeu.CouleurLight);
        SetPolice(police);
    }
    // Both gradient ends follow the fill colour, so the band stays flat even if the gradient is
    // turned back on.
    SetCouleurDebutDegrade(Color());
    SetCouleurFinDegrade(Color());
}
