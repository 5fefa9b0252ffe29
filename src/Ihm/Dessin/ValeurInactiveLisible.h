#pragma once
// A control that, disabled, still shows a value the user must read (a port
// listened on, the account whose password is asked, a setting in force):
// its text keeps the colour it has enabled, so it reads as well, on the
// background it has disabled, so it still looks out of reach. Given back
// (garder false), the control's disabled text follows its parent's again:
// a choice no longer in force.

class QWidget;

void GarderValeurLisibleInactive(QWidget& controle, bool garder = true);
// What the control was last given: the toolkit's controls that paint their
// caption themselves (check boxes, radio buttons) ask it.
bool ValeurLisibleInactive(const QWidget& controle);
