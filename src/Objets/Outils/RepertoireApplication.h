#pragma once
// The program's folder, where its data files lie, with a final "/": the
// folder that $ORVO_REPERTOIRE_PROGRAMME names (made absolute) when it is
// set, else the folder of the executable. A packaged service points the
// variable at its data folder.

#include <QString>

// Computed at the first call and kept.
QString RepertoireApplication();
// Computed afresh from the environment.
QString CalculerRepertoireApplication();
