#include "Ihm/Onglets/HintTexte.h"

#include <QHelpEvent>
#include <QString>
#include <QToolTip>

namespace {

// Escaped as rich text, which Qt's tool tip wraps even for a short name:
// kept on its own lines, as typed.
QString TexteBulle(const QString& hint) {
    return QStringLiteral("<p style=\"white-space:pre\">") + hint.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

bool MontrerHintTexte(QEvent* evenement, QWidget* controle, const QString& hint) {
    if (evenement->type() != QEvent::ToolTip) return false;
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(evenement)->globalPos(), TexteBulle(hint), controle);
    return true;
}
