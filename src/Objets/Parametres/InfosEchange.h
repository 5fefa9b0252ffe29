#pragma once
// The destination (or source) of a message: a connection ident and a kind
// of exchange, 5 bytes on the wire. Connection idents are numbered by the
// server from 1; 0 means nobody in particular or the receiver itself,
// depending on the order.

#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstddef>

enum TypeGenreEchange : quint8 {
    GE_TousConnectes,      // every top-level connection except the ident given
    GE_TousLogues,         // every logged-in top-level connection except the ident given
    GE_Unique,             // the one connection whose ident is given
    GE_TousConnectesSauf,  // as GE_TousConnectes
    GE_TousLoguesSauf,     // as GE_TousLogues
    GE_Diffusion,          // an UDP broadcast
    GE_TousLoguesAvecBasePublieeDemandee,  // logged-in connections whose requested base is the published one
};
ORVO_ENUM(TypeGenreEchange, GE_TousConnectes, GE_TousLogues, GE_Unique, GE_TousConnectesSauf, GE_TousLoguesSauf,
          GE_Diffusion, GE_TousLoguesAvecBasePublieeDemandee)

#pragma pack(push, 1)
struct TypeInfosEchange {
    qint32 IdentConnexion = 0;
    TypeGenreEchange Genre = GE_TousConnectes;
};
#pragma pack(pop)
static_assert(sizeof(TypeInfosEchange) == 5 && offsetof(TypeInfosEchange, Genre) == 4);
ORVO_RECORD(TypeInfosEchange, ORVO_CHAMP(IdentConnexion), ORVO_CHAMP(Genre))
