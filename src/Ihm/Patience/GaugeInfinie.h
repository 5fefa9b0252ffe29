#pragma once
// The endless gauge: squares (or copies of a picture) sliding from left to
// right inside a rounded frame, one pixel every 10 ms. The steps run on a
// timer of the main thread, so painting stays on the thread Qt paints on;
// nested waits keep the event loop, and so the animation, running.

#include "Ihm/Regions/Arrondi.h"

#include "Objets/Outils/Minuteurs.h"

#include <QImage>
#include <QWidget>

#include <memory>

class THvGaugeInfinie : public QWidget, public TAvecArrondi {
public:
    static constexpr qint64 kPasMs = 10;
    static constexpr TColor kTransparente = 0x00FF00FF;

    explicit THvGaugeInfinie(QWidget* parent = nullptr, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~THvGaugeInfinie() override;

    // Runs while shown.
    bool StartAuto() const { return FStartAuto; }
    void SetStartAuto(bool demarrer);
    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor couleur);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor couleur);
    int NbImage() const { return FNbImage; }
    void SetNbImage(int nombre);
    bool ChangeCouleurPicture() const { return FChangeCouleurPicture; }
    void SetChangeCouleurPicture(bool changer);
    // The picture slid instead of the squares; magenta is transparent. The
    // gauge takes its height + 4.
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& image);

    void Demarrer();
    // Stops and puts the squares back at x 2.
    void Arreter();
    bool EnMarche() const { return FMinuteur->EstActif(); }
    // The x of the first square, within the frame's inside.
    int Position() const { return FPosition; }
    // One step of the animation.
    void Avancer();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

private:
    int Depart() const;
    void ConstruireBande();
    void Recolorer();

    std::unique_ptr<IMinuteur> FMinuteur;
    bool FStartAuto = true;
    TColor FCouleur = 0x000000FF;
    TColor FCouleurFond = 0x00FFFFFF;
    int FNbImage = 3;
    bool FChangeCouleurPicture = false;
    QImage FPicture;
    QImage FBande;  // NbImage copies of the picture, none without one
    int FPosition = 2;
    int FCoteCarre = 0;
    QRegion FRegion;
};
