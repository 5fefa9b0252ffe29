#pragma once
// The blocking in-place inputs: each places a borderless editor over a
// rectangle of a control, runs a nested loop until the input ends, and
// answers whether a value was validated (then written back).
//
// One input runs at a time: while one runs (its editor is the current input
// controller) another is refused at once and answers false. An input over an
// empty rectangle (a cell that is not shown) is refused too: nothing could be
// typed into it and nothing would end it. When the control (and with it the
// editor) is freed while the input runs, the input ends not validated.

#include "Ihm/Editeurs/ChampsSaisie.h"

#include <QRect>
#include <QString>

class QWidget;

// Text input. With `verifierRequisEnSortie`, a required text left empty by
// leaving the editor or from outside cancels the input.
bool SaisirChaine(QWidget& parent, const QRect& rectangle, int longueurMax, bool autoSelection, bool requis,
                  const TToucheSaisieProc& rappel, bool verifierRequisEnSortie, TypeToucheDeValidation& touche,
                  QString& texte);

// Integer input. A number out of the limits is reported ("Saisie
// incorrecte", with `messageErreur` or the default text) and the user goes
// on typing while the editor keeps the focus; a placeholder validated
// without typing is not a value. `vide`: the text was empty (with
// `videAutorise`, which reads it as 0).
bool SaisirEntierEtendu(QWidget& parent, const QRect& rectangle, bool signe, qint32 min, qint32 max,
                        bool autoSelection, bool requis, const TToucheSaisieProc& rappel,
                        TypeToucheDeValidation& touche, qint32& valeur, bool& vide, bool videAutorise,
                        bool texteParDefaut, const QString& messageErreur);
bool SaisirEntier(QWidget& parent, const QRect& rectangle, bool signe, qint32 min, qint32 max, bool autoSelection,
                  bool requis, const TToucheSaisieProc& rappel, TypeToucheDeValidation& touche, qint32& valeur,
                  bool texteParDefaut, const QString& messageErreur);
