#pragma once
// The bars of a skinned list panel. Each holds a skinned scroll bar kept in
// step with the list in pixels (DefilementPixels.h); the horizontal bar also
// carries the two count labels, the vertical one the optional buttons (key,
// pencil, bin, deploy, statistics) and the cumulation levels.

#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/ListesSkin/DefilementPixels.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class THvFlatBoutonImage;

// What the bars ask of the list they serve.
class IListeDefilee {
public:
    virtual ~IListeDefilee() = default;
    // The scrollable columns (horizontal) or rows (vertical) in pixels.
    virtual TAxePixels Axe(Qt::Orientation sens) const = 0;
    // The visible extent and the extent scrolled away.
    virtual qint64 PagePixels(Qt::Orientation sens) const = 0;
    virtual qint64 DecalagePixels(Qt::Orientation sens) const = 0;
    // The first scrollable column (row) shown becomes `cellule`.
    virtual void AllerA(Qt::Orientation sens, qint64 cellule) = 0;
    // A line (code 0 back, 1 on) or a page (2 back, 3 on).
    virtual void Defiler(Qt::Orientation sens, int code) = 0;
    // False while an in-place input runs in the list.
    virtual bool DefilementAutorise() const = 0;
    // The top-left cell pulled back within its last position.
    virtual void AjusterCoinHautGauche() = 0;
};

// Scroll codes of the bars.
inline constexpr int kDefilerLigneArriere = 0;
inline constexpr int kDefilerLigneAvant = 1;
inline constexpr int kDefilerPageArriere = 2;
inline constexpr int kDefilerPageAvant = 3;

class THvAscenseurListe : public QWidget {
public:
    THvAscenseurListe(QWidget* parent, IListeDefilee& liste, Qt::Orientation sens);

    THvbsSkinScrollBar& Barre() { return *FBarre; }
    const THvbsSkinScrollBar& Barre() const { return *FBarre; }
    Qt::Orientation Sens() const { return FSens; }
    // True while the user holds the thumb.
    bool Suivi() const { return FSuivi; }
    const TValeursBarre& Valeurs() const { return FValeurs; }

    // Lays out the bar's controls.
    virtual void Disposer() = 0;
    // Range and page from the list's sizes, the list's top-left pulled back
    // first.
    void MettreAJourPlage();
    // Position from the list's top-left (not while the thumb is held).
    void MettreAJourPosition();

protected:
    void resizeEvent(QResizeEvent* evenement) override;
    void Defiler(int code);

    IListeDefilee& FListe;

private:
    void AppliquerValeurs();
    void SuivreCurseur();

    Qt::Orientation FSens;
    THvbsSkinScrollBar* FBarre;
    TValeursBarre FValeurs;
    bool FSuivi = false;
    int FPositionAppui = 1;  // the bar's position when pressed, before it moves itself
};

// The horizontal bar and its two labels: the selection count (20 wide) and
// the extraction count (50 wide).
class THvAscenseurHListe : public THvAscenseurListe {
public:
    THvAscenseurHListe(QWidget* parent, IListeDefilee& liste);

    QLabel& LabelSelection() { return *FSelection; }
    QLabel& LabelExtraction() { return *FExtraction; }
    void Disposer() override;
    // Shown while its scroll bar or a label is.
    bool DoitEtreVisible() const;

private:
    QLabel* FSelection;
    QLabel* FExtraction;
};

// The buttons of the vertical bar, in their order from the top.
enum TBoutonListe { blCle, blCrayon, blPoubelle, blDeploiement, blStat, kNombreBoutonsListe };

class THvAscenseurVListe : public THvAscenseurListe {
public:
    static constexpr int kNiveauxMax = 5;

    THvAscenseurVListe(QWidget* parent, IListeDefilee& liste);

    // A button made when enabled, freed when disabled.
    void SetAvecBouton(TBoutonListe bouton, bool avec);
    THvFlatBoutonImage* Bouton(TBoutonListe bouton) const { return FBoutons[bouton]; }

    int NombreNiveaux() const { return FNombreNiveaux; }
    // Ignored outside 0..5 or unchanged; the current level becomes the count
    // below 2, else 1.
    void SetNombreNiveaux(int nombre);
    int NiveauCourant() const { return FNiveauCourant; }
    // Accepted within 0..NombreNiveaux, when it changes, and for 0 only with
    // the button without cumulation. Answers whether it was.
    bool SetNiveauCourant(int niveau);
    bool AvecBoutonSansCumul() const { return FAvecSansCumul; }
    // Ignored while there is no level.
    void SetAvecBoutonSansCumul(bool avec);
    // Level buttons 0..NombreNiveaux - 1, then the one without cumulation
    // (tag 5), when they exist.
    THvFlatBoutonImage* BoutonNiveau(int numero) const;

    void Disposer() override;
    bool DoitEtreVisible() const;

    // Clicks, as the panel routes them; the pictures are recoloured by the
    // panel when it has a skin.
    std::function<void(TBoutonListe bouton)> SurClicBouton;
    std::function<void()> SurClicNiveau;
    std::function<void(THvFlatBoutonImage& bouton)> SurImageChargee;

private:
    void CreerNiveaux();
    THvFlatBoutonImage* CreerBouton(const QString& image, int taille);

    std::array<THvFlatBoutonImage*, kNombreBoutonsListe> FBoutons{};
    std::array<THvFlatBoutonImage*, kNiveauxMax + 1> FNiveaux{};  // the last: without cumulation
    int FNombreNiveaux = 0;
    int FNiveauCourant = 0;
    bool FAvecSansCumul = false;
};
