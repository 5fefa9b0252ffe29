#pragma once
// Pictures drawn with one colour standing for transparent, as the flat
// buttons and the title band's picture show them.

#include "Ihm/Images/Graphique.h"

#include <QImage>
#include <QRgb>

// The picture as a bitmap (RGB32): a PNG drawn over `couleur` when
// `transparent`, any other picture copied.
QImage BitmapDeGraphique(const TGraphique& image, bool transparent, QRgb couleur);

// A copy (ARGB32) where the pixels of `couleur` are transparent.
QImage SansCouleurTransparente(const QImage& image, QRgb couleur);
