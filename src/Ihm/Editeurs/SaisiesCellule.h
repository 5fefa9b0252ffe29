#pragma once
// The in-place inputs over a cell of a list: the editor covers the cell's
// rectangle and is a child of the list, so that a list freed while the
// input runs ends it, not validated. A cell that is not shown is refused.

#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Ihm/Editeurs/SaisiePort.h"

class TZeBCustomAbstractList;

// SaisirChaine over the cell, a required text left empty by leaving the
// editor cancelling the input.
bool SaisirChaineCellule(TZeBCustomAbstractList& liste, qint32 colonne, qint32 ligne, int longueurMax,
                         bool autoSelection, bool requis, const TToucheSaisieProc& rappel,
                         TypeToucheDeValidation& touche, QString& texte);

// SaisirPort over the cell.
bool SaisirPortCellule(QString& port, int protocole, TZeBCustomAbstractList& liste, qint32 colonne, qint32 ligne,
                       TypeToucheDeValidation& touche, bool nomsServicesAutorises,
                       const TOptionsSaisiePort& options = {});
