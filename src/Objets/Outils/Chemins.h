#pragma once
// Path operations. Paths are POSIX paths: "/" separates, a path is absolute
// when it starts with "/". Drive letters ("C:") and network shares (two
// backslashes, a server and a share), which make a name absolute on other
// systems, have no counterpart here.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QDateTime>
#include <QString>

class TPath : public TClasseNonInstanciable {
public:
    // The name alone when the folder is empty or the name is absolute;
    // otherwise the folder, a "/" when it has none at its end, and the name.
    // With expand the result is made absolute from the current folder, "."
    // and ".." resolved (links are not); a final "/" is kept.
    static QString Make(const QString& ADirectory, const QString& AFileName, bool AExpand = false);
    // An existing file or folder, links followed.
    static bool Exists(const QString& APath);
    // Every %NAME% of a defined environment variable replaced by its value;
    // the others stay as written.
    static QString SubstituerVariablesDEnvironnement(const QString& APath);
    // The user's temporary folder, with a final "/".
    static QString GetCheminTemporaire();
    // A file that cannot be read renamed aside, beside it, under its name,
    // the date ("yyyyMMdd_HHmmss"), a rank when that name is taken, and
    // ".bad": a file set aside is never replaced. The new path; empty when
    // no rename succeeded (the file stays in place).
    static QString MettreDeCote(const QString& APath, const QDateTime& ADate);
};
