#pragma once
// What the list's owners draw a cell with: the painter of the running
// paint, with the brush colour, the font and its colour that the list chose
// for the cell (TColor values, system colours resolved when drawn).

#include "Ihm/Dessin/Color.h"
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
    // The font and its colour on the painter.
    void AppliquerPolice() {
        FPainter.setFont(Police);
        FPainter.setPen(CouleurQt(CouleurTexte));
    }

private:
    QPainter& FPainter;
};
