/*
 * Builds the paths of a base's per-user files. Each path is the data folder, then its UTILISATEURS
 * folder, then a name made of the kind and the number in fixed-width hexadecimal. The extension
 * tells a user's own file from the import file its kind shares.
 */
#include "Donnees/NetFichiers/FichiersUtilisateurs.h"

#include "Plateforme/Rtl/Format.h"

#include <QFileInfo>

namespace {
const QString kDossierUtilisateurs = QStringLiteral("UTILISATEURS");

QString Fichier(const QString& cheminBase, quint8 genre, quint32 numero, const QString& extension) {
    // Kind 3 and number 255 give "03_000000ff", so every name in the folder has the same length.
    return Format(QStringLiteral("%s/%s/%.2x_%.8x.%s"), {FichiersUtilisateurs::DossierDonnees(cheminBase),
                                                          kDossierUtilisateurs, unsigned(genre), unsigned(numero),
                                                          extension});
}
}  // namespace

QString FichiersUtilisateurs::DossierDonnees(const QString& cheminBase) {
    const QFileInfo info(cheminBase);
    // "/bases/Compta.net" gives "/bases/Compta": completeBaseName drops only the last suffix, so
    // other dots in the name stay.
    return (info.path() + u'/' + info.completeBaseName()).trimmed();
}

QString FichiersUtilisateurs::Masque(const QString& cheminBase) {
    return Format(QStringLiteral("%s/%s/*.*"), {DossierDonnees(cheminBase), kDossierUtilisateurs});
}

QString FichiersUtilisateurs::FichierUtilisateur(const QString& cheminBase, quint8 genre, quint32 numero) {
    return Fichier(cheminBase, genre, numero, QStringLiteral("util"));
}

QString FichiersUtilisateurs::FichierImport(const QString& cheminBase, quint8 genre, quint32 numero) {
    return Fichier(cheminBase, genre, numero, QStringLiteral("imp"));
}
