#pragma once
// Every text a window draws, with the colour it is drawn in and the
// background around it, for the readability tables.
//
// The window is rendered twice: once into a picture, for the backgrounds,
// and once into a device that draws nothing and notes each text item the
// painters hand it, with the pen it is drawn with: the colour the paint code
// chose, whatever its source (palette, skin data, constant). Controls that
// draw their caption into a picture of their own before copying it never
// reach that device; the known ones (image buttons, check boxes and radio
// buttons, section titles) are read from their own colour properties.
//
// A text's background is taken from the first picture, on the one-pixel
// ring two pixels around the text's ink: the ring's commonest colour, so a
// neighbour's glyph, an underline or a frame crossing the ring does not
// count; on a gradient, where no colour dominates, the ring pixel a quarter
// of the way up from the least contrasting, so it counts by its poorer part.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct TTexteDessine {
    QString Controle;  // the class and object name of the control under the text
    QString Texte;
    QRect Boite;  // the ink's box, in the window's pixels
    QColor Couleur, Fond;
    bool Actif = true;  // the control is enabled: disabled texts are exempt from the minimum
    double Rapport = 0;
};

// The texts the window (shown, laid out) draws now; one entry per distinct
// control, text and colour pair. A text whose middle another control (not
// one of its ancestors or descendants) covers is left out: it is not seen.
QList<TTexteDessine> TextesDessines(QWidget& fenetre);

// "control « text » (x,y) #rrggbb sur #rrggbb : 3.21" for failure tables.
QString DecrireTexte(const TTexteDessine& texte);
