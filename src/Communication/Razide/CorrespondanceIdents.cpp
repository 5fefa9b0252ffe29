/*
 * Translates between an outside client's ident n and its inside ident m on the data-server link,
 * using the rows of FTcp's connected-client table. Interieur reads m from the row found by n,
 * Exterieur finds the row by m and returns n, and Attribuer writes m into n's row. A row number of
 * 0 means no row.
 */
#include "Communication/Razide/CorrespondanceIdents.h"

qint32 TCorrespondanceIdents::Interieur(qint32 identExterieur) {
    TXiClientConnecte& lignes = FTcp.ClientsConnectes();
    const quint32 numero = lignes.NumeroDepuisIdent(identExterieur);
    return numero != 0 ? lignes.Donnees(numero).IdentConnexionServeur : 0;
}

qint32 TCorrespondanceIdents::Exterieur(qint32 identInterieur) {
    // Rows whose m is not yet recorded hold 0, so looking up 0 could return one of them.
    if (identInterieur == 0) return 0;
    TXiClientConnecte& lignes = FTcp.ClientsConnectes();
    const quint32 numero = lignes.NumeroDepuisIdentServeur(identInterieur);
    return numero != 0 ? lignes.Donnees(numero).IdentConnexion : 0;
}

bool TCorrespondanceIdents::LigneExterieure(qint32 identInterieur, quint32& numero, TypeClientIP& client) {
    return identInterieur != 0 && FTcp.TrouverClientConnecte(identInterieur, numero, client);
}

bool TCorrespondanceIdents::DestinationExterieure(const TypeInfosEchange& interieure, TypeInfosEchange& exterieure) {
    // The copy carries every other field over unchanged, and only IdentConnexion is replaced.
    exterieure = interieure;
    switch (PorteeEchange(interieure.Genre)) {
    case TypePorteeEchange::Unique:
        exterieure.IdentConnexion = Exterieur(interieure.IdentConnexion);
        return exterieure.IdentConnexion != 0;
    // Every broadcast leaves out the connection its ident names: the mapped
    // client, or no one for an unmapped ident, never an unrelated outside
    // client whose own ident happens to be equal.
    case TypePorteeEchange::Diffusion:
        exterieure.IdentConnexion = Exterieur(interieure.IdentConnexion);
        return true;
    // A message with no destination scope has no outside destination, so false is returned.
    case TypePorteeEchange::Aucune:
        break;
    }
    return false;
}

bool TCorrespondanceIdents::Attribuer(qint32 identExterieur, qint32 identInterieur, quint32& numero, bool& present) {
    TypeClientIP client;
    if (!FTcp.LireClient(identExterieur, numero, client)) return false;
    // A child row has no socket of its own but still counts as present.
    present = client.SocketClient || !client.EstRacine();
    client.IdentConnexionServeur = identInterieur;
    if (present) client.ConnexionPrete = true;
    // The row is written back whether or not n is present, so m stays recorded even when the
    // connection is not marked ready.
    FTcp.EcrireClient(numero, client, false);
    return true;
}
