#pragma once
// The bodies of connection idents. An intermediary (the relay) asks the
// server for a connection of its own for one of its clients
// (CM_DEMANDER_IDENT_CONNEXION: the client's ident as the intermediary numbers
// it, and optionally the client's address); the server answers with the
// ident it assigned (CM_ENVOYER_IDENT_CONNEXION; requester 0 when the ident is
// the receiver's own).

#include "Communication/Messages/CorpsMessage.h"

#include <cstddef>
#include <netinet/in.h>

// An IPv4 socket address as it travels, 16 bytes: the family (2) as a
// little-endian number, the port and the address in network byte order, then
// 8 zero bytes. The socket form (sockaddr_in, which TIPEndPoint gives) holds
// the same values.
struct TypeAdresseSocket {
    quint16 Famille = 0;
    quint8 Port[2] = {};
    quint8 Adresse[4] = {};
    quint8 Zero[8] = {};

    static TypeAdresseSocket Depuis(const sockaddr_in& adresse);
    sockaddr_in EnSockAddrIn() const;
};
static_assert(sizeof(TypeAdresseSocket) == 16 && offsetof(TypeAdresseSocket, Port) == 2 &&
              offsetof(TypeAdresseSocket, Adresse) == 4);
ORVO_RECORD(TypeAdresseSocket, ORVO_CHAMP(Famille), ORVO_CHAMP(Port), ORVO_CHAMP(Adresse))

// 4 bytes, or 20 with the client's address; the 4-byte form reads as the all-zero address.
struct TypeCorpsDemanderIdentConnexion : TTaillesOrdre<CM_DEMANDER_IDENT_CONNEXION> {
    qint32 IdentClient = 0;
    bool AvecAdresse = false;
    TypeAdresseSocket Adresse;

    QByteArray Ecrire() const;
    static TypeCorpsDemanderIdentConnexion Lire(QByteArrayView corps);
};

struct TypeCorpsEnvoyerIdentConnexion : TCorpsFixe<TypeCorpsEnvoyerIdentConnexion> {
    qint32 IdentDemandeur = 0;
    qint32 IdentAttribue = 0;
};
static_assert(sizeof(TypeCorpsEnvoyerIdentConnexion) == 8 &&
              offsetof(TypeCorpsEnvoyerIdentConnexion, IdentAttribue) == 4);
ORVO_RECORD(TypeCorpsEnvoyerIdentConnexion, ORVO_CHAMP(IdentDemandeur), ORVO_CHAMP(IdentAttribue))
static_assert(CorpsDeOrdre<TypeCorpsEnvoyerIdentConnexion>(CM_ENVOYER_IDENT_CONNEXION));
