#pragma once
// The records of the peers a transport knows and their tables: the
// connections of a TCP server and the clients present to a UDP server
// (TypeClientIP), the servers present to a UDP client (TypeServeurIP), and
// the clients a TCP server calls back (TypeClientAContacter).
//
// What a connection holds at run time (its socket, its two byte queues, its
// inactivity timer) is an object of its transport; the record names the
// socket, through which the connection is found when the socket speaks.

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/GenresMessages.h"
#include "Donnees/Interlocuteurs/ChargementBase.h"
#include "Donnees/TablesTypees/XiTypee.h"
#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Types/ChainesCourtes.h"
#include "Plateforme/Reseau/Sockets.h"

#include <QList>

ORVO_POINTEUR_OPAQUE(ISocketTcp)

enum TypeDefinitionProtocole : quint8 { UDP, TCP };
ORVO_ENUM(TypeDefinitionProtocole, UDP, TCP)

// A connected client (TCP server) or a present one (UDP server).
struct TypeClientIP {
    TypeAdresseSocket Adresse;  // for a connection behind an intermediary, the address it announced
    TypeGenreProcess GenreClient = GP_Inconnu;
    QString Host;  // the peer's machine name: its machine identifier for black-listing
    TypeNetVersion Version;
    ISocketTcp* SocketClient = nullptr;  // borrowed from the connection; none for children and UDP peers
    bool ConnexionPrete = false;
    qint32 IdentConnexion = 0;
    qint32 IdentConnexionParent = 0;  // itself for a top-level connection
    qint32 IdentConnexionServeur = 0;
    quint32 IdentEtendu = 0;
    quint32 IdentProfilServeur = 0;
    TypeDefinitionProtocole Proto = TCP;
    TypeStatutConnection Statut = NonAutorise;  // below DemandeModif once logged in
    bool EnService = false;
    quint8 GenreUtilisateur = 0;
    quint32 IdentUtilisateur = 0;
    quint8 ModeDeLogin = 0;
    TypeLoginCrypte Login;
    TypeMotDePasseCrypte MotDePasse;
    TypeLoginCrypte LoginEtendu;
    TypeMotDePasseCrypte MotDePasseEtendu;
    TDateTime HeureConnexion;
    quint8 InfosReceptionFichier[8] = {};
    quint8 InfosEmissionFichier[8] = {};
    bool ModeExclusif = false;
    bool ModeExclusifVerrouille = false;
    bool TraitementLongEnCours = false;
    TypeGenreBaseDemandee GenreBaseDemandee = GBD_Nul;
    QString StrIdentiteClient;
    QString StrBaseDemandee;
    quint32 NbEchecsConnexionConsecutifs = 0;
    quint32 NbEchecsConnexionTotal = 0;
    TypeInfosFluxDonnees InfosFluxDonnees;
    quint8 Challenge[16] = {};
    quint8 Masque[16] = {};
    qint32 NbRequetesHttpEnCours = 0;
    qint32 NbReponsesHttpEnAttente = 0;
    bool PointsBlackListageConnexionARecuperer = false;

    bool EstConnecte() const { return Statut < DemandeModif; }
    bool EstRacine() const { return IdentConnexionParent == IdentConnexion; }
};
ORVO_RECORD(TypeClientIP, ORVO_CHAMP(Adresse), ORVO_CHAMP(GenreClient), ORVO_CHAMP(Host), ORVO_CHAMP(Version),
            ORVO_CHAMP(SocketClient), ORVO_CHAMP(ConnexionPrete), ORVO_CHAMP(IdentConnexion),
            ORVO_CHAMP(IdentConnexionParent), ORVO_CHAMP(IdentConnexionServeur), ORVO_CHAMP(IdentEtendu),
            ORVO_CHAMP(IdentProfilServeur), ORVO_CHAMP(Proto), ORVO_CHAMP(Statut), ORVO_CHAMP(EnService),
            ORVO_CHAMP(GenreUtilisateur), ORVO_CHAMP(IdentUtilisateur), ORVO_CHAMP(ModeDeLogin), ORVO_CHAMP(Login),
            ORVO_CHAMP(MotDePasse), ORVO_CHAMP(LoginEtendu), ORVO_CHAMP(MotDePasseEtendu), ORVO_CHAMP(HeureConnexion),
            ORVO_CHAMP(InfosReceptionFichier), ORVO_CHAMP(InfosEmissionFichier), ORVO_CHAMP(ModeExclusif),
            ORVO_CHAMP(ModeExclusifVerrouille), ORVO_CHAMP(TraitementLongEnCours), ORVO_CHAMP(GenreBaseDemandee),
            ORVO_CHAMP(StrIdentiteClient), ORVO_CHAMP(StrBaseDemandee), ORVO_CHAMP(NbEchecsConnexionConsecutifs),
            ORVO_CHAMP(NbEchecsConnexionTotal), ORVO_CHAMP(InfosFluxDonnees), ORVO_CHAMP(Challenge),
            ORVO_CHAMP(Masque), ORVO_CHAMP(NbRequetesHttpEnCours), ORVO_CHAMP(NbReponsesHttpEnAttente),
            ORVO_CHAMP(PointsBlackListageConnexionARecuperer))

// A server seen by a UDP client.
struct TypeServeurIP {
    TypeAdresseSocket Adresse;
    qint32 IdentConnexion = 0;
    quint16 PortTCPEcoute = 0;
    QString Host;             // at most 30 characters
    QString Fichier;          // at most 50
    QString IdentifiantBase;  // at most 40
    quint32 ClientsConsult = 0;
    quint32 ClientsModifs = 0;
    TypeNetVersion VersionBase;
    bool Visible = false;  // its host record has arrived
};
ORVO_RECORD(TypeServeurIP, ORVO_CHAMP(Adresse), ORVO_CHAMP(IdentConnexion), ORVO_CHAMP(PortTCPEcoute),
            ORVO_CHAMP(Host), ORVO_CHAMP(Fichier), ORVO_CHAMP(IdentifiantBase), ORVO_CHAMP(ClientsConsult),
            ORVO_CHAMP(ClientsModifs), ORVO_CHAMP(VersionBase), ORVO_CHAMP(Visible))

// A client that a TCP server calls back.
struct TypeClientAContacter {
    QString Adresse;  // host name or dotted address, at most 60 characters
    QString Port;     // number or service name, at most 32
    QString Nom;      // a label, at most 48
    quint32 IdentConnexion = 0;  // of the established connection; 0 while not connected
    bool CnxEnCours = false;     // an attempt is under way
    ISocketTcp* Socket = nullptr;  // the entry's socket, owned by the transport
};
ORVO_RECORD(TypeClientAContacter, ORVO_CHAMP(Adresse), ORVO_CHAMP(Port), ORVO_CHAMP(Nom), ORVO_CHAMP(IdentConnexion),
            ORVO_CHAMP(CnxEnCours), ORVO_CHAMP(Socket))

class TXiClientConnecte : public TXi<TypeClientIP> {
    ORVO_CLASSE(TXiClientConnecte, TXi<TypeClientIP>)
public:
    TXiClientConnecte();

    // Numbers (0 when none) and records (a copy; false when none). The row
    // found last by ident is checked before the index is searched: one
    // frame asks for its link's row several times (its context, the
    // component's checks, the routing).
    quint32 NumeroDepuisIdent(qint32 ident);
    quint32 NumeroDepuisIdentServeur(qint32 identServeur);
    bool LireParIdent(qint32 ident, TypeClientIP& client);
    bool LireParAdresse(const TypeAdresseSocket& adresse, TypeClientIP& client, quint32& numero);
    bool LireParSocket(const ISocketTcp* socket, TypeClientIP& client, quint32& numero);
    bool LireParIdentServeur(qint32 identServeur, TypeClientIP& client, quint32& numero);
    // The records whose parent is that ident, the record that is its own parent excluded.
    QList<quint32> Enfants(qint32 identParent);
    // How many they are: two searches of the index, whatever their number
    // (an intermediary's cap is checked at each child it announces).
    qsizetype NombreEnfants(qint32 identParent);

    TIndexComparaison_* FParIdent;            // unique
    TIndexComparaison_* FParUtilisateur;      // GenreUtilisateur descending, IdentUtilisateur
    TIndexComparaison_* FParSocket;           // SocketClient, IdentConnexion
    TIndexComparaison_* FParIdentServeur;     // IdentConnexionServeur
    TIndexComparaison_* FParParent;           // IdentConnexionParent, IdentConnexion
    TIndexComparaison_* FParAdresse;          // the 16 bytes of Adresse
    TIndexComparaison_* FParGenreEtProfil;    // GenreClient, IdentProfilServeur
    // Only the records with a long processing under way: the server's global
    // state is computed from them, not from every connection.
    TIndexComparaison_* FTraitementsLongs;

private:
    TypeClientIP FCle;  // reused for searches
    quint32 FDernier = 0;  // the number NumeroDepuisIdent found last
};

class TXiClientPresent : public TXi<TypeClientIP> {
    ORVO_CLASSE(TXiClientPresent, TXi<TypeClientIP>)
public:
    TXiClientPresent();
    TIndexComparaison_* FParAdresse;  // unique
    TIndexComparaison_* FParIdent;    // unique
};

class TXiServeurPresent : public TXi<TypeServeurIP> {
    ORVO_CLASSE(TXiServeurPresent, TXi<TypeServeurIP>)
public:
    TXiServeurPresent();
    TIndexComparaison_* FParAdresse;         // unique
    TIndexComparaison_* FParIdent;           // unique
    TIndexComparaison_* FParVisibleEtFichier;  // visible first, then the file name ignoring case
};

class TXiClientAContacter : public TXi<TypeClientAContacter> {
    ORVO_CLASSE(TXiClientAContacter, TXi<TypeClientAContacter>)
public:
    TXiClientAContacter();
    // 0 when no entry has that socket.
    quint32 NumeroDepuisSocket(const ISocketTcp* socket);
    // Entries whose attempt ended hold no socket: not unique.
    TIndexComparaison_* FParSocket;
};

// The record of a new connection: ident, parent, address, creation time,
// not authorised, the credentials the scrambled empty text, stream settings
// in clear.
TypeClientIP NouveauClientIP(qint32 ident, qint32 identParent, const TypeAdresseSocket& adresse,
                             const TDateTime& heure);
