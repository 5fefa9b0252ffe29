#pragma once
// The order codes of the protocol and their table: name and accepted body
// sizes (both bounds included). An order code's upper 16 bits are its
// family, the lower 16 a number in it. Order 0 is the keep-alive and is
// never registered. Each transport registers the orders it receives from
// this table (TCodecTrames::EnregistrerOrdre).

#include "Communication/Trames/EnteteTrame.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>

// Presence, host records and messages.
inline constexpr quint32 CM_KEEP_ALIVE = 0x0;
inline constexpr quint32 CM_DEMANDER_PRESENCE = 0x1;
inline constexpr quint32 CM_SIGNALER_PRESENCE = 0x2;
inline constexpr quint32 CM_DEMANDER_HOST = 0x3;
inline constexpr quint32 CM_ENVOYER_HOST = 0x6;
inline constexpr quint32 CM_ENVOYER_MESSAGE = 0x12;
// Login, identification and authentication.
inline constexpr quint32 CM_DEMANDER_LOGIN = 0x40001;
inline constexpr quint32 CM_ANNULER_LOGIN = 0x40002;
inline constexpr quint32 CM_REPONDRE_LOGIN = 0x40003;
inline constexpr quint32 CM_DEMANDER_IDENTIFICATION = 0x40101;
inline constexpr quint32 CM_REPONDRE_IDENTIFICATION = 0x40102;
inline constexpr quint32 CM_DEMANDER_AUTHENTIFICATION = 0x40103;
inline constexpr quint32 CM_REPONDRE_AUTHENTIFICATION = 0x40104;
// Exclusive mode.
inline constexpr quint32 CM_DEMANDER_MODE_EXCLUSIF = 0x60001;
inline constexpr quint32 CM_REPONDRE_DEM_MODE_EXCLUSIF = 0x60002;
inline constexpr quint32 CM_QUITTER_MODE_EXCLUSIF = 0x60003;
inline constexpr quint32 CM_REPONDRE_LIB_MODE_EXCLUSIF = 0x60004;
inline constexpr quint32 CM_MODE_EXCLUSIF_MODIFIE = 0x60005;
inline constexpr quint32 CM_VERROU_MODE_EXCLUSIF_MODIFIE = 0x60011;
// Network orders and request brackets.
inline constexpr quint32 CM_ENVOYER_OrdreReseau = 0x70003;
inline constexpr quint32 CM_REPONDRE_OrdreReseau = 0x70004;
inline constexpr quint32 CM_DEBUT_REQUETE = 0x70010;
inline constexpr quint32 CM_FIN_REQUETE = 0x70011;
// Answers to user orders.
inline constexpr quint32 CM_REPONDRE_ORDRE_UTIL = 0x90004;
// Disconnection and reconnection.
inline constexpr quint32 CM_DECONNEXION = 0xA0001;
inline constexpr quint32 CM_RECONNEXION = 0xA0002;
// Long processing.
inline constexpr quint32 CM_ENVOYER_TRAITEMENT_LONG = 0xC0001;
inline constexpr quint32 CM_REPONDRE_TRAITEMENT_LONG = 0xC0002;
inline constexpr quint32 CM_TRAITEMENT_LONG_MODIFIE = 0xC0003;
// Connection idents.
inline constexpr quint32 CM_DEMANDER_IDENT_CONNEXION = 0x110001;
inline constexpr quint32 CM_ENVOYER_IDENT_CONNEXION = 0x110002;

struct TypeDefinitionOrdre {
    quint32 OrdreID;
    const char16_t* Nom;
    quint32 TailleMin;
    quint32 TailleMax;

    QString NomTexte() const { return QString::fromUtf16(Nom); }
};

namespace DetailOrdresReseau {

// Sorted by code.
inline constexpr TypeDefinitionOrdre kOrdres[] = {
    {CM_DEMANDER_PRESENCE, u"CM_DEMANDER_PRESENCE", 12, 12},
    {CM_SIGNALER_PRESENCE, u"CM_SIGNALER_PRESENCE", 0, 0},
    {CM_DEMANDER_HOST, u"CM_DEMANDER_HOST", 0, 0},
    {CM_ENVOYER_HOST, u"CM_ENVOYER_HOST", 33, 10240},
    {CM_ENVOYER_MESSAGE, u"CM_ENVOYER_MESSAGE", 424, 424},
    {CM_DEMANDER_LOGIN, u"CM_DEMANDER_LOGIN", 8, 8},
    {CM_ANNULER_LOGIN, u"CM_ANNULER_LOGIN", 0, 0},
    {CM_REPONDRE_LOGIN, u"CM_REPONDRE_LOGIN", 2, 2},
    {CM_DEMANDER_IDENTIFICATION, u"CM_DEMANDER_IDENTIFICATION", 1, 501},
    {CM_REPONDRE_IDENTIFICATION, u"CM_REPONDRE_IDENTIFICATION", 82, 582},
    {CM_DEMANDER_AUTHENTIFICATION, u"CM_DEMANDER_AUTHENTIFICATION", 0, 800},
    {CM_REPONDRE_AUTHENTIFICATION, u"CM_REPONDRE_AUTHENTIFICATION", 174, 674},
    {CM_DEMANDER_MODE_EXCLUSIF, u"CM_DEMANDER_MODE_EXCLUSIF", 1, 1},
    {CM_REPONDRE_DEM_MODE_EXCLUSIF, u"CM_REPONDRE_DEM_MODE_EXCLUSIF", 1, 1},
    {CM_QUITTER_MODE_EXCLUSIF, u"CM_QUITTER_MODE_EXCLUSIF", 2, 2},
    {CM_REPONDRE_LIB_MODE_EXCLUSIF, u"CM_REPONDRE_LIB_MODE_EXCLUSIF", 1, 1},
    {CM_MODE_EXCLUSIF_MODIFIE, u"CM_MODE_EXCLUSIF_MODIFIE", 8, 8},
    {CM_VERROU_MODE_EXCLUSIF_MODIFIE, u"CM_VERROU_MODE_EXCLUSIF_MODIFIE", 2, 2},
    {CM_ENVOYER_OrdreReseau, u"CM_ENVOYER_OrdreReseau", 277, kTailleMaxTrame},
    {CM_REPONDRE_OrdreReseau, u"CM_REPONDRE_OrdreReseau", 262, kTailleMaxTrame},
    {CM_DEBUT_REQUETE, u"CM_DEBUT_REQUETE", 0, 0},
    {CM_FIN_REQUETE, u"CM_FIN_REQUETE", 0, 0},
    {CM_REPONDRE_ORDRE_UTIL, u"CM_REPONDRE_ORDRE_UTIL", 5, 5},
    {CM_DECONNEXION, u"CM_DECONNEXION", 16, 16},
    {CM_RECONNEXION, u"CM_RECONNEXION", 0, 0},
    {CM_ENVOYER_TRAITEMENT_LONG, u"CM_ENVOYER_TRAITEMENT_LONG", 403, 403},
    {CM_REPONDRE_TRAITEMENT_LONG, u"CM_REPONDRE_TRAITEMENT_LONG", 1, 1},
    {CM_TRAITEMENT_LONG_MODIFIE, u"CM_TRAITEMENT_LONG_MODIFIE", 403, 403},
    {CM_DEMANDER_IDENT_CONNEXION, u"CM_DEMANDER_IDENT_CONNEXION", 4, 20},
    {CM_ENVOYER_IDENT_CONNEXION, u"CM_ENVOYER_IDENT_CONNEXION", 8, 8},
};

constexpr bool OrdresTries() {
    for (std::size_t i = 1; i < std::size(kOrdres); ++i)
        if (kOrdres[i - 1].OrdreID >= kOrdres[i].OrdreID) return false;
    return true;
}
static_assert(OrdresTries(), "the order table is sorted by code, each code once");

}  // namespace DetailOrdresReseau

// Every order of the protocol, by code. Constant, so that the body types take
// their sizes from it when compiled.
constexpr std::span<const TypeDefinitionOrdre> DefinitionsOrdres() { return DetailOrdresReseau::kOrdres; }
// nullptr for a code the protocol does not have.
constexpr const TypeDefinitionOrdre* DefinitionOrdre(quint32 ordreId) {
    using DetailOrdresReseau::kOrdres;
    const auto* trouve = std::lower_bound(std::begin(kOrdres), std::end(kOrdres), ordreId,
                                          [](const TypeDefinitionOrdre& d, quint32 id) { return d.OrdreID < id; });
    return trouve != std::end(kOrdres) && trouve->OrdreID == ordreId ? trouve : nullptr;
}

// The largest body of the orders a connection may send before it is
// authenticated (the host record): what a transport gives the codec as its
// limit until then.
inline constexpr quint32 kTailleMaxCorpsAvantAuthentification = DefinitionOrdre(CM_ENVOYER_HOST)->TailleMax;
