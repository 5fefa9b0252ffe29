#pragma once
// Folder operations. Every operation that takes a name or a filter from its
// caller stays inside the folder it was given: a filter is a pattern of
// names in that folder ("*.log"), never a path ("../*", "/etc/x"), and is
// refused otherwise; recursive walks treat a link as a name of the folder
// and never descend through it.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDirectory : public TClasseNonInstanciable {
public:
    // True when the path is not empty and the folder exists afterwards, its
    // missing parents created.
    static bool CreateDirectory(const QString& APath);
    // Copies the files of APath into APathDest, descending into sub-folders
    // whose name does not begin with "."; existing files are kept. With
    // AAvecRecopieDesRepertoireVide, empty sub-folders are made too.
    // AAvancer, when given, is called once after each file. True when every
    // file could be copied or was there already.
    static bool CopyDirectory(const QString& APath, const QString& APathDest, bool AAvecRecopieDesRepertoireVide,
                              const std::function<void()>& AAvancer = {});
    // Deletes what matches the filter in APath (sub-folders with their
    // content); false at the first failure, or for a filter that is a path.
    static bool DeleteContent(const QString& APath, const QString& AFiltre = QStringLiteral("*"));
    // Deletes the content first when recursive, then the folder itself.
    static bool Delete(const QString& APath, bool ARecursive);
    // The folder exists (links followed).
    static bool Exists(const QString& APath);
    // The names of the sub-folders not beginning with ".".
    static QStringList GetDirectories(const QString& APath);
    // The names matching the mask: files, and also folders not beginning with
    // "." when AQueLesFichiers is false. Empty for a mask that is a path.
    static QStringList GetFiles(const QString& APath, const QString& AMasque = QStringLiteral("*"),
                                bool AQueLesFichiers = true);
    static qint32 FilesCount(const QString& APath);
    // Files matching the filter, counting those of sub-folders not beginning
    // with "." whatever their name.
    static qint32 AllFilesCount(const QString& APath, const QString& AFiltre = QStringLiteral("*"));
    // The folder of the platform's special-folder number (CSIDL_...);
    // false and empty when this system has none for it.
    static bool SpecialFolder(qint32 ACSIDL_Folder, QString& AChemin);

    // A filter or mask that names things of one folder only.
    static bool FiltreLocal(const QString& AFiltre);
};
