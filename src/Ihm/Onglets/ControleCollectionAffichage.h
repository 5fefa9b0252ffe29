#pragma once
// A row of tabs showing one level of the display model: one tab per visible
// node, a click activates its node, resting the pointer on a tab drops down
// the menu of the node's children. Captions switch to their short form, all
// at once, when the full ones do not fit.

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <vector>

class TCollectionAffichage;
class TGraphicTab;
class TObjetAffichage;

// Events of the tab controls; the query may refuse by clearing `accepter`.
using TNotifyActionObjetAffichage = std::function<void(QWidget* controle, TObjetAffichage& objet)>;
using TNotifyQueryActionObjetAffichage = std::function<void(QWidget* controle, TObjetAffichage& objet, bool& accepter)>;

enum class TLeftRight { Left, Right };

class THvControleCollectionAffichage : public QWidget {
public:
    explicit THvControleCollectionAffichage(QWidget* parent = nullptr);
    ~THvControleCollectionAffichage() override;

    TColor Couleur = clBtnFace;  // behind the tabs
    TColor CouleurNonSelectionne = 0xC0C0C0;
    TLeftRight Alignement = TLeftRight::Left;
    int Chevauchement = 5;  // overlap of neighbouring tabs
    int MargeTexte = 10;    // left margin of the caption
    int RayonCourbure = 13; // radius of a tab's rounded right end
    bool CocheSurMenuObjetCourant = false;

    TNotifyQueryActionObjetAffichage OnQueryPageActivate;
    TNotifyActionObjetAffichage OnPageActivate;
    TNotifyActionObjetAffichage OnPageEnter;
    TNotifyActionObjetAffichage OnPageLeave;

    int HauteurOnglet() const { return FHauteurOnglet; }
    // The control is a few pixels higher than its tabs.
    virtual void SetHauteurOnglet(int hauteur);

    // Shows a collection (nil: none); the control does not own it.
    void SetCollection(TCollectionAffichage* collection);
    TCollectionAffichage* Collection() const { return FCollection; }
    // 0: full captions, 1: short ones.
    int ModeLibelle() const { return FModeLibelle; }
    // In model order.
    const std::vector<TGraphicTab*>& Onglets() const { return FOnglets; }
    TGraphicTab* OngletDe(const TObjetAffichage* objet) const;

    const QFont& PoliceSelection() const { return FPoliceSelection; }
    const QFont& PoliceDesactivee() const { return FPoliceDesactivee; }
    const QFont& PoliceSurvol() const { return FPoliceSurvol; }
    QColor CouleurPolice, CouleurPoliceSelection, CouleurPoliceDesactivee, CouleurPoliceSurvol;

    // After changes of the model: matches the tabs to the visible nodes
    // (unless the structure is kept) and activates the current node's tab.
    virtual void MettreAJour(bool garderStructure);
    virtual bool RequeteActivation(TGraphicTab& onglet);
    virtual void Activation(TGraphicTab& onglet, bool immediat);
    // Places the tabs (and what depends on them) again.
    void Disposer();

protected:
    // Makes the tab of a node (the class of tabs of the control).
    virtual TGraphicTab* CreerOnglet(TObjetAffichage& objet);
    virtual void ViderOnglets();
    virtual void OrdonnerOnglets();
    virtual void PlacerAffichages(bool /*immediat*/) {}
    virtual void InitialiserCouleursPolices();
    // The height of the control over that of its tabs.
    virtual int SurHauteur() const { return 3; }

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

    // The tab of the current node, nil when none.
    TGraphicTab* OngletCourant() const;

private:
    TCollectionAffichage* FCollection = nullptr;
    int FHauteurOnglet = 20;
    int FModeLibelle = 0;
    std::vector<TGraphicTab*> FOnglets;  // children of the control
    QFont FPoliceSelection, FPoliceDesactivee, FPoliceSurvol;
};
