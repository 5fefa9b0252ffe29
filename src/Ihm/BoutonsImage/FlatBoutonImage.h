#pragma once
// A flat button drawn from a strip of six pictures of its size, side by side:
// normal, disabled, held, down, hot, down and hot. Buttons of one parent
// sharing a non-zero GroupIndex are exclusive: a button that goes down puts
// its group's other down button up, found by walking the parent's children.

#include "Ihm/Dessin/Color.h"
#include "Ihm/Images/Graphique.h"


#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class THvFlatBoutonImage : public QWidget {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;

    static constexpr int kNombreVignettes = 6;
    static constexpr TColor kCouleurTransparenteDefaut = 0x00FF00FF;

    explicit THvFlatBoutonImage(QWidget* parent = nullptr);
    ~THvFlatBoutonImage() override;

    // The frame shown for a state: disabled 1; down 5 when hot, else 3;
    // held 2; hot 4; else 0.
    static int NumeroVignette(bool desactive, bool enfonce, bool chaud, bool tenu);

    // Takes a strip (copied; a PNG is drawn over TransparentColor when
    // Transparent): the button becomes one frame's size. Nil (or an empty
    // picture) drops the strip.
    void SetImage(const TGraphique* image);
    // The strip of that name from the language module.
    void ChargerImagePng(const QString& nom);
    void ChargerImageBmp(const QString& nom);
    // Takes its own strip again.
    void RafraichirImage();
    const QImage& Bande() const { return FBande; }
    // The frame bitmap as last built (null without a strip).
    const QImage& Vignette() const { return FVignette; }
    int NumeroVignetteCourante() const;

    bool Down() const { return FEnfonce; }
    // In a group, down tells the group; up, or any call without a group,
    // puts a down button up.
    void SetDown(bool enfonce);
    bool Chaud() const { return FChaud; }
    bool Tenu() const { return FTenu; }

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    TColor TransparentColor() const { return FCouleurTransparente; }
    void SetTransparentColor(TColor couleur);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int groupe) { FGroupIndex = groupe; }
    bool AllowAllUp() const { return FAllowAllUp; }
    // A change is announced to the group, whose buttons take it.
    void SetAllowAllUp(bool permis);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& texte);
    const QFont& Font() const { return FPolice; }
    void SetFont(const QFont& police);
    // The caption's colour.
    TColor CouleurPolice() const { return FCouleurPolice; }
    void SetCouleurPolice(TColor couleur);

    // The hint a title band shows in its balloon (plain text), when ShowHint.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool montrer) { FShowHint = montrer; }

    // The click as the mouse gives it: the group's rule, then OnClick.
    virtual void Click();

    // Its size is its own (the strip's frame): a layout keeps it.
    QSize sizeHint() const override { return size(); }

    TEvenement OnClick;
    TEvenement OnMouseEnter;
    TEvenement OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void MettreAJourVignette();
    void ConstruireVignette();
    void PrevenirGroupe();
    void RecevoirGroupe(const THvFlatBoutonImage& emetteur);
    void Declencher(const TEvenement& evenement);

    QImage FBande;     // the six frames, RGB
    QImage FVignette;  // the current frame with its caption
    bool FVignetteAJour = false;
    bool FTransparent = true;
    TColor FCouleurTransparente = kCouleurTransparenteDefaut;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    QString FCaption;
    QFont FPolice;
    QString FHint;
    bool FShowHint = false;
    TColor FCouleurPolice = 0x00000000;
    bool FEnfonce = false;
    bool FChaud = false;
    bool FTenu = false;
};
