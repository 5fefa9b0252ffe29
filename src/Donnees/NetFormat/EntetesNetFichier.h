#pragma once
// The two fixed headers at the start of a network-base stream, copied as
// their bytes: the file header, then (in the formats that have one) the
// base header.

#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

using TypeChaineCourte38Ansi = TypeChaineCourteAnsi<38>;
static_assert(sizeof(TypeChaineCourte38Ansi) == 39 && alignof(TypeChaineCourte38Ansi) == 1);
ORVO_RECORD_SANS_INFO(TypeChaineCourte38Ansi, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))

// Every file written carries version 1.1; a 1.0 file has a 4-byte base header.
struct TypeEnteteNetFichier {
    static constexpr qint32 Taille = 276;

    quint16 Signature = 0;  // chooses the reading format
    quint8 VersionFichier = 0;
    quint8 SousVersionFichier = 0;
    TypeNetVersion VersionBase;

    bool EstVersion10() const { return VersionFichier == 1 && SousVersionFichier == 0; }
};
static_assert(sizeof(TypeEnteteNetFichier) == TypeEnteteNetFichier::Taille);
static_assert(offsetof(TypeEnteteNetFichier, VersionFichier) == 2 &&
              offsetof(TypeEnteteNetFichier, SousVersionFichier) == 3 &&
              offsetof(TypeEnteteNetFichier, VersionBase) == 4);
ORVO_RECORD_SANS_INFO(TypeEnteteNetFichier, ORVO_CHAMP(Signature), ORVO_CHAMP(VersionFichier),
                      ORVO_CHAMP(SousVersionFichier), ORVO_CHAMP(VersionBase))

struct TypeEnteteNetBase {
    static constexpr qint32 Taille = 44;
    static constexpr qint32 TailleVersion10 = 4;  // the count alone

    qint32 NombreNetDonnees = 0;  // DATA sections that follow
    TypeChaineCourte38Ansi IdentifiantBase;
    // one byte of padding
};
static_assert(sizeof(TypeEnteteNetBase) == TypeEnteteNetBase::Taille);
static_assert(offsetof(TypeEnteteNetBase, IdentifiantBase) == 4);
ORVO_RECORD_SANS_INFO(TypeEnteteNetBase, ORVO_CHAMP(NombreNetDonnees), ORVO_CHAMP(IdentifiantBase))
