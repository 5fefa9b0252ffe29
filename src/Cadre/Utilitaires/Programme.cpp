/*
 * Resolves the running executable's path once, from the process's /proc/self/exe link, and derives
 * from it the file name and that name without its extension.
 */
#include "Cadre/Utilitaires/Programme.h"

#include <QFileInfo>

QString CheminProgramme() {
    static const QString chemin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return chemin;
}

QString NomFichierProgramme() {
    static const QString nom = QFileInfo(CheminProgramme()).fileName();
    return nom;
}

QString NomProgrammeSansExtension() {
    const QString nom = NomFichierProgramme();
    const qsizetype point = nom.lastIndexOf(u'.');
    // A point at index 0, as in ".config", is not taken as an extension, so that name comes back
    // whole.
    return point > 0 ? nom.left(point) : nom;
}
