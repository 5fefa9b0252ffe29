/*
 * Gives the built resource folder and ties a resource registration to an object's life: it
 * registers on construction and unregisters on destruction only if registration succeeded.
 */
#include "Ihm/Artwork/RessourcesConstruites.h"

#include <QResource>

QString DossierRessourcesConstruites() { return QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE); }

TRessourceEnregistree::TRessourceEnregistree(const QString& fichier, const QString& racine)
    : FFichier(fichier), FRacine(racine), FEnregistree(QResource::registerResource(fichier, racine)) {}

TRessourceEnregistree::~TRessourceEnregistree() {
    if (FEnregistree) QResource::unregisterResource(FFichier, FRacine);
}
