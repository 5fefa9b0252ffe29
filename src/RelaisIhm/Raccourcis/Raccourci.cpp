/*
 * Writes a freedesktop ".desktop" shortcut for a program. The target folder comes from a
 * replaceable hook or from the standard locations. The name is reduced to one safe path component,
 * and every value is escaped before the text is built. The file is saved through QSaveFile and
 * then made executable by its owner. Only the public functions are declared outside the anonymous
 * namespace, and CreerRaccourci is the one that ties the others together.
 */
#include "RelaisIhm/Raccourcis/Raccourci.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The bound is in UTF-8 bytes, not characters, so a name of two-byte letters keeps at most 100 of
// them.
constexpr qsizetype kOctetsNomRaccourciMax = 200;

// Only the desktop and the start menu have a folder. Every other value, such as
// ERC_LancementRapide or ERC_EnvoyerVers, gives an empty string, which CreerRaccourci answers with
// RR_Erreur.
QString DossierStandardRaccourcis(quint8 emplacement) {
    switch (emplacement) {
        case ERC_Bureau:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case ERC_MenuDemarrer:
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        default:
            return {};
    }
}

// A function-local static, so the hook is built on first use whatever the order of static
// initialisation. An empty std::function means "use the standard locations".
TDossierRaccourcis& DossiersRaccourcis() {
    static TDossierRaccourcis dossiers;
    return dossiers;
}

// Line and paragraph separators are counted with the control characters because a reader could
// also take them as a line break.
bool EstControleRaccourci(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// One component of a path: never a way out of the folder.
QString ComposantSurRaccourci(const QString& texte) {
    // Worked example: "../a/b" becomes ".._a_b" here, then "_a_b" once the leading dots go, so no
    // component can climb out of the folder.
    QString nom;
    for (QChar c : texte) nom += (c == u'/' || c == u'\\' || EstControleRaccourci(c)) ? QChar(u'_') : c;
    qsizetype debut = 0;
    while (debut < nom.size() && (nom.at(debut) == u'.' || nom.at(debut).isSpace())) ++debut;
    nom = nom.mid(debut);
    // One UTF-16 unit is chopped at a time until the UTF-8 form fits. If the chop leaves a lone
    // high surrogate, that goes too, so no half pair is encoded.
    while (nom.toUtf8().size() > kOctetsNomRaccourciMax) {
        nom.chop(1);
        if (!nom.isEmpty() && nom.back().isHighSurrogate()) nom.chop(1);
    }
    // Trimming comes after the cut, so trailing blanks left by the cut are removed as well.
    return nom.trimmed();
}

// An argument of `Exec`, quoted.
QString ArgumentExecRaccourci(const QString& argument) {
    // Worked example: the argument a"b%$ becomes "a\"b%%\$". The backslash protects the quote,
    // back-tick, dollar and backslash inside the quotes, and the doubled percent keeps the key
    // from reading a field code.
    QString quote = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quote += u'\\';
        if (c == u'%') quote += u'%';
        quote += c;
    }
    return quote + u'"';
}

}  // namespace

// An empty function put back here makes DossierRaccourcis fall back to the standard locations.
void DefinirDossierRaccourcis(TDossierRaccourcis dossier) { DossiersRaccourcis() = std::move(dossier); }

QString DossierRaccourcis(quint8 emplacement) {
    return DossiersRaccourcis() ? DossiersRaccourcis()(emplacement) : DossierStandardRaccourcis(emplacement);
}

// A name that sanitises to nothing, such as "...", gives "Raccourci.desktop".
QString NomFichierRaccourci(const QString& nom) {
    QString fichier = ComposantSurRaccourci(nom);
    if (fichier.isEmpty()) fichier = QStringLiteral("Raccourci");
    return fichier + QStringLiteral(".desktop");
}

QString EchapperValeurRaccourci(const QString& valeur) {
    QString echappee;
    for (QChar c : valeur) {
        // The backslash, line break, carriage return and tab are tested before the control filter,
        // so they are escaped instead of dropped. With each newline turned into "\n", a value can
        // never start a new key line.
        if (c == u'\\')
            echappee += QStringLiteral("\\\\");
        else if (c == u'\n')
            echappee += QStringLiteral("\\n");
        else if (c == u'\r')
            echappee += QStringLiteral("\\r");
        else if (c == u'\t')
            echappee += QStringLiteral("\\t");
        else if (!EstControleRaccourci(c))
            echappee += c;
    }
    // Only the first character needs "\s": a reader strips leading blanks from a value, but blanks
    // inside it are kept.
    if (echappee.startsWith(u' ')) echappee.replace(0, 1, QStringLiteral("\\s"));
    return echappee;
}

QString LigneExecRaccourci(const QString& programme, const QStringList& arguments) {
    QStringList parties{ArgumentExecRaccourci(programme)};
    for (const QString& argument : arguments) parties << ArgumentExecRaccourci(argument);
    // The quoted line is escaped again as a string value. The file's backslashes are therefore
    // doubled: an argument's \" is stored as \\" and reads back as \" before the Exec quoting is
    // undone.
    return EchapperValeurRaccourci(parties.join(u' '));
}

quint8 CreerRaccourci(const QString& nom, const QString& cible, const QStringList& arguments, const QString& icone,
                      const QString& description, const QString& repertoireTravail, quint8 emplacement,
                      const QString& sousDossier) {
    QString dossier = DossierRaccourcis(emplacement);
    // An empty folder means the location has none on this platform.
    if (dossier.isEmpty()) return RR_Erreur;
    // The sub-folder goes through the same sanitising as the file name, so it stays one level
    // under the location. If nothing is left of it, the location itself is used.
    const QString sous = ComposantSurRaccourci(sousDossier);
    if (!sous.isEmpty()) dossier = QDir(dossier).filePath(sous);
    if (!QDir().mkpath(dossier)) return RR_Erreur;
    const QString chemin = QDir(dossier).filePath(NomFichierRaccourci(nom));
    // QFileInfo::exists follows links, so a dangling symbolic link would pass it. The isSymLink
    // test makes such a link also count as an existing shortcut that is never written through.
    if (QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink()) return RR_Existe;

    QString contenu = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    contenu += QStringLiteral("Name=") + EchapperValeurRaccourci(nom) + u'\n';
    if (!description.isEmpty()) contenu += QStringLiteral("Comment=") + EchapperValeurRaccourci(description) + u'\n';
    contenu += QStringLiteral("Exec=") + LigneExecRaccourci(cible, arguments) + u'\n';
    if (!icone.isEmpty()) contenu += QStringLiteral("Icon=") + EchapperValeurRaccourci(icone) + u'\n';
    if (!repertoireTravail.isEmpty())
        contenu += QStringLiteral("Path=") + EchapperValeurRaccourci(repertoireTravail) + u'\n';
    contenu += QStringLiteral("Terminal=false\n");

    QSaveFile fichier(chemin);
    // No direct write is allowed if the temporary file cannot be made: the file appears whole on
    // commit or not at all.
    fichier.setDirectWriteFallback(false);
    if (!fichier.open(QIODevice::WriteOnly)) return RR_Erreur;
    const QByteArray octets = contenu.toUtf8();
    // A short write or a failed rename both give RR_Erreur. In either case the commit leaves no
    // partial file at the path.
    if (fichier.write(octets) != octets.size() || !fichier.commit()) return RR_Erreur;
    if (!QFileInfo::exists(chemin)) return RR_Introuvable;
    // Desktops start only the entries their owner may execute.
    QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::ExeOwner);
    return RR_Cree;
}
