/*
 * Wraps QDir and QFile for creating, copying, deleting, listing and counting folder content, and
 * maps a few platform special-folder numbers to Qt's standard locations. Every listing goes
 * through Entrees, which adds hidden and system entries, sorts by name and leaves out "." and
 * "..", while the walks skip real sub-folders beginning with "." and never recurse into a link.
 * Filters from callers go through FiltreLocal first, so a filter that is a path gives false, an
 * empty list or zero.
 */
#include "Cadre/ValeursRegistre/Repertoires.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// "*.*" of the platform matches every name, with or without a point.
QString Motif(const QString& filtre) { return filtre == QStringLiteral("*.*") ? QStringLiteral("*") : filtre; }

// Entries of the folder matching the filter, "." and ".." left out, links
// listed as themselves.
QFileInfoList Entrees(const QString& dossier, const QString& filtre, QDir::Filters genres) {
    return QDir(dossier).entryInfoList({Motif(filtre)}, genres | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::Name);
}

// A link to a folder is not a real folder here, so the walks treat it as a plain name.
bool EstDossierReel(const QFileInfo& info) { return info.isDir() && !info.isSymLink(); }

bool CommenceParPoint(const QFileInfo& info) { return info.fileName().startsWith(u'.'); }

}  // namespace

bool TDirectory::FiltreLocal(const QString& AFiltre) {
    return !AFiltre.isEmpty() && !AFiltre.contains(u'/') && AFiltre != QStringLiteral(".") &&
           AFiltre != QStringLiteral("..") && !AFiltre.contains(QChar(0));
}

bool TDirectory::CreateDirectory(const QString& APath) {
    if (APath.isEmpty()) return false;
    // mkpath's own result is ignored and existence afterwards decides, so an existing folder also
    // gives true.
    QDir().mkpath(APath);
    return Exists(APath);
}

bool TDirectory::CopyDirectory(const QString& APath, const QString& APathDest, bool AAvecRecopieDesRepertoireVide,
                               const std::function<void()>& AAvancer) {
    bool reussi = true;
    for (const QFileInfo& entree : Entrees(APath, QStringLiteral("*"), QDir::Files | QDir::Dirs)) {
        const QString destination = QDir(APathDest).filePath(entree.fileName());
        if (EstDossierReel(entree)) {
            if (CommenceParPoint(entree)) continue;
            if (AAvecRecopieDesRepertoireVide) CreateDirectory(destination);
            // The recursive call comes first in the && so it still runs after an earlier failure;
            // the walk never stops early.
            reussi = CopyDirectory(entree.filePath(), destination, AAvecRecopieDesRepertoireVide, AAvancer) && reussi;
            continue;
        }
        if (!entree.isFile() || entree.isSymLink()) continue;  // a link is not copied through
        // The destination is made only when a file is about to be copied, so without the flag an
        // empty source tree creates nothing.
        CreateDirectory(APathDest);
        // An existing destination file counts as success and is left as it is; AAvancer still runs
        // after it.
        if (!QFileInfo::exists(destination) && !QFile::copy(entree.filePath(), destination)) reussi = false;
        if (AAvancer) AAvancer();
    }
    return reussi;
}

bool TDirectory::DeleteContent(const QString& APath, const QString& AFiltre) {
    if (!FiltreLocal(AFiltre)) return false;
    for (const QFileInfo& entree : Entrees(APath, AFiltre, QDir::Files | QDir::Dirs)) {
        // A link goes as a name of the folder: what it points to stays.
        const bool reussi = EstDossierReel(entree) ? Delete(entree.filePath(), true) : QFile::remove(entree.filePath());
        // Stops at the first failure; entries deleted before it stay deleted.
        if (!reussi) return false;
    }
    return true;
}

bool TDirectory::Delete(const QString& APath, bool ARecursive) {
    // Without ARecursive only an empty folder can be removed, as rmdir refuses others.
    if (ARecursive && !DeleteContent(APath)) return false;
    const QFileInfo info(APath);
    // rmdir is called on the parent folder with the last name of the path.
    return info.absoluteDir().rmdir(info.fileName());
}

bool TDirectory::Exists(const QString& APath) { return !APath.isEmpty() && QFileInfo(APath).isDir(); }

QStringList TDirectory::GetDirectories(const QString& APath) {
    QStringList noms;
    for (const QFileInfo& entree : Entrees(APath, QStringLiteral("*"), QDir::Dirs))
        if (!CommenceParPoint(entree)) noms << entree.fileName();
    return noms;
}

QStringList TDirectory::GetFiles(const QString& APath, const QString& AMasque, bool AQueLesFichiers) {
    if (!FiltreLocal(AMasque)) return {};
    QStringList noms;
    for (const QFileInfo& entree : Entrees(APath, AMasque, QDir::Files | QDir::Dirs)) {
        // Folders are dropped when only files are asked for, and folders beginning with "."
        // always; isDir follows links, so a link to a folder counts as a folder here.
        if (entree.isDir() && (AQueLesFichiers || CommenceParPoint(entree))) continue;
        noms << entree.fileName();
    }
    return noms;
}

// "*.*" becomes "*" and only files are kept, so every file of this folder alone is counted,
// sub-folders not included.
qint32 TDirectory::FilesCount(const QString& APath) { return qint32(GetFiles(APath, QStringLiteral("*.*")).size()); }

qint32 TDirectory::AllFilesCount(const QString& APath, const QString& AFiltre) {
    if (!FiltreLocal(AFiltre)) return 0;
    // The filter applies only at this level: with "*.log" the top folder's .log files are counted,
    // then every file of the real sub-folders below.
    qint32 nombre = qint32(Entrees(APath, AFiltre, QDir::Files).size());
    for (const QFileInfo& entree : Entrees(APath, QStringLiteral("*"), QDir::Dirs))
        if (EstDossierReel(entree) && !CommenceParPoint(entree))
            nombre += AllFilesCount(entree.filePath(), QStringLiteral("*"));
    return nombre;
}

// Numbers not listed give an empty path and false; a listed one can still give false when Qt has
// no location for it.
bool TDirectory::SpecialFolder(qint32 ACSIDL_Folder, QString& AChemin) {
    // The platform's numbers of the folders that have a counterpart here.
    switch (ACSIDL_Folder) {
        case 0x0000:  // the desktop
        case 0x0010:
            AChemin = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
            break;
        case 0x0002:
            AChemin = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
            break;
        case 0x0005:
            AChemin = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            break;
        case 0x001A:
            AChemin = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            break;
        case 0x001C:
            AChemin = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            break;
        default:
            AChemin.clear();
    }
    return !AChemin.isEmpty();
}
