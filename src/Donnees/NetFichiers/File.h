#pragma once
// File utilities of the network bases and their callers. Paths are POSIX
// paths; a link to a folder stands where other systems have junctions.

#include "Objets/Noyau/ClasseFinalisable.h"

#include "Plateforme/TypeInfo/DateTime.h"

#include <QString>

class TFile : public TClasseNonInstanciable {
public:
    // Deletes the file, or the link (a link to a folder included); a real
    // folder is not deleted.
    static bool Delete(const QString& APath);
    // Links followed; a file held by another opening exists.
    static bool Exists(const QString& APath);
    // Same size and same bytes; false when either cannot be read.
    static bool SameFile(const QString& APath1, const QString& APath2);
    // Local time; 0 when the file is not found.
    static TDateTime CreationTime(const QString& APath);
    static TDateTime LastWriteTime(const QString& APath);
    // 0 when not found.
    static qint64 GetSize(const QString& APath);
    // Every character of "\/:*?"<>|" and of AExtraIllegal replaced.
    static QString ReplaceIllegalChars(const QString& APath, QChar AReplaceTo, const QString& AExtraIllegal = {});
    // The folder expanded, then the entry whose name equals the file name
    // without regard to case, in the entry's own case; empty when none.
    static QString ExactFileCase(const QString& APath);
    // A name without folder is expanded against the current folder.
    static QString ExpandName(const QString& APath);
    // Creates a file named by a new GUID in the folder and deletes it.
    static bool DroitReelDEcrireDansRepertoire(const QString& APathRep);
    // A new file name in the folder (the temporary folder when empty): the
    // file is created empty, so that the name stays ours; with an extension,
    // that file is deleted and the name takes the extension.
    static QString NomFichierTemporaire(const QString& APathRep, const QString& APrefixe,
                                        const QString& AExtension = {});
};

// Copies the file whole; an existing target is replaced only when asked, and
// then atomically (a failed copy leaves it as it was).
bool CopierFichier(const QString& source, const QString& cible, bool ecraser);
