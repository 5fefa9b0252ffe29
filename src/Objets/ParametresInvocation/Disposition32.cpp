/*
 * Computes the 32-bit sizes, alignments and record field offsets of types from their descriptors.
 * LireInfoEnregistrement first cuts the field list at a variant part. It then either reuses the
 * C++ offsets, when every kept field is as wide as in 32 bits, or lays the fields out afresh with
 * Alignement32 and Taille32. Finally it derives each entry's spans from the next entry's offsets.
 * Taille32 and LireInfoEnregistrement call each other for nested records, while MemeLargeur and
 * ChampMemeLargeur recurse through arrays and records.
 */
#include "Objets/ParametresInvocation/Disposition32.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

namespace {

// Rounds up to a multiple: offset 5 with alignment 4 gives 8, and 8 stays 8. The alignment must be
// positive.
qint32 Aligner(qint32 offset, qint32 alignement) { return (offset + alignement - 1) / alignement * alignement; }

bool MemeLargeur(PTypeInfo type);

// A field as wide in C++ as in the 32-bit system, down to its leaves.
bool ChampMemeLargeur(const TChampRecord& champ) {
    // An untyped field counts as equally wide.
    return !champ.Type || (MemeLargeur(champ.Type) && Taille32(champ.Type) == champ.Taille);
}

bool MemeLargeur(PTypeInfo type) {
    switch (type->Kind) {
    case tkArray:
        return !type->TypeElement ||
               (MemeLargeur(type->TypeElement) && Taille32(type->TypeElement) == type->TailleElement);
    case tkRecord:
        for (const TChampRecord& champ : type->Champs)
            if (!ChampMemeLargeur(champ)) return false;
        return true;
    // A string is 4 bytes in 32 bits, so it matches type->Taille only where the C++ size is also
    // 4.
    default: return Taille32(type) == type->Taille;
    }
}

}  // namespace

TInfoEnregistrement LireInfoEnregistrement(PTypeInfo record) {
    TInfoEnregistrement info;
    info.Taille = record->Taille;
    bool memeLargeur = true;
    const QList<TChampRecord>& champs = record->Champs;
    for (qsizetype i = 0; i < champs.size(); ++i) {
        const qint32 offset = champs[i].Offset;
        // Offsets that stop increasing mark a variant part. With fields at 0, 4, 8 and 4, the
        // fourth field keeps only the entry at 0 and appends the untyped part at 4; all later
        // fields are dropped.
        if (i > 0 && offset <= champs[i - 1].Offset) {
            qsizetype premier = 0;
            while (premier < info.Champs.size() && info.Champs[premier].Offset < offset) ++premier;
            info.Champs.resize(premier);
            info.Champs.append({QStringLiteral("PartieVariable") + record->Nom, nullptr, offset});
            break;
        }
        // The untyped variant entry cannot make the layout differ. Yet if another field does, the
        // loop below raises on that entry.
        memeLargeur = memeLargeur && ChampMemeLargeur(champs[i]);
        info.Champs.append({champs[i].Nom, champs[i].Type, offset});
    }

    if (memeLargeur) {
        // The C++ offsets stand as the 32-bit ones.
        info.Taille32 = info.Taille;
        for (TInfoChampEnregistrement& champ : info.Champs) champ.Offset32 = champ.Offset;
    } else {
        qint32 fin = 0;
        qint32 alignement = 1;
        for (TInfoChampEnregistrement& champ : info.Champs) {
            // Without its type the 32-bit alignment of a field is unknown.
            if (!champ.Type)
                throw Exception(Format(Disposition32_RS_ChampSansType_SS.Texte(), {record->Nom, champ.Nom}));
            const qint32 a = Alignement32(champ.Type);
            // A Byte then an Int64 give offsets 0 and 8, end 16 and alignment 8, so Taille32 is
            // 16.
            champ.Offset32 = Aligner(fin, a);
            fin = champ.Offset32 + Taille32(champ.Type);
            alignement = qMax(alignement, a);
        }
        // Trailing padding brings the size to the largest alignment.
        info.Taille32 = Aligner(fin, alignement);
    }

    for (qsizetype i = 0; i < info.Champs.size(); ++i) {
        TInfoChampEnregistrement& champ = info.Champs[i];
        const bool dernier = i + 1 == info.Champs.size();
        // Each span runs to the next entry, so padding belongs to the field before it; the last
        // one runs to the record's end.
        champ.Taille = (dernier ? info.Taille : info.Champs[i + 1].Offset) - champ.Offset;
        champ.Taille32 = (dernier ? info.Taille32 : info.Champs[i + 1].Offset32) - champ.Offset32;
    }
    return info;
}

qint32 Taille32(PTypeInfo type) {
    switch (type->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: return TailleOrdinal(type->OrdType);
    case tkInt64: return 8;
    case tkFloat:
        switch (type->FloatType) {
        case ftSingle: return 4;
        // Ten bytes, while Alignement32 aligns it on 8.
        case ftExtended: return 10;
        default: return 8;
        }
    case tkSet: return type->TailleEnsemble();
    case tkClass:
    case tkInterface:
    case tkUString:
    case tkWString:
    case tkLString:
    case tkDynArray:
    case tkPointer:
    case tkClassRef:
    // References and pointers are 4 bytes in 32 bits.
    case tkProcedure: return 4;
    case tkMethod: return 8;
    case tkVariant: return 16;
    case tkArray:
        // Three extended elements give 30; untyped elements use their C++ size.
        return type->NombreElements * (type->TypeElement ? Taille32(type->TypeElement) : type->TailleElement);
    // The record's whole layout is recomputed on each call.
    case tkRecord: return LireInfoEnregistrement(type).Taille32;
    default: return type->Taille;  // single-byte short strings: the count byte and the characters
    }
}

qint32 Alignement32(PTypeInfo type) {
    switch (type->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: return TailleOrdinal(type->OrdType);
    case tkInt64: return 8;
    case tkFloat: return type->FloatType == ftSingle ? 4 : 8;
    case tkSet: {
        const qint32 taille = type->TailleEnsemble();
        // Sets of 2 bytes align on 2, sets of 3 or 4 bytes on 4, and any other size, such as a
        // 32-byte set, on 1.
        return taille == 2 ? 2 : (taille == 3 || taille == 4) ? 4 : 1;
    }
    case tkVariant: return 8;
    case tkArray: return type->TypeElement ? Alignement32(type->TypeElement) : 1;
    case tkRecord: {
        qint32 alignement = 1;
        for (const TChampRecord& champ : type->Champs)
            if (champ.Type) alignement = qMax(alignement, Alignement32(champ.Type));
        return alignement;
    }
    case tkString:
    case tkUnknown: return 1;
    default: return 4;  // pointers and references
    }
}
