/*
 * Answers questions about the drive holding a path by combining the mount table with POSIX calls.
 * LecteurDe maps a path to its mount point. The static GetStatutDisque opens that root and reads
 * it until an entry other than "." and ".." appears, turning errno into an EDiskStatus.
 * LeDisqueEstPret and GetTypeDisque build on these, and the instance methods pass the kept drive
 * with AEstUnLecteur true. THvPartition derives a volume number from statvfs, falling back on
 * stat's device number.
 */
#include "Objets/Outils/Disques.h"

#include "Objets/Outils/Montages.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

ORVO_CHAINE_RESSOURCE(Disques, EtatIndetermine, u"Le disque est dans un état indéterminé.")

namespace {

QString AvecSeparateur(const QString& dossier) { return dossier.endsWith(u'/') ? dossier : dossier + u'/'; }

// The status for the failure of listing a root.
EDiskStatus StatutDe(int erreur) {
    switch (erreur) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return DS_PathNotFound;
        case ENOMEDIUM:
            return DS_NoDiskInDrive;
        case EACCES:
        case EPERM:
            return DS_DiskIsUnAccessible;
        case ENOSPC:
        case EDQUOT:
            return DS_DiskIsFull;
        case EUCLEAN:
            return DS_DiskIsCorrupted;
        case EROFS:
            return DS_DiskIsWriteProtected;
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENETDOWN:
        case ENETUNREACH:
        case ETIMEDOUT:
        case ESTALE:
            return DS_NetworkUnReachable;
        default:
            return DS_UnKnown;
    }
}

// The outcome of listing a root: its status, and the system's failure (0
// when the root holds a file; an empty root is "no such file").
struct TListage {
    EDiskStatus Statut;
    int Erreur;
};

TListage ListerRacine(const QString& lecteur) {
    // An empty drive is answered as "not found" without calling the system.
    if (lecteur.isEmpty()) return {DS_PathNotFound, ENOENT};
    DIR* dossier = opendir(QFile::encodeName(lecteur).constData());
    if (!dossier) {
        const int erreur = errno;
        return {StatutDe(erreur), erreur};
    }
    // The starting value stands when the listing holds only "." and "..": the empty root reports
    // DS_FileNotFound with ENOENT.
    TListage listage{DS_FileNotFound, ENOENT};
    for (;;) {
        // readdir returns null both at the end and on failure; clearing errno first tells the two
        // apart, since only a failure sets it.
        errno = 0;
        const dirent* entree = readdir(dossier);
        if (!entree) {
            if (const int erreur = errno) listage = {StatutDe(erreur), erreur};
            break;
        }
        if (std::strcmp(entree->d_name, ".") != 0 && std::strcmp(entree->d_name, "..") != 0) {
            listage = {DS_DiskHasFiles, 0};
            break;
        }
    }
    closedir(dossier);
    return listage;
}

// With estUnLecteur true the text is already a drive and is used unchanged.
QString LecteurDeDonnee(const QString& texte, bool estUnLecteur) {
    return estUnLecteur ? texte : TDisqueInfos::LecteurDe(texte);
}

}  // namespace

QString MessageStatutDisque(EDiskStatus statut) {
    return statut == DS_UnKnown ? Disques_RS_EtatIndetermine.Texte() : QString();
}

QString TDisqueInfos::LecteurDe(const QString& chemin) {
    if (chemin.isEmpty()) return {};
    // The path goes through CheminReel before the mount lookup, and the mount point gets a
    // trailing "/".
    return AvecSeparateur(TTableMontages::Systeme().MontageDe(CheminReel(chemin)).Point);
}

TDisqueInfos::TDisqueInfos(const QString& AStrLecteurOrPath) : FStrLecteur(LecteurDe(AStrLecteurOrPath)) {}

EDiskStatus TDisqueInfos::GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur) {
    const QString lecteur = LecteurDeDonnee(AStrLecteur, AEstUnLecteur);
    const TListage listage = ListerRacine(lecteur);
    if (APtrMessage) {
        APtrMessage->clear();
        // A root holding a file has Erreur 0 and leaves the message empty. An empty root gives the
        // system's text for ENOENT, followed by the drive in parentheses.
        if (listage.Erreur != 0) {
            const QString texte = MessageStatutDisque(listage.Statut);
            *APtrMessage = (texte.isEmpty() ? qt_error_string(listage.Erreur) : texte) + QStringLiteral(" (") +
                           AvecSeparateur(lecteur) + u')';
        }
    }
    return listage.Statut;
}

EDiskStatus TDisqueInfos::GetStatutDisque(QString* APtrMessage) const {
    return GetStatutDisque(FStrLecteur, APtrMessage, true);
}

TypeDisque TDisqueInfos::GetTypeDisque(const QString& AStrLecteur, bool AEstUnLecteur) {
    const QString lecteur = LecteurDeDonnee(AStrLecteur, AEstUnLecteur);
    // A missing folder or a file is classed as having no root before the mount table is consulted.
    if (lecteur.isEmpty() || !QFileInfo(lecteur).isDir()) return TD_SansRacine;
    return TTableMontages::Systeme().MontageDe(CheminReel(lecteur)).EstDistant() ? TD_Distant : TD_Fixe;
}

TypeDisque TDisqueInfos::GetTypeDisque() const { return GetTypeDisque(FStrLecteur, true); }

bool TDisqueInfos::LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur) {
    // Ready means the root could be listed, whether it holds files or not, and DS_DiskIsFull still
    // counts as ready; every other status, unknown included, is not ready.
    switch (GetStatutDisque(AStrLecteur, APtrMessage, AEstUnLecteur)) {
        case DS_Success:
        case DS_FileNotFound:
        case DS_DiskHasFiles:
        case DS_DiskIsEmpty:
        case DS_DiskIsFull:
            return true;
        default:
            return false;
    }
}

bool TDisqueInfos::LeDisqueEstPret(QString* APtrMessage) const { return LeDisqueEstPret(FStrLecteur, APtrMessage, true); }

quint32 THvPartition::GetVolumeInformation(const QString& APartionName) {
    if (APartionName.isEmpty()) return 0;
    const QString lecteur = TDisqueInfos::LecteurDe(APartionName);
    // Remote drives and missing folders both give 0 here.
    if (TDisqueInfos::GetTypeDisque(lecteur, true) != TD_Fixe) return 0;
    const QByteArray nom = QFile::encodeName(lecteur);
    struct statvfs volume {};
    if (statvfs(nom.constData(), &volume) != 0) return 0;
    quint64 identite = quint64(volume.f_fsid);
    // Some file systems give no identity: their device number tells them apart.
    struct stat etat {};
    if (identite == 0 && stat(nom.constData(), &etat) == 0) identite = quint64(etat.st_dev);
    // Folds the 64-bit identity into 32 bits by XOR of its halves: 0x0000000100000002 gives
    // 0x00000003.
    return quint32(identite ^ (identite >> 32));
}

bool THvPartition::EstDisqueDistant(const QString& APartionName) {
    // Any type other than fixed counts as remote, so a path with no existing folder also answers
    // true.
    return !APartionName.isEmpty() && TDisqueInfos::GetTypeDisque(APartionName, false) != TD_Fixe;
}
