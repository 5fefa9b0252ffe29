#pragma once
// Every text a window draws, read from the pixels as they are on screen,
// for the readability tables.
//
// The window is rendered twice: once into a picture, the pixels that are
// measured, and once into a device that draws nothing and notes each text
// item the painters hand it: its text, where its ink lies, and the pen it is
// drawn with. Controls that draw their caption into a picture of their own
// before copying it never reach that device; the known ones (image buttons,
// check boxes and radio buttons, section titles) are found by their own
// caption, over the whole control.
//
// Both are then measured in the picture. The background is taken on the
// one-pixel ring two pixels around the text's ink: the ring's commonest
// colour, so a neighbour's glyph, an underline or a frame crossing the ring
// does not count; on a gradient, where no colour dominates, the ring pixel a
// quarter of the way up from the least contrasting with the text, so it
// counts by its poorer part. The text's colour is that of its drawn ink: of
// the pixels in the ink's box (within its control) that the text's glyphs
// cover, the one that contrasts most with that background, which
// antialiasing leaves short of the pen on thin strokes; a frame, a grid line
// or another mark in the box beside the glyphs, or crossing the whole box,
// is not ink. Over a whole control, the pixel nearest the pen, so the
// control's other drawings do not stand for its caption.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct TTexteDessine {
    QString Controle;  // the class and object name of the control under the text
    QString Texte;
    QRect Boite;       // the ink's box, in the window's pixels
    QColor Couleur;    // the ink as drawn
    QColor Fond;
    QColor Stylo;      // the pen the text was drawn with
    bool Actif = true;  // the control is enabled: disabled texts are exempt from the minimum
    double Rapport = 0;  // Couleur on Fond
    const QWidget* Source = nullptr;  // the control, while the window lives
};

// The texts the window (shown, laid out) draws now; one entry per distinct
// control, text and colour pair. A text whose middle another control (not
// one of its ancestors or descendants) covers is left out: it is not seen.
QList<TTexteDessine> TextesDessines(QWidget& fenetre);

// "control « text » (x,y) #rrggbb sur #rrggbb : 3.21" for failure tables,
// with the pen when the ink differs from it.
QString DecrireTexte(const TTexteDessine& texte);
