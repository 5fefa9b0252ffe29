#pragma once
// What the list's owners draw a cell with: the painter of the running
// paint, with the brush colour, the font and its colour that the list chose
// for the cell (TColor values, system colours resolved when drawn), and an
// owner's colour for a text only where it reads there.

#include "Ihm/Dessin/Color.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Dessin/CouleursSysteme.h"

#include <QFont>
#include <QPainter>
#include <QRect>

class TCanevasListe {
public:
    explicit TCanevasListe(QPainter& painter) : FPainter(painter) {}

    QPainter& Painter() { return FPainter; }
    TColor CouleurFond = clWindow;
    TColor CouleurTexte = clWindowText;
    QFont Police;

    // Fills with the brush colour.
    void Remplir(const QRect& rectangle) { FPainter.fillRect(rectangle, CouleurQt(CouleurFond)); }
    // An owner's own colour for the cell's text (a warning red, a version's
    // orange), taken where its pen reads at 4.5:1 on the cell's background;
    // on one where it does not (the selection's highlight), the text keeps
    // the colour the list chose for the cell.
    void ColorerTexte(TColor couleur) {
        if (TUtilitairesCouleur::RapportContraste(couleur, CouleurFond) >= kContrasteTexteMinimal)
            CouleurTexte = couleur;
    }
    // The font and its colour on the painter.
    void AppliquerPolice() {
        FPainter.setFont(Police);
        FPainter.setPen(CouleurQt(CouleurTexte));
    }

private:
    QPainter& FPainter;
};
