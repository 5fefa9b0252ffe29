#pragma once
// Two layout routines the relay's panels share: a control placed just right
// of its label, and a button kept flush right against a neighbour or the
// parent's edge.

#include <QWidget>

// The control's left edge at the label's right edge plus the gap (at the
// gap alone without a label).
inline void PlacerADroiteDe(QWidget& controle, const QWidget* etiquette, int ecart) {
    controle.move((etiquette ? etiquette->x() + etiquette->width() : 0) + ecart, controle.y());
}

// The button's right edge `ecart` pixels left of the neighbour's left edge
// (of the parent's client width without a neighbour).
inline void AlignerBoutonADroite(QWidget& bouton, const QWidget* voisin, int ecart) {
    const int bord = voisin ? voisin->x() : (bouton.parentWidget() ? bouton.parentWidget()->width() : 0);
    bouton.move(bord - bouton.width() - ecart, bouton.y());
}
