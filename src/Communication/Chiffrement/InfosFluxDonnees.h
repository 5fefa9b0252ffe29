#pragma once
// The stream settings of a connection: an entry for emission and one for
// reception, each the frame format of that direction and the key text of its
// encipherment (the key is the MD5 digest of the text's UTF-8 bytes). 256
// bytes, kept in connection records.

#include "Objets/Types/ChainesCourtes.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstddef>

// The format byte of an outer frame: 0 and 1 carry a compressed message (0
// is read as 1, only 1 is written); 2 an enciphered format-1 frame.
enum TypeFormatTrame : quint8 { FT_Compresse, FT_Clair, FT_Chiffre };
ORVO_ENUM(TypeFormatTrame, FT_Compresse, FT_Clair, FT_Chiffre)

#pragma pack(push, 1)
struct TypeEntreeFluxDonnees {
    TypeFormatTrame Format = FT_Clair;
    TNonAligne<TypeChaineCourte60> Cle;  // misaligned by the packing: reached by copy
    quint8 Reserve[5] = {};

    QString TexteCle() const { return Cle.Valeur().TexteBorne(); }
    void SetTexteCle(const QString& texte) { Cle.Definir(TypeChaineCourte60(texte)); }
};
struct TypeInfosFluxDonnees {
    static constexpr qsizetype kEmission = 0;
    static constexpr qsizetype kReception = 1;
    TypeEntreeFluxDonnees Format[2];
};
#pragma pack(pop)
static_assert(sizeof(TypeEntreeFluxDonnees) == 128 && offsetof(TypeEntreeFluxDonnees, Cle) == 1 &&
              offsetof(TypeEntreeFluxDonnees, Reserve) == 123);
static_assert(sizeof(TypeInfosFluxDonnees) == 256);
ORVO_RECORD(TypeEntreeFluxDonnees, ORVO_CHAMP(Format), ORVO_CHAMP(Cle), ORVO_CHAMP(Reserve))
ORVO_RECORD(TypeInfosFluxDonnees, ORVO_CHAMP(Format))

// Both entries in format 1 with an empty key text.
void InitialiserInfosFluxDonnees(TypeInfosFluxDonnees& infos);
// Both entries in format 2 with that key text.
void ChiffrerInfosFluxDonnees(TypeInfosFluxDonnees& infos, const QString& cle);
