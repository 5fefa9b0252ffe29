#pragma once
// Whether windows can be shown: a QApplication on a platform with a screen
// (not "offscreen" nor "minimal"). Modal windows are installed only then.

bool EcranDisponible();
