#pragma once
// The relay's ident mapping. Each outside connection n of the server half
// gets a connection m of its own on the link to the data server; m is kept
// in n's row of the server half (IdentConnexionServeur), the only place of
// the mapping, read both ways from there. The server half alone holds it
// (THvServeurRazide): the client half names an outside client by its m and
// asks the server half.

#include "Communication/Tcp/CommunicationTcpServeur.h"

class TCorrespondanceIdents {
public:
    explicit TCorrespondanceIdents(TCommunicationTcpServeur& tcp) : FTcp(tcp) {}

    // Outside n to inside m: 0 without a row or before m is known.
    qint32 Interieur(qint32 identExterieur);
    // Inside m to outside n: 0 for 0 or without a row.
    qint32 Exterieur(qint32 identInterieur);
    // The row whose inside ident is m; false for 0 or none.
    bool LigneExterieure(qint32 identInterieur, quint32& numero, TypeClientIP& client);
    // The outside destination of a message the data server sends under an
    // inside one: one client's is mapped (false when unmapped: a single
    // destination of 0 would reach every client on some paths); a broadcast
    // leaves out the mapped client (an unmapped ident leaves out no one).
    bool DestinationExterieure(const TypeInfosEchange& interieure, TypeInfosEchange& exterieure);
    // Records m in n's row (number `numero`), which it makes ready when n is
    // still there (`present`: its socket, or a child, which has none and
    // lives while its row does). False when n has no row any more.
    bool Attribuer(qint32 identExterieur, qint32 identInterieur, quint32& numero, bool& present);

private:
    TCommunicationTcpServeur& FTcp;
};
