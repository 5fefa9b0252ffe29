/*
 * Hands a button's modal result to its top-level window: a QDialog is ended with done, an
 * IFenetreModale takes SetModalResult, any other window is ignored.
 */
#include "Ihm/Boutons/FenetreModale.h"

#include <QDialog>
#include <QWidget>

void DonnerResultatModal(QWidget& controle, qint32 resultat) {
    QWidget* fenetre = controle.window();
    if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
        dialogue->done(resultat);
    else if (auto* modale = dynamic_cast<IFenetreModale*>(fenetre))
        modale->SetModalResult(resultat);
}
