#pragma once
// The tabs of a work group, and under the current tab one image button per
// visible display of it. The buttons slide out of the tab when it becomes
// current (a pause of 10 ms before each, on injectable timers); a band under
// the tabs shows which display is current.

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"

#include <QPointer>

#include <vector>

class IFabriqueMinuteurs;
class TAffichage;
class TGroupeDeTravail;
class TOnglets;
class THvFlatBoutonImageOptim;

class THvControleOngletsEtAffichages : public THvControleCollectionAffichage {
public:
    explicit THvControleOngletsEtAffichages(QWidget* parent = nullptr);
    ~THvControleOngletsEtAffichages() override;

    // A display was activated.
    TNotifyActionObjetAffichage OnAffichageActivate;

    // Shows the tabs of a work group (their collection's owner) in its colours.
    void SetOnglets(TOnglets* onglets);
    TGroupeDeTravail* GroupeDeTravail() const { return FGroupe; }
    // The work group's colours (the predefined Souris without one).
    TJeuxCouleurs JeuCouleurs() const;

    // The pause between two buttons sliding out (the machine's timers by default).
    void SetFabriqueMinuteurs(IFabriqueMinuteurs* fabrique) { FFabrique = fabrique; }

    bool PlacementEnCours() const { return FPlacement; }
    // The buttons of the current tab's displays, in order.
    std::vector<THvFlatBoutonImageOptim*> Boutons() const;
    // The button of the current display, nil when none.
    QWidget* BoutonSelectionne() const;

    bool RequeteActivation(TGraphicTab& onglet) override;
    void Activation(TGraphicTab& onglet, bool immediat) override;

protected:
    TGraphicTab* CreerOnglet(TObjetAffichage& objet) override;
    void OrdonnerOnglets() override;
    void PlacerAffichages(bool immediat) override;
    void InitialiserCouleursPolices() override;
    int SurHauteur() const override { return 18; }
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void LibererBoutons();
    void CliquerBouton(THvFlatBoutonImageOptim& bouton);
    void RemettreBoutonCourant();

    TGroupeDeTravail* FGroupe = nullptr;
    std::vector<QPointer<THvFlatBoutonImageOptim>> FBoutons;  // children of the control
    QPointer<QWidget> FBoutonSurvole;
    bool FPlacement = false;
    IFabriqueMinuteurs* FFabrique = nullptr;
};
