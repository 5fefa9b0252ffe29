/*
 * Finds the program's folder from an environment variable, else from the executable's link, else
 * from the current folder, and keeps the first result for the process.
 */
#include "Objets/Outils/RepertoireApplication.h"

#include <QDir>
#include <QFileInfo>

QString CalculerRepertoireApplication() {
    QString dossier = qEnvironmentVariable("ORVO_REPERTOIRE_PROGRAMME");
    if (dossier.isEmpty()) {
        const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        // Without /proc the executable path is empty, and the current folder stands in.
        dossier = executable.isEmpty() ? QDir::currentPath() : QFileInfo(executable).absolutePath();
    }
    dossier = QDir::cleanPath(QDir::current().absoluteFilePath(dossier));
    // The root "/" already ends with a slash and gets no second one.
    return dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

QString RepertoireApplication() {
    static const QString dossier = CalculerRepertoireApplication();
    return dossier;
}
