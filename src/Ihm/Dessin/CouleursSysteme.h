#pragma once
// Colours as the toolkit keeps them and as Qt draws them.
//
// A TColor is $00BBGGRR (red in the low byte). A value whose top byte is $FF
// names a system colour: its low byte is the index of a screen element
// (button face, highlight...). System colours come from one fixed table, the
// platform's default scheme, never from the desktop's palette: the windows
// then look the same on every machine, and so do their test pictures.

#include "Ihm/Dessin/Color.h"

#include <QColor>

inline constexpr TColor clSystemColor = 0xFF000000;

// The system colours by index of the screen element.
enum : TColor {
    clScrollBar = clSystemColor | 0,
    clBackground = clSystemColor | 1,
    clActiveCaption = clSystemColor | 2,
    clInactiveCaption = clSystemColor | 3,
    clMenu = clSystemColor | 4,
    clWindow = clSystemColor | 5,
    clWindowFrame = clSystemColor | 6,
    clMenuText = clSystemColor | 7,
    clWindowText = clSystemColor | 8,
    clCaptionText = clSystemColor | 9,
    clActiveBorder = clSystemColor | 10,
    clInactiveBorder = clSystemColor | 11,
    clAppWorkSpace = clSystemColor | 12,
    clHighlight = clSystemColor | 13,
    clHighlightText = clSystemColor | 14,
    clBtnFace = clSystemColor | 15,
    clBtnShadow = clSystemColor | 16,
    clGrayText = clSystemColor | 17,
    clBtnText = clSystemColor | 18,
    clInactiveCaptionText = clSystemColor | 19,
    clBtnHighlight = clSystemColor | 20,
    cl3DDkShadow = clSystemColor | 21,
    cl3DLight = clSystemColor | 22,
    clInfoText = clSystemColor | 23,
    clInfoBk = clSystemColor | 24,
    clHotLight = clSystemColor | 26,
    clGradientActiveCaption = clSystemColor | 27,
    clGradientInactiveCaption = clSystemColor | 28,
    clMenuHighlight = clSystemColor | 29,
    clMenuBar = clSystemColor | 30,
};

// True for a system colour (a "negative" TColor).
constexpr bool EstCouleurSysteme(TColor couleur) { return (couleur & clSystemColor) == clSystemColor; }

// The RGB value ($00BBGGRR) of a colour: a system colour's from the table
// (black for an index the table lacks), any other colour's low three bytes.
TColor CouleurRGB(TColor couleur);

// The colour Qt draws with (opaque), and back (the alpha is dropped).
QColor CouleurQt(TColor couleur);
TColor CouleurDeQt(const QColor& couleur);
