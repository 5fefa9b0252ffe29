/*
 * Turns the failed opening attempts of the user base into its error. A failure with a next mode to
 * try is ignored. After the last mode, the first failed path is classified by the file's state on
 * disk.
 */
#include "Donnees/NetBase/GestionResultatVerrouillageFichier.h"

#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

#include <QFileInfo>

void TGestionnaireResultatVerrouillageFichierUTI::SurEchec(TNetBase& base, TypeModeOuvertureFichier mode,
                                                           const QStringList& echecs,
                                                           std::optional<TypeModeOuvertureFichier> modeSuivant) {
    Q_UNUSED(base);
    Q_UNUSED(mode);
    // A failure that has a next mode, or that has no failed file, raises nothing.
    if (modeSuivant || echecs.isEmpty()) return;
    throw EExceptionVerrouillageFichier(CreerRef<TErreur>(Message(echecs.front())));
}

QString TGestionnaireResultatVerrouillageFichierUTI::Message(const QString& chemin) {
    const QFileInfo info(chemin);
    // A missing file is checked first and gets the no-write-rights message, since it has no
    // permissions to test.
    if (!info.exists()) return Format(GestionVerrouillage_RS_PasLeDroitDEcrire_S.Texte(), {info.fileName()});
    // Read-only as an attribute of the file: no write permission for anyone,
    // whoever the process runs as.
    constexpr QFile::Permissions kEcriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A single write bit for owner, group or others counts as writable, and the file is then
    // reported as in use.
    if (!(info.permissions() & kEcriture))
        return Format(GestionVerrouillage_RS_LectureSeule_S.Texte(), {info.fileName()});
    return Format(GestionVerrouillage_RS_EnCoursDUtilisation_S.Texte(), {info.fileName()});
}

bool TGestionnaireResultatVerrouillageFichierUTI::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IGestionResultatVerrouillageFichier>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}
