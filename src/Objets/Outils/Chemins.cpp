/*
 * Builds, tests and rewrites POSIX paths with Qt's file classes: joining a folder and a name,
 * expanding to an absolute path, testing existence, replacing %NAME% variables and renaming a file
 * aside. Results that name a folder go through one helper that adds a "/" only when it is missing.
 */
#include "Objets/Outils/Chemins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {
constexpr QChar kSeparateur = u'/';

QString AvecSeparateurFinal(const QString& chemin) {
    return chemin.endsWith(kSeparateur) ? chemin : chemin + kSeparateur;
}
}  // namespace

QString TPath::Make(const QString& ADirectory, const QString& AFileName, bool AExpand) {
    // Make("/a", "b") gives "/a/b"; Make("/a/", "/x") gives "/x" because the name is absolute;
    // Make("", "b") gives "b".
    QString chemin = ADirectory.isEmpty() || AFileName.startsWith(kSeparateur)
                         ? AFileName
                         : AvecSeparateurFinal(ADirectory) + AFileName;
    if (AExpand && !chemin.isEmpty()) {
        // QDir::cleanPath removes a trailing separator, so it is noted first and put back
        // afterwards: from the current folder "/home", "x/../y/" becomes "/home/y/".
        const bool dossier = chemin.endsWith(kSeparateur);
        chemin = QDir::cleanPath(QDir::current().absoluteFilePath(chemin));
        if (dossier) chemin = AvecSeparateurFinal(chemin);
    }
    return chemin;
}

// An empty path is answered false here without asking QFileInfo.
bool TPath::Exists(const QString& APath) { return !APath.isEmpty() && QFileInfo::exists(APath); }

// Copies text up to each "%", then looks for the closing "%". With HOME set to "/h", "%HOME%/a"
// gives "/h/a". With NOPE unset, "%NOPE%HOME%" keeps the first "%" and restarts at the second,
// which then opens "%HOME%".
QString TPath::SubstituerVariablesDEnvironnement(const QString& APath) {
    QString resultat;
    qsizetype i = 0;
    while (i < APath.size()) {
        const qsizetype debut = APath.indexOf(u'%', i);
        if (debut < 0) break;
        resultat += QStringView(APath).sliced(i, debut - i);
        const qsizetype fin = APath.indexOf(u'%', debut + 1);
        // An unmatched "%" ends the scan, and the final copy takes everything from it as written:
        // "50%x" stays "50%x".
        if (fin < 0) {
            i = debut;
            break;
        }
        const QString nom = APath.sliced(debut + 1, fin - debut - 1);
        // An empty name keeps its "%": "%%" is returned unchanged.
        if (!nom.isEmpty() && qEnvironmentVariableIsSet(nom.toLocal8Bit().constData())) {
            resultat += qEnvironmentVariable(nom.toLocal8Bit().constData());
            i = fin + 1;
        } else {
            // Not a variable: the "%" stays, and the closing one may open the next.
            resultat += u'%';
            i = debut + 1;
        }
    }
    resultat += QStringView(APath).sliced(i);
    return resultat;
}

QString TPath::GetCheminTemporaire() { return AvecSeparateurFinal(QDir::tempPath()); }

QString TPath::MettreDeCote(const QString& APath, const QDateTime& ADate) {
    // Each second's stamp allows rank 0, which has no suffix, then "_1" to "_99". For "f" the
    // tries are "f.<stamp>.bad", then "f.<stamp>_1.bad", and so on. A rename that fails for any
    // other reason also moves on, so after 100 failures the result is empty.
    constexpr int kRangsParSeconde = 100;
    const QString base = APath + u'.' + ADate.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (int rang = 0; rang < kRangsParSeconde; ++rang) {
        const QString candidat = base + (rang == 0 ? QString() : u'_' + QString::number(rang)) + QStringLiteral(".bad");
        // QFile::rename never overwrites.
        if (QFile::rename(APath, candidat)) return candidat;
    }
    return QString();
}
