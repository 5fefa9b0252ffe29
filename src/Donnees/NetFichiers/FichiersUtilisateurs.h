#pragma once
// The per-user files of a base, kept in its data folder: the base file's
// folder followed by its name without extension.

#include <QString>

namespace FichiersUtilisateurs {

// The base file's folder and its name without extension, trimmed.
QString DossierDonnees(const QString& cheminBase);
// Every file of the users' folder of the base.
QString Masque(const QString& cheminBase);
// <data folder>/UTILISATEURS/<kind, 2 hex digits>_<number, 8 hex digits>.util
QString FichierUtilisateur(const QString& cheminBase, quint8 genre, quint32 numero);
// The same with ".imp": the parameters the users of that kind share.
QString FichierImport(const QString& cheminBase, quint8 genre, quint32 numero);

}  // namespace FichiersUtilisateurs
