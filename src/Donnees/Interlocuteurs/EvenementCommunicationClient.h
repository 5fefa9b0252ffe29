#pragma once
// What a client component tells the parties that follow it, through the
// application's events manager: the present servers changed, its own
// connection got its ident from the server, its TCP link went down.

#include "Donnees/Interlocuteurs/CommuniquantReseau.h"
#include "Objets/Noyau/MulticastEvent.h"

enum TypeEvenementCommunicationClient : quint8 {
    ECC_ChangementServeursPresents,
    ECC_CommunicationPrete,
    ECC_DeconnexionTCP,
};
ORVO_ENUM(TypeEvenementCommunicationClient, ECC_ChangementServeursPresents, ECC_CommunicationPrete,
          ECC_DeconnexionTCP)

// (client, event, local ident, connection ident): identConnexion 0 names the
// component's own connection.
struct TEvenementCommunicationClient
    : TMethode<ICommuniquantReseau*, TypeEvenementCommunicationClient, qint32, qint32> {
    using TMethode::TMethode;
};
