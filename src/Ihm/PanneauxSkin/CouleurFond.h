#pragma once
// A container's colour: the background Qt fills before the container
// paints.

#include "Ihm/Dessin/Color.h"

class QWidget;

void DefinirCouleurFond(QWidget& controle, TColor couleur);
TColor CouleurFond(const QWidget& controle);
