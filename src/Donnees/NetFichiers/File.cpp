/*
 * File helpers built on Qt and POSIX calls: existence, deletion, byte comparison, times, sizes,
 * name cleanup, case matching, write checks and temporary names. Times go through VersDateTime,
 * which turns a QDateTime into a local day count with a fraction of a day. CopierFichier reads the
 * source as a shared stream and hands it to TFichierReseau::EcrireAtomique, which writes the
 * target whole.
 */
#include "Donnees/NetFichiers/File.h"

#include "Donnees/NetFichiers/FichierReseau.h"
#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Outils/Chemins.h"
#include "Objets/Outils/FactoryGUID.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace {
// An invalid moment gives 0, so a file system that records no birth time makes CreationTime return
// 0.
TDateTime VersDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return 0;
    const QDateTime local = moment.toLocalTime();
    const double jour = QDateVersDate(local.date());
    // The fraction is the share of the day gone by: 18:00 adds 64800000 / 86400000 = 0.75 to the
    // day count.
    return jour + double(local.time().msecsSinceStartOfDay()) / 86400000.0;
}
}  // namespace

bool TFile::Delete(const QString& APath) {
    const QFileInfo info(APath);
    // unlink removes a link itself and never its target, so a link to a folder goes while a real
    // folder is refused.
    if (info.isDir() && !info.isSymLink()) return false;
    return ::unlink(QFile::encodeName(APath).constData()) == 0;
}

bool TFile::Exists(const QString& APath) { return QFileInfo(APath).isFile(); }

bool TFile::SameFile(const QString& APath1, const QString& APath2) {
    QFile a(APath1);
    QFile b(APath2);
    // Either file failing to open counts as different.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
    if (a.size() != b.size()) return false;
    constexpr qint64 kBloc = 64 * 1024;
    while (!a.atEnd()) {
        const QByteArray blocA = a.read(kBloc);
        // An empty read before the end is a read failure and gives false. b is read exactly as
        // many bytes as a, so the two stay in step.
        if (blocA.isEmpty() || blocA != b.read(blocA.size())) return false;
    }
    return true;
}

TDateTime TFile::CreationTime(const QString& APath) {
    const QFileInfo info(APath);
    // Qt returns an invalid time when the file system keeps no birth time, and that becomes 0.
    return info.exists() ? VersDateTime(info.birthTime()) : TDateTime();
}

TDateTime TFile::LastWriteTime(const QString& APath) {
    const QFileInfo info(APath);
    return info.exists() ? VersDateTime(info.lastModified()) : TDateTime();
}

qint64 TFile::GetSize(const QString& APath) {
    const QFileInfo info(APath);
    return info.isFile() ? info.size() : 0;
}

QString TFile::ReplaceIllegalChars(const QString& APath, QChar AReplaceTo, const QString& AExtraIllegal) {
    // The path separators are in the set, so a whole path comes back as a single name.
    static const QString kInterdits = QStringLiteral("\\/:*?\"<>|");
    QString resultat = APath;
    for (QChar& c : resultat)
        if (kInterdits.contains(c) || AExtraIllegal.contains(c)) c = AReplaceTo;
    return resultat;
}

QString TFile::ExactFileCase(const QString& APath) {
    const QFileInfo info(ExpandName(APath));
    const QString nom = info.fileName();
    // A path ending in '/' has no file name and gives an empty result.
    if (nom.isEmpty()) return {};
    const QDir dossier = info.absoluteDir();
    // Hidden and system entries are listed too. When several names differ only by case, the first
    // one listed wins.
    const QStringList entrees = dossier.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entree : entrees)
        if (entree.compare(nom, Qt::CaseInsensitive) == 0) return dossier.absolutePath() + u'/' + entree;
    return {};
}

QString TFile::ExpandName(const QString& APath) {
    // Any path with a slash, relative ones included, is returned unchanged.
    if (APath.contains(u'/')) return APath;
    return TPath::Make(QDir::currentPath(), APath, true);
}

bool TFile::DroitReelDEcrireDansRepertoire(const QString& APathRep) {
    const QString nom = TPath::Make(APathRep, THvFactoryGUID::CreateGUID());
    QFile essai(nom);
    // NewOnly makes the open fail on an existing name. The result is true only when both the
    // creation and the removal succeed.
    if (!essai.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    essai.close();
    return essai.remove();
}

QString TFile::NomFichierTemporaire(const QString& APathRep, const QString& APrefixe, const QString& AExtension) {
    const QString dossier = APathRep.isEmpty() ? TPath::GetCheminTemporaire() : APathRep;
    QTemporaryFile fichier(TPath::Make(dossier, APrefixe + QStringLiteral("XXXXXX")));
    // The empty file is kept after close, so the name stays taken.
    fichier.setAutoRemove(false);
    if (!fichier.open()) return {};
    QString nom = fichier.fileName();
    fichier.close();
    if (!AExtension.isEmpty()) {
        // With an extension, the reserved file is removed and the name with the extension is not
        // created. The caller creates it.
        QFile::remove(nom);
        nom += AExtension.startsWith(u'.') ? AExtension : u'.' + AExtension;
    }
    return nom;
}

bool CopierFichier(const QString& source, const QString& cible, bool ecraser) {
    // Without ecraser, an existing target returns false before the source is opened.
    if (!ecraser && QFileInfo::exists(cible)) return false;
    try {
        TFileStream lu(source, fmOpenRead | fmShareDenyNone);
        // A file only its owner may read gives a copy only its owner may read.
        const bool prive = !(QFile::permissions(source) & (QFile::ReadGroup | QFile::ReadOther));
        // The private flag comes from the source's group and other read bits.
        TFichierReseau::EcrireAtomique(cible, lu, prive);
        return true;
    } catch (const Exception&) {
        // A failure to open the source or to write the target gives false.
        return false;
    }
}
