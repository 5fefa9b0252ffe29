/*
 * Checks that a folder exists, creating it with its parents when asked, and that the process can
 * really write in it.
 */
#include "Donnees/NetBase/DossierEcriture.h"

#include "Donnees/NetFichiers/File.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>

ORVO_CHAINE_RESSOURCE(DossierEcriture, Inaccessible_S, u"Le dossier %s n'existe pas ou n'accepte pas l'écriture")

Ref<IResultat> ErreurDossierEcriture(const QString& dossier, bool creer) {
    // QDir::mkpath also answers true when the folder is already there.
    const bool present = creer ? QDir().mkpath(dossier) : QFileInfo(dossier).isDir();
    if (present && TFile::DroitReelDEcrireDansRepertoire(dossier)) return nullptr;
    return CreerRef<TErreur>(Format(DossierEcriture_RS_Inaccessible_S.Texte(), {dossier}));
}
