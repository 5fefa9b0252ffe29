#pragma once
// What a receiving transport knows of one link for one processing pass: the
// link, its row, its state, the peer and the ident its messages come under.
// The transport builds it when the pass begins and brings it up to date
// before each frame (IHoteCodec::ActualiserContexte: a handler may have
// enciphered the link, logged it in or cut it), with one look-up of the
// row; the codec hands it as it stands through the admission to every
// handler, which reads it instead of looking the link up again. Nothing of
// it outlives the pass: a row number names the row only while its ident
// matches (rows are numbered again once freed).

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/OrdresReseau.h"

#include <QString>
#include <netinet/in.h>

struct TypeContexteReception {
    // The link: its transport's key (a server's connection ident) and its
    // row in the transport's table of peers (0: none).
    qint32 Cle = 0;
    quint32 Ligne = 0;
    // The peer, and the ident of the connection the bytes came on (the
    // source: admission checks every message's ident against it).
    sockaddr_in AdresseDistant{};
    QString IdentifiantMachine;
    qint32 IdentConnexion = 0;
    // The link's state: its reception entry and the largest body it may
    // send now (the smallest limit until it authenticates).
    TypeEntreeFluxDonnees Reception;
    quint32 TailleMaxCorps = kTailleMaxCorpsAvantAuthentification;
};
