#pragma once
// A control that, disabled, still shows a value the user must read (a port
// listened on, the account whose password is asked): its text keeps the
// colour it has enabled, so it reads as well, on the background it has
// disabled, so it still looks out of reach.

class QWidget;

void GarderValeurLisibleInactive(QWidget& controle);
