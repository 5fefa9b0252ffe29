#pragma once
// A container's colour: the background Qt fills before the container
// paints.

#include "Cadre/Formateurs/ConversionChaine.h"

class QWidget;

void DefinirCouleurFond(QWidget& controle, TColor couleur);
TColor CouleurFond(const QWidget& controle);
