#pragma once
// The network sender of a party: the client and server components implement
// it over their two transports.
//
// A synchronous send writes the order in its request form (TFSModeRequete)
// with the special authorisations, sends it to the destination and waits,
// in a nested event loop of the main thread, until the reply has been read
// into the order (TFSModeReponse); it then answers the order's result. It
// raises when the connection goes before the reply comes, and raises again
// the exception that a TOrdreDeclencherException brings back. The order
// stays alive and its Synchrone flag set for the whole wait. An
// asynchronous send writes and sends it the same way and returns at once;
// an order that expects a reply is remembered and its reply handled when it
// comes.

#include "Objets/Parametres/InfosEchange.h"
#include "Donnees/Interlocuteurs/Transport.h"
#include "Donnees/Ordres/OrdreReseau.h"

struct ICommuniquantReseau : virtual IInterface {
    ORVO_GUID("{9ED433DF-DEEB-47A2-A762-50FB163D5590}")
    virtual Ref<IResultat> EnvoyerOrdreReseauSynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                       TOrdreReseau& ordre, qint32 autorisationsSpeciales) = 0;
    virtual Ref<IResultat> EnvoyerOrdreReseauAsynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                        TOrdreReseau& ordre, qint32 autorisationsSpeciales) = 0;
    virtual bool UdpActif() = 0;
    virtual bool TcpActif() = 0;
    // Whether the TCP transport is in exclusive mode.
    virtual bool ModeExclusifTcp() = 0;
};
