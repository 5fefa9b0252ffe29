#pragma once
// Small fixtures of the flat buttons', bands' and check boxes' tests: a strip
// whose six frames each have a colour of their own, so that the frame shown
// is read from one pixel, a colour set, and the collector of what event
// handlers raise.

#include "HarnaisIhm/ExceptionsRecues.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/Graphique.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <stdexcept>

// The colour of frame n in BandeSixCouleurs.
inline QRgb CouleurVignetteEssai(int n) { return QColor::fromHsv(n * 50, 200, 200).rgb(); }

// Six frames of largeur x hauteur, with a magenta pixel at (0, 0) of each.
inline TGraphique BandeSixCouleurs(int largeur, int hauteur) {
    QImage bande(6 * largeur, hauteur, QImage::Format_RGB32);
    QPainter peintre(&bande);
    for (int n = 0; n < 6; ++n) peintre.fillRect(n * largeur, 0, largeur, hauteur, QColor(CouleurVignetteEssai(n)));
    peintre.end();
    for (int n = 0; n < 6; ++n) bande.setPixel(n * largeur, 0, 0xFFFF00FF);
    return TGraphique(TClasseGraphique::Bitmap, bande);
}

// A colour set whose three shades the controls take are told apart.
inline TJeuxCouleurs JeuEssaiBandeaux() {
    TJeuxCouleurs jeu;
    jeu.CouleurLight = 0x00EEEEEE;
    jeu.CouleurMoyen1 = 0x00888888;
    jeu.CouleurFoncee = 0x00222222;
    return jeu;
}

