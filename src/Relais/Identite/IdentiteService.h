#pragma once
// The relay's service identity: its name and title tell one installation of
// the program from another by a checksum of the program's folder, so that
// two copies in two folders make two services.

#include "Objets/Outils/Version.h"

#include <QString>

struct TIdentiteService {
    QString Identifiant;  // "RazideZEB" + V + C + "Service"
    QString Titre;        // label + " " + V + " " + C
};

// V: the version's first two numbers written one after the other ("200" for
// 20.0); C: the CRC-32 of the folder text's UTF-16 bytes, in upper-case
// hexadecimal without leading zeros. The folder text ends with its
// separator: on Linux the executable's folder and a final "/".
TIdentiteService IdentiteServiceRazide(const QString& libelle, const TypeVersion& version, const QString& dossier);

// The folder text of the running program: its executable's folder, with a final "/".
QString DossierProgrammePourService();
