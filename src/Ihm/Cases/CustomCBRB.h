#pragma once
// Check boxes and radio buttons painted by the toolkit: a flat square or
// circle in the skin's colours, a hatched square for the third state, and
// an OnClick fired when the state changes (not on every click). The caption
// is plain text; an ampersand marks its accelerator, drawn underlined.

#include "Ihm/Dessin/Color.h"
#include "Ihm/Regions/Skinnable.h"


#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class THvCustomCBRB : public QWidget {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;

    static constexpr TColor kCouleurCocheDefaut = 0x00737373;
    static constexpr TColor kCouleurCadre = 0x00B3B3B3;
    static constexpr TColor kCouleurFond = 0x00FFFFFF;
    static constexpr TColor kCouleurDesactive = 0x00B3B3B3;
    static constexpr TColor kCouleurFondEnfonceDefaut = 0x00B3B3B3;
    static constexpr TColor kCouleurDefaut = 0x00F2F2F2;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& texte);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool automatique);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool aLaLigne);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState etat);
    bool Checked() const { return FChecked; }
    void SetChecked(bool coche);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool permis) { FAllowGrayed = permis; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    TColor CouleurCoche() const { return FCouleurCoche; }
    void SetCouleurCoche(TColor couleur);
    TColor CouleurFondEnfonce() const { return FCouleurFondEnfonce; }
    void SetCouleurFondEnfonce(TColor couleur);
    // The background; set, it no longer follows the parent's.
    TColor Color() const { return FCouleur; }
    void SetColor(TColor couleur);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool suivre);
    TColor CouleurPolice() const { return FCouleurPolice; }
    void SetCouleurPolice(TColor couleur);
    // The colour the caption is drawn in now: disabled, the enabled one where
    // the caption shows a setting in force (GarderValeurLisibleInactive),
    // the mark and frame greyed all the same.
    TColor CouleurLegende() const;
    // In the Tab order (else focusable by the mouse only).
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool tabulation);
    bool Tenu() const { return FTenu; }

    // The size measuring gives (the width stays with WordWrap).
    QSize TailleMesuree() const;
    // The kind's toggle, as a click from the mouse or the keys runs it.
    void Click();

    // Its size is its own (measured): a layout keeps it.
    QSize sizeHint() const override { return size(); }

    TEvenement OnClick;

protected:
    THvCustomCBRB(QWidget* parent, int taille);

    virtual void Basculer() = 0;
    virtual void GererChangement() = 0;
    // Measuring: the caption's distance from the mark (check box 14, radio
    // button 12), and how much narrower a check box with an empty caption
    // is (12).
    virtual int EcartLegende() const = 0;
    virtual int CorrectionLegendeVide() const = 0;
    virtual void DessinerMarque(QPainter& peintre, int haut) = 0;
    // Hatching (spacing 3, thickness 1) over a rectangle of the mark, laid
    // on the picture's pixels once the painter is done.
    void DemanderHachures(const QRect& rectangle, TColor couleur) { FHachures.emplace(rectangle, couleur); }
    // Runs before the background is painted and when the parent changes
    // (skin data taken then).
    virtual void InitSkinSiNecessaire() {}
    void Declencher();
    // Measuring waits for the kind's constructor (it asks the kind).
    void FinCreation() { FCree = true; }
    void Remesurer();
    // The colour of frame, mark and caption, given the enabled state.
    TColor SelonActivation(TColor couleur) const { return isEnabled() ? couleur : kCouleurDesactive; }
    int Taille() const { return FTaille; }

    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    int CorrectionLegende() const;
    int HauteurW() const;
    int HauteurLegende(int largeurDisponible) const;
    int LargeurDisponible() const;
    void SaisirAccelerateur();

    const int FTaille;  // the square's or circle's side
    bool FCree = false;
    QString FCaption;
    bool FAutoSize = true;
    bool FWordWrap = false;
    TCheckBoxState FState = TCheckBoxState::cbUnchecked;
    bool FChecked = false;
    bool FAllowGrayed = false;
    bool FTransparent = false;
    TColor FCouleurCoche = kCouleurCocheDefaut;
    TColor FCouleurFondEnfonce = kCouleurFondEnfonceDefaut;
    TColor FCouleur = kCouleurDefaut;
    bool FParentColor = true;
    TColor FCouleurPolice = 0x00000000;
    bool FTenu = false;
    int FAccelerateur = 0;
    std::optional<std::pair<QRect, TColor>> FHachures;
};

class THvCustomCheckBox : public THvCustomCBRB {
public:
    explicit THvCustomCheckBox(QWidget* parent = nullptr);

protected:
    void Basculer() override;
    void GererChangement() override;
    int EcartLegende() const override { return 14; }
    int CorrectionLegendeVide() const override;
    void DessinerMarque(QPainter& peintre, int haut) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
};

class THvCustomRadioButton : public THvCustomCBRB {
public:
    explicit THvCustomRadioButton(QWidget* parent = nullptr);

    int GroupeIndex() const { return FGroupeIndex; }
    void SetGroupeIndex(int groupe) { FGroupeIndex = groupe; }

protected:
    void Basculer() override;
    void GererChangement() override;
    int EcartLegende() const override { return 12; }
    int CorrectionLegendeVide() const override { return 0; }
    void DessinerMarque(QPainter& peintre, int haut) override;

private:
    int FGroupeIndex = 0;
};

// The skinned kinds: colours and font from the skin data they find in their
// containers.
class THvSkinCheckBox : public THvCustomCheckBox, public TAvecSkinnable {
public:
    explicit THvSkinCheckBox(QWidget* parent = nullptr);
    void AppliquerSkinData(THvbsSkinData* skinData);

protected:
    void InitSkinSiNecessaire() override { Skinnable().InitSiNecessaire(); }
};

class THvSkinRadioButton : public THvCustomRadioButton, public TAvecSkinnable {
public:
    explicit THvSkinRadioButton(QWidget* parent = nullptr);
    void AppliquerSkinData(THvbsSkinData* skinData);

protected:
    void InitSkinSiNecessaire() override { Skinnable().InitSiNecessaire(); }
};
