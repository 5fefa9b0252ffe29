#pragma once
// A section title: a bullet picture, the caption on the bottom line, an
// optional second picture, and a rule from the end of the caption to the
// edge of the control (mirrored right to left). THvSkinPuceTitre takes its
// bullet, colours and font from the skin data.

#include "Ihm/Dessin/Color.h"
#include "Ihm/Regions/Skinnable.h"

#include <QImage>
#include <QWidget>

#include <optional>

class THvCustomPuceTitre : public QWidget {
public:
    explicit THvCustomPuceTitre(QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& libelle);
    bool VertAutoSize() const { return FVertAutoSize; }
    void SetVertAutoSize(bool automatique);
    TColor CouleurTrait() const { return FCouleurTrait; }
    void SetCouleurTrait(TColor couleur);
    int LargeurTrait() const { return FLargeurTrait; }
    void SetLargeurTrait(int largeur);
    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);
    // The parent's background shows through (off at first).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    // The bullet; assigning copies it.
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& image);
    // The second picture, after the caption; none at first.
    void SetSecondeImage(const std::optional<QImage>& image);

    virtual int LargeurPuce();
    virtual int HauteurPuce();
    virtual QImage GraphiquePuce();

    // The height VertAutoSize gives: the tallest of the bullet, a line of
    // text and the second picture, + 3.
    int HauteurAutomatique();
    // Room for the bullet, the caption, the second picture and some rule.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    // Called before each paint (the skinned title finds its skin here).
    virtual void AvantPeinture() {}
    void AjusterHauteur();

    QImage FPicture;

private:
    void Dessiner(QPainter& painter);

    QString FCaption;
    bool FVertAutoSize = true;
    TColor FCouleurTrait;
    int FLargeurTrait = 1;
    TColor FColor;
    bool FTransparent = false;
    std::optional<QImage> FSecondeImage;
};

class THvPuceTitre : public THvCustomPuceTitre {
public:
    using THvCustomPuceTitre::THvCustomPuceTitre;
};

class THvSkinPuceTitre : public THvCustomPuceTitre, public TAvecSkinnable {
public:
    explicit THvSkinPuceTitre(QWidget* parent = nullptr);

    int LargeurPuce() override;
    int HauteurPuce() override;
    QImage GraphiquePuce() override;
    // Colours and font from the skin data's current set and font 2.
    virtual void InitialiserSkin(THvbsSkinData* skinData);

protected:
    void AvantPeinture() override;

private:
    void ChercherElement();

    static constexpr int kTaillePuceSansElement = 8;
    int FIndexElement = -1;  // the element "puce" in the skin data; -1 until found
    QRect FSource;
    TColor FCouleurTransparente = 0;
    QImage FImageSkin;
};
