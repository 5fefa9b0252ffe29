// The version of a network base: the check of a file's version before it is
// opened, and the data made again when the version changes.

#include "Donnees/NetBase/NetBase.h"

#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(NetBaseVersion, FichierInexistant, u"Le fichier n'existe pas !")
ORVO_CHAINE_RESSOURCE(NetBaseVersion, FichierUtilise, u"Le fichier est utilisé par un autre processus")
ORVO_CHAINE_RESSOURCE(NetBaseVersion, FichierInvalide, u"Fichier invalide")
ORVO_CHAINE_RESSOURCE(NetBaseVersion, VersionUlterieure, u"Lecture de base ultérieure impossible")

namespace {
}  // namespace

qint32 TNetBase::AccepterVersionFichier(qint32 statut, const TypeVersion& version, Ref<IResultat>& resultat) {
    if (statut != 1) return 0;
    if (TypeVersion::TroisPremiers(version) > TypeVersion::TroisPremiers(VersionCourante())) {
        resultat = CreerRef<TErreur>(NetBaseVersion_RS_VersionUlterieure.Texte());
        return -1;
    }
    // A file read at a version this program reads is accepted.
    return 1;
}

void TNetBase::ControlerVersionFichier(qint32 statut, const TypeVersion& version) {
    Ref<IResultat> resultat;
    if (AccepterVersionFichier(statut, version, resultat) == 0) {
        switch (statut) {
        case -3: resultat = CreerRef<TErreur>(NetBaseVersion_RS_FichierInexistant.Texte()); break;
        case -2: resultat = CreerRef<TErreur>(NetBaseVersion_RS_FichierUtilise.Texte()); break;
        case -1:
        case 1: resultat = CreerRef<TErreur>(NetBaseVersion_RS_FichierInvalide.Texte()); break;
        default: break;
        }
    }
    if (resultat) throw EExceptionNet(resultat);
}

void TNetBase::SetVersionBase(const TypeVersion& version, bool aussiFichier) {
    const bool change = TypeVersion::TroisPremiers(version) != TypeVersion::TroisPremiers(FVersionBase);
    // A base that moves to another major or minor version is another base.
    if (change && !FVersionBase.Numeros.isEmpty() && FVersionBase < TypeVersion::Tronquer(version, 2))
        NouvelIdentifiant();
    FVersionBase = version;
    if (aussiFichier) FVersionFichier = version;
    if (!change) return;
    ViderNetDonnees();
    SupprimerFichiersApres(1);
    if (FVersionBase.Numeros.isEmpty()) {
        FVersionFichier = TypeVersion();
        return;
    }
    CreerNetDonnees();
    if (FVersionBase < VersionCourante())
        AjouterEtat(ENB_ConversionNecessaire);
    else
        RetirerEtat(ENB_ConversionNecessaire);
}
