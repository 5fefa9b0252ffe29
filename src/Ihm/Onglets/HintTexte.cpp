#include "Ihm/Onglets/HintTexte.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

bool MontrerHintTexte(QEvent* evenement, QWidget* controle, const QString& hint) {
    if (evenement->type() != QEvent::ToolTip) return false;
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(evenement)->globalPos(),
                           Qt::convertFromPlainText(hint, Qt::WhiteSpaceNormal), controle);
    return true;
}
