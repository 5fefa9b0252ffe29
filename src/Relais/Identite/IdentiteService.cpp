/*
 * Builds the relay's service name and title from the version's first two numbers and the folder
 * text's checksum, and gives the running program's folder text.
 */
#include "Relais/Identite/IdentiteService.h"

#include "Cadre/Utilitaires/Programme.h"
#include "Objets/Outils/Mathematique.h"

#include <QFileInfo>

TIdentiteService IdentiteServiceRazide(const QString& libelle, const TypeVersion& version, const QString& dossier) {
    const TypeVersion deux = TypeVersion::Tronquer(version, 2);
    const QString v = QString::number(deux.Numero(0)) + QString::number(deux.Numero(1));
    const QString c = QString::number(TMethodesMathematique::Crc32(dossier), 16).toUpper();
    return {QStringLiteral("RazideZEB") + v + c + QStringLiteral("Service"), libelle + u' ' + v + u' ' + c};
}

QString DossierProgrammePourService() { return QFileInfo(CheminProgramme()).absolutePath() + u'/'; }
