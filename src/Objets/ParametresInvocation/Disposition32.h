#pragma once
// Sizes and offsets of types as the 32-bit system lays them out: what method
// and record descriptions carry on the wire, and what a peer built for that
// system uses in its own call frames. Memory work uses the C++ layout, which
// comes with each field as well.
//
// A record whose every field is as wide as in the 32-bit system (no string,
// reference, pointer or extended) is its own 32-bit layout: its C++ offsets
// are pinned by static_asserts next to the type. Any other record is laid
// out with the 32-bit alignment rules (pointers 4 bytes, 8-byte values on 8).

#include "Plateforme/TypeInfo/TypeInfo.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>
#include <QString>

ORVO_CHAINE_RESSOURCE(Disposition32, ChampSansType_SS,
                      u"La disposition 32 bits de %s est inconnue : son champ %s n'a pas d'informations de type.")

// One entry of a record's field table.
struct TInfoChampEnregistrement {
    QString Nom;
    PTypeInfo Type = nullptr;  // nullptr: no type information, handled as raw bytes
    qint32 Offset = 0;  // in the C++ record
    qint32 Taille = 0;  // C++ bytes up to the next entry (or the record's end)
    qint32 Offset32 = 0;  // in the 32-bit record
    qint32 Taille32 = 0;  // 32-bit bytes up to the next entry (or the record's end)
};

struct TInfoEnregistrement {
    qint32 Taille = 0;  // C++
    qint32 Taille32 = 0;
    QList<TInfoChampEnregistrement> Champs;
};

// The record's size and its fields in declaration order. Where a field does
// not start after the previous one (a variant part), the entries from the
// first one at or beyond that offset are replaced by one entry without type,
// named "PartieVariable" followed by the record's name, up to the record's end.
TInfoEnregistrement LireInfoEnregistrement(PTypeInfo record);

// The 32-bit size and alignment of a value of the type.
qint32 Taille32(PTypeInfo type);
qint32 Alignement32(PTypeInfo type);
