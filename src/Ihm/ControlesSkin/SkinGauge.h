#pragma once
// The skinned gauge, drawn from the skin element "gauge" (frame "normal",
// bar "barre", margins from "client"). Its bar takes the colour HvCouleur:
// the gauge recolours a private copy of the skin's picture, made the first
// time it reads its element, so the skin's shared picture never changes.

#include "Ihm/ControlesSkin/PlageValeurs.h"
#include "Ihm/Dessin/Color.h"


class THvbsSkinGauge : public TbsControleAPlage {
public:
    static constexpr TColor kHvCouleurDefaut = 0x0033FF33;

    explicit THvbsSkinGauge(QWidget* parent = nullptr);

    const QString& ProgressText() const { return FProgressText; }
    void SetProgressText(const QString& texte);
    bool ShowProgressText() const { return FShowProgressText; }
    void SetShowProgressText(bool montrer);
    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool montrer);
    bool Vertical() const { return FVertical; }
    void SetVertical(bool vertical);

    TColor HvCouleur() const { return FHvCouleur; }
    // Recolours the private picture from the former colour.
    void SetHvCouleur(TColor couleur);
    // The private copy drawn from; null before the element was read.
    const QImage& ImageJauge() const { return FImage; }

protected:
    void LireElement() override;
    void Peindre(QPainter& painter) override;

private:
    bool PeutRecolorer() const;
    QString Texte() const;

    QString FProgressText;
    bool FShowProgressText = false;
    bool FShowPercent = false;
    bool FVertical = false;
    TColor FHvCouleur = kHvCouleurDefaut;
    QImage FImage;
    const void* FSkinDeLImage = nullptr;  // the skin data the copy came from
};
