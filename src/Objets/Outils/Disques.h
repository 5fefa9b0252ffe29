#pragma once
// Drives. A drive here is the file system that holds a path: its mount
// point, written with a final "/". Its type comes from the mount table: a
// network file system is a remote drive, any other a fixed one. Whether a
// drive is ready is probed by listing its root.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QString>

enum EDiskStatus {
    DS_UnKnown,
    DS_Success,
    DS_FileNotFound,
    DS_PathNotFound,
    DS_DriveIsInvalid,
    DS_DiskHasFiles,
    DS_DiskIsEmpty,
    DS_NoDiskInDrive,
    DS_DiskIsUnAccessible,
    DS_DiskIsFull,
    DS_DiskIsCorrupted,
    DS_DiskIsUnFormatted,
    DS_DiskIsWriteProtected,
    DS_NetworkUnReachable,
};

// The text of a status; only DS_UnKnown has one, the others are empty.
QString MessageStatutDisque(EDiskStatus statut);

// Numbered as the system numbers the types of drives.
enum TypeDisque : quint32 {
    TD_Inconnu = 0,     // not given: a path no mount covers lies on a fixed drive
    TD_SansRacine = 1,  // no such folder
    TD_Fixe = 3,
    TD_Distant = 4,
};

class THvPartition : public TClasseNonInstanciable {
public:
    // A number that tells the file system of the path's drive from the
    // others, when that drive is fixed; 0 otherwise, and for an empty name.
    static quint32 GetVolumeInformation(const QString& APartionName);
    // False for an empty name; otherwise whether the path's drive is not fixed.
    static bool EstDisqueDistant(const QString& APartionName);
};

class TDisqueInfos {
public:
    // Keeps the drive of the path.
    explicit TDisqueInfos(const QString& AStrLecteurOrPath);

    const QString& Lecteur() const { return FStrLecteur; }

    // The status of the drive, listing its root. Unless the root holds a
    // file, the message asked for is the status's text, or the system's text
    // for the failure, then " (" + the drive + ")"; empty otherwise.
    EDiskStatus GetStatutDisque(QString* APtrMessage = nullptr) const;
    // The same for a drive, or (AEstUnLecteur false) the drive of a path.
    static EDiskStatus GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur);

    TypeDisque GetTypeDisque() const;
    static TypeDisque GetTypeDisque(const QString& AStrLecteur, bool AEstUnLecteur);

    // The status allows reading and writing: the root was listed, empty or not.
    bool LeDisqueEstPret(QString* APtrMessage = nullptr) const;
    static bool LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur);

    // The mount point of the file system that holds the path, with a final
    // "/"; empty for an empty path or when the mount table cannot be read.
    static QString LecteurDe(const QString& chemin);

private:
    QString FStrLecteur;
};
