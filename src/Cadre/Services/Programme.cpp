/*
 * Names the running executable from the resolved /proc/self/exe link, with and without its
 * extension.
 */
#include "Cadre/Services/Programme.h"

#include <QFileInfo>

QString NomFichierProgramme() {
    static const QString nom = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).fileName();
    return nom;
}

QString NomProgrammeSansExtension() {
    const QString nom = NomFichierProgramme();
    const qsizetype point = nom.lastIndexOf(u'.');
    return point > 0 ? nom.left(point) : nom;
}
