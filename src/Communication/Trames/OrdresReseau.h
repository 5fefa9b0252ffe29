#pragma once
// The order codes of the protocol and their table: name and accepted body
// sizes (both bounds included). An order code's upper 16 bits are its
// family, the lower 16 a number in it. Order 0 is the keep-alive and is
// never registered. Each transport registers the orders it receives from
// this table (TCodecTrames::EnregistrerOrdre).

#include <QString>
#include <QtGlobal>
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

// Every order of the protocol, by code.
std::span<const TypeDefinitionOrdre> DefinitionsOrdres();
// nullptr for a code the protocol does not have.
const TypeDefinitionOrdre* DefinitionOrdre(quint32 ordreId);

// The largest body of the orders a connection may send before it is
// authenticated (the host record): what a transport gives the codec as its
// limit until then.
inline constexpr quint32 kTailleMaxCorpsAvantAuthentification = 10240;
