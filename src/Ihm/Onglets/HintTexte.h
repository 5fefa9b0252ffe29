#pragma once
// The hint of a tab or display button: its node's hint, shown as plain text
// whatever it looks like (names from outside may look like markup).

#include <QString>

class QEvent;
class QWidget;

// Answers the tool-tip event of `controle` with `hint`; false for any other event.
bool MontrerHintTexte(QEvent* evenement, QWidget* controle, const QString& hint);
