#pragma once
// The rounded form in a skin's colours: its skin data (given, or pushed from
// its owner) sets the window's colour (CouleurLight) and the outline's
// (CouleurFoncee) and reaches the dialog band, which shows itself active or
// inactive with the window. The base of the relay's windows and of the
// toolkit's wait and update windows.

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/Formes/FormArrondie.h"
#include "Ihm/Regions/Skinnable.h"

#include <functional>

class THvSkinFormArrondie : public THvCustomFormArrondie, public TAvecSkinnable {
public:
    explicit THvSkinFormArrondie(QWidget* parent = nullptr);

    THvSkinPanelTitreDlg* BandeauDlg() const { return static_cast<THvSkinPanelTitreDlg*>(Bandeau()); }

    // The band's buttons.
    bool Aide() const { return Bandeau()->Bouton(TBoutonTitre::Aide); }
    void SetAide(bool present) { SetBoutonBandeau(TBoutonTitre::Aide, present); }
    bool Configuration() const { return Bandeau()->Bouton(TBoutonTitre::Configuration); }
    void SetConfiguration(bool present) { SetBoutonBandeau(TBoutonTitre::Configuration, present); }
    bool Maximiser() const { return Bandeau()->Bouton(TBoutonTitre::Maximiser); }
    void SetMaximiser(bool present) { SetBoutonBandeau(TBoutonTitre::Maximiser, present); }
    bool Fermer() const { return Bandeau()->Bouton(TBoutonTitre::Fermer); }
    void SetFermer(bool present) { SetBoutonBandeau(TBoutonTitre::Fermer, present); }
    void SetImage(const TGraphique& image);

    // Told the skin data once the form has applied it.
    std::function<void(THvbsSkinData* skinData)> OnPostInitSkinData;

protected:
    void SurActivation(bool active) override;

private:
    void SetBoutonBandeau(TBoutonTitre bouton, bool present);
    void AppliquerSkinData(THvbsSkinData* skinData);
};
