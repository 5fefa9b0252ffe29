#pragma once
// Scaling a window's content by m/d, as a form shrunk to fit its screen is:
// every control below the widget (windows apart) has its place and size,
// its least and greatest sizes and the font set on it scaled; a control
// that follows its parent's font follows it. A control placed by a layout
// is left to the layout, whose margins and spacing are scaled. Lengths are
// rounded to the nearest pixel, fonts kept at 1 pixel at least.

class QWidget;

void MettreALEchelleContenu(QWidget& widget, int m, int d);
// The least and greatest sizes and the font set on the widget itself.
void MettreALEchelleTailles(QWidget& widget, int m, int d);
// The font set on the widget itself; nothing when it follows its parent's.
void MettreALEchellePolice(QWidget& widget, int m, int d);
// round(valeur × m / d).
int MulDiv(int valeur, int m, int d);
