#include "Ihm/Patience/FenetresDesactivees.h"

#include <QApplication>

void TFenetresDesactivees::Desactiver(const QWidget* sauf) {
    Reactiver();
    // Only a window of its own disables the others (not one laid out inside
    // another, as the gallery shows them).
    if (sauf && !sauf->isWindow()) return;
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre != sauf && fenetre->isVisible() && fenetre->isEnabled()) {
            fenetre->setEnabled(false);
            FFenetres << fenetre;
        }
}

void TFenetresDesactivees::Reactiver() {
    for (const QPointer<QWidget>& fenetre : std::as_const(FFenetres))
        if (fenetre) fenetre->setEnabled(true);
    FFenetres.clear();
}
