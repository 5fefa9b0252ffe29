#pragma once
// The modal wait of the relay's own windows: the window shows application
// modal and a nested loop runs until it hides or goes.

class QWidget;

// True when the window is still there once the wait ends.
bool AttendreFermeture(QWidget& fenetre);
