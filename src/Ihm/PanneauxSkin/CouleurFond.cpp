/*
 * Sets and reads a widget's Window palette colour. Setting it also turns on autoFillBackground,
 * without which Qt would not paint that colour.
 */
#include "Ihm/PanneauxSkin/CouleurFond.h"

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QWidget>

void DefinirCouleurFond(QWidget& controle, TColor couleur) {
    QPalette palette = controle.palette();
    palette.setColor(QPalette::Window, CouleurQt(couleur));
    controle.setPalette(palette);
    controle.setAutoFillBackground(true);
    controle.update();
}

TColor CouleurFond(const QWidget& controle) { return CouleurDeQt(controle.palette().color(QPalette::Window)); }
