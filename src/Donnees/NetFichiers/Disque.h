#pragma once
// System-call helpers shared by the files of the network database.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Disque {

// The path as the system's calls take it.
inline QByteArray Natif(const QString& chemin) { return QFile::encodeName(chemin); }

// The folder's entries reach the disk (after a file was renamed into it).
void ViderDossier(const QString& dossier);

}  // namespace Disque
