#pragma once
// The wait window with rounded corners, the skinned gauge and button and a
// skin's colours, and the IProgression through which callers drive it: the
// last reference hides the window and frees it once its events are over
// (it may be in its own button's click).

#include "Ihm/Patience/MerePatience.h"
#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include "Objets/Services/Progression.h"
#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(HvPatience, TraitementEnCours, u"Traitement en cours ...")

class THvbsSkinButton;
class THvbsSkinGauge;
class THvGaugeInfinie;

class THvCustomPatienceSkinnable : public THvMerePatience, public TAvecArrondi, public TAvecSkinnable {
public:
    static constexpr int kBordure = 8;

    THvCustomPatienceSkinnable(QWidget* parent, THvbsSkinData* skinData, quint8 options, const QString& texte,
                               IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);
    THvbsSkinGauge* JaugeSkin() const;
    THvGaugeInfinie* JaugeSansFin() const;
    THvbsSkinButton* BoutonInterrompre() const;

protected:
    QWidget* CreerJauge() override;
    QWidget* CreerJaugeInfinie() override;
    QWidget* CreerBouton() override;
    void CreerRegion() override;
    void MettreAJourVisibilite() override;
    void RafraichirJauge() override;
    void Disposer() override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    TColor FColor;
    QRegion FRegion;
};

class THvSkinPatience : public THvCustomPatienceSkinnable {
public:
    THvSkinPatience(QWidget* parent, THvbsSkinData* skinData, quint8 options = THvMerePatience::kOptionJaugeInfinie,
                    const QString& texte = HvPatience_RS_TraitementEnCours.Texte(),
                    IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
};

// A new wait window, hidden, behind its IProgression.
Ref<IProgression> CreerProgression(THvbsSkinData* skinData, quint8 options, const QString& texte,
                                   IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
// The window behind an IProgression that CreerProgression made; nil for
// another one, or once the window is gone.
THvSkinPatience* FenetreDeProgression(IProgression* progression);
