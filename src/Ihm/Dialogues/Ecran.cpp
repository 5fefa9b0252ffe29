/*
 * Windows count as showable only with a full QApplication on a platform other than offscreen or
 * minimal.
 */
#include "Ihm/Dialogues/Ecran.h"

#include <QApplication>
#include <QGuiApplication>

bool EcranDisponible() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString plateforme = QGuiApplication::platformName();
    return plateforme != QStringLiteral("offscreen") && plateforme != QStringLiteral("minimal");
}
