#pragma once
// The two fixed heads of the wire: the outer frame's (version, format,
// payload length) and the inner message's (order, destination, body size).
// All integers little-endian.
//
//     frame:    u8 version (1), u8 format (0, 1, 2), u32 length, payload
//     message:  u8 1, u8 0, u32 OrdreID, i32 ident, u8 genre, u32 n, body
//
// Format 0 and 1 carry the zlib stream of one message; format 2 an
// enciphered envelope whose clear content is a whole format-1 frame.

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Objets/Parametres/InfosEchange.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstddef>

inline constexpr quint8 kVersionTrame = 1;
// The largest payload length and body size of the protocol.
inline constexpr quint32 kTailleMaxTrame = 0xC800000;

#pragma pack(push, 1)
struct TypeEnteteTrame {
    quint8 Version = kVersionTrame;
    quint8 Format = FT_Clair;
    quint32 Longueur = 0;
};
struct TypeEnteteMessage {
    quint8 Marque = 1;  // ignored on reception
    quint8 Zero = 0;    // ignored on reception
    quint32 OrdreID = 0;
    TypeInfosEchange Destination;
    quint32 TailleCorps = 0;
};
#pragma pack(pop)
static_assert(sizeof(TypeEnteteTrame) == 6 && offsetof(TypeEnteteTrame, Longueur) == 2);
static_assert(sizeof(TypeEnteteMessage) == 15 && offsetof(TypeEnteteMessage, OrdreID) == 2 &&
              offsetof(TypeEnteteMessage, Destination) == 6 && offsetof(TypeEnteteMessage, TailleCorps) == 11);
ORVO_RECORD(TypeEnteteTrame, ORVO_CHAMP(Version), ORVO_CHAMP(Format), ORVO_CHAMP(Longueur))
ORVO_RECORD(TypeEnteteMessage, ORVO_CHAMP(Marque), ORVO_CHAMP(Zero), ORVO_CHAMP(OrdreID), ORVO_CHAMP(Destination),
            ORVO_CHAMP(TailleCorps))

inline constexpr qsizetype kTailleEnteteTrame = qsizetype(sizeof(TypeEnteteTrame));
inline constexpr qsizetype kTailleEnteteMessage = qsizetype(sizeof(TypeEnteteMessage));
