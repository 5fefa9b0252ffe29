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

// Which connections a destination names over a link: a single one, the
// connection of its ident; a broadcast, every connection but the one of its
// ident (0 leaves out no one: no connection has it), which the logged-in and
// base kinds narrow down where the sender keeps the rows; a datagram
// broadcast, which no link carries, or an unknown kind, none. The one
// reading of the kinds for the server's routing, the client's execution and
// the relay's passing down.
enum class TypePorteeEchange : quint8 { Aucune, Unique, Diffusion };

constexpr TypePorteeEchange PorteeEchange(TypeGenreEchange genre) {
    switch (genre) {
    case GE_Unique: return TypePorteeEchange::Unique;
    case GE_TousConnectes:
    case GE_TousLogues:
    case GE_TousConnectesSauf:
    case GE_TousLoguesSauf:
    case GE_TousLoguesAvecBasePublieeDemandee: return TypePorteeEchange::Diffusion;
    default: return TypePorteeEchange::Aucune;
    }
}

// Whether the destination names the connection `ident` over a link.
constexpr bool DesigneConnexion(const TypeInfosEchange& destination, qint32 ident) {
    switch (PorteeEchange(destination.Genre)) {
    case TypePorteeEchange::Unique: return destination.IdentConnexion == ident;
    case TypePorteeEchange::Diffusion: return destination.IdentConnexion == 0 || destination.IdentConnexion != ident;
    case TypePorteeEchange::Aucune: break;
    }
    return false;
}

// Whether it may name a connection other than `ident` (a broadcast always may).
constexpr bool DesigneAutreQue(const TypeInfosEchange& destination, qint32 ident) {
    switch (PorteeEchange(destination.Genre)) {
    case TypePorteeEchange::Unique: return destination.IdentConnexion != ident;
    case TypePorteeEchange::Diffusion: return true;
    case TypePorteeEchange::Aucune: break;
    }
    return false;
}
