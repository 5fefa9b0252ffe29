#pragma once
// Title bands in the skin's colours: button pictures from the skin data's
// named pictures (the language module's otherwise), and colours and font
// from the skin data's current set, for main windows (principal or
// secondary band) and for dialogs (active or inactive).

#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/Regions/Skinnable.h"

class THvSkinCustomPanelTitre : public THvCustomPanelTitre, public TAvecSkinnable {
public:
    explicit THvSkinCustomPanelTitre(QWidget* parent = nullptr,
                                     IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    // Reloads the pictures of help, close, configuration, full screen,
    // contact, photo, pin and assistant.
    virtual void AppliquerSkinData(THvbsSkinData* skinData);

protected:
    void ChargerImageBouton(TBoutonTitre bouton) override;
    void paintEvent(QPaintEvent* evenement) override;
    // Takes skin font `numero`: family, size, colour and style.
    void PrendrePolice(THvbsSkinData& skinData, qint32 numero);
    // Applies the skin data again when it has some (a setting changed).
    void Reappliquer();
};

enum class EnumTypeTitre { TT_Principal, TT_Secondaire };

class THvSkinPanelTitre : public THvSkinCustomPanelTitre {
public:
    explicit THvSkinPanelTitre(QWidget* parent = nullptr, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    EnumTypeTitre TypeTitre() const { return FTypeTitre; }
    void SetTypeTitre(EnumTypeTitre type);
    void AppliquerSkinData(THvbsSkinData* skinData) override;

private:
    EnumTypeTitre FTypeTitre = EnumTypeTitre::TT_Principal;
};

class THvSkinPanelTitreDlg : public THvSkinCustomPanelTitre {
public:
    explicit THvSkinPanelTitreDlg(QWidget* parent = nullptr,
                                  IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    bool Active() const { return FActive; }
    void SetActive(bool active);
    void AppliquerSkinData(THvbsSkinData* skinData) override;

private:
    bool FActive = true;
};
