#pragma once
// The server side of TCP: it listens, numbers every connection from 1 (idents
// are never reused), keeps one record per connection, cuts connections idle
// for 120 s when asked to, checks each peer against the black-list and the
// address privileges of its kind of program, exchanges host records, creates
// the child connections that an intermediary announces, calls back the
// clients waiting to be contacted, routes frames by kind of exchange, and
// keeps the global exclusive mode, lock and long processing.
//
// A message read from a connection is handled only under an ident that
// belongs to it: its own record (ident 0 names it) or a child created
// through it. A child is not created while the pair (its intermediary's
// address, the address announced for it) is black-listed. Anything else is dropped and scored as an "EchangeDonnées"
// event for the peer. A black-listing object is required.
//
// Connections that never log in do not pile up: an accepted connection not
// logged in DelaiLoginMax after its acceptance, or at any check every
// DelaiLoginMax after (a client that logged out), is cut whatever
// DeconnexionClientsMorts says, and one address holds at most
// AvantLoginParAdresseMax connections not logged in (those logged in are not
// counted: a school's clients may all come from one address).
//
// Descriptors are the process's: one address holds at most a quarter of
// those the process may hold, logged in or not; past seven eighths of them,
// or at the listener's reserve, a newcomer takes the place of the oldest
// link not logged in, rather than being refused while such links hold the
// room.

#include "Communication/ControleAcces/JournalParSource.h"
#include "Communication/Tcp/CommunicationTcp.h"

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

enum TypeGenreChangementClientsConnectes : quint8 {
    GCCC_Initialisation,
    GCCC_Finalisation,
    GCCC_Creation,
    GCCC_Modification,
    GCCC_Suppression,
};
ORVO_ENUM(TypeGenreChangementClientsConnectes, GCCC_Initialisation, GCCC_Finalisation, GCCC_Creation,
          GCCC_Modification, GCCC_Suppression)

ORVO_CHAINE_RESSOURCE(CommunicationTcpServeur, IdentEtranger_DD, u"Ident %d étranger à la connexion #%d")
ORVO_CHAINE_RESSOURCE(CommunicationTcpServeur, DemandeIdentRefusee_D,
                      u"Demande d'ident de connexion refusée à la connexion #%d")
ORVO_CHAINE_RESSOURCE(CommunicationTcpServeur, TropDEnfants_DD,
                      u"Connexion #%d : plus de %d connexions à travers cet intermédiaire")
ORVO_CHAINE_RESSOURCE(CommunicationTcpServeur, TropDEnfantsIntermediaires_DD,
                      u"Connexion #%d : plus de %d connexions à travers l'ensemble des intermédiaires")
ORVO_CHAINE_RESSOURCE(CommunicationTcpServeur, EnfantRefuse_DS,
                      u"Connexion #%d : connexion annoncée pour l'adresse %s refusée à cet intermédiaire (liste noire)")

class TCommunicationTcpServeur : public TCommunicationTcp {
    ORVO_CLASSE(TCommunicationTcpServeur, TCommunicationTcp)

public:
    static constexpr qint64 kDelaiInactivite = 120000;
    static constexpr qint64 kDelaiContact = 10000;
    // Child connections one intermediary may hold: far more than the users
    // of a school, few enough to bound what a peer can make us keep.
    static constexpr qsizetype kEnfantsMax = 5000;
    // What one live child adds to its intermediary's caps: the orders and
    // about the unsent bytes it would hold as a client of its own. The
    // unsent bytes never go past a client transport's cap, the largest
    // frame's room.
    static constexpr qint32 kOrdresEnVolParEnfant = kOrdresEnVolMax;
    static constexpr qint64 kOctetsNonEnvoyesParEnfant = 1024 * 1024;
    // Longest an accepted connection may stay without logging in: the
    // inactivity delay, so a client that sits at its login dialog is cut
    // no sooner than an idle one would be.
    static constexpr qint64 kDelaiLogin = kDelaiInactivite;
    // Connections not logged in that one address may hold: far more than
    // the clients of one site behind one address that start at once, few
    // enough that one address cannot take the relay's descriptors (1,024 by
    // default) before its connections are cut for want of a login.
    static constexpr qsizetype kAvantLoginParAdresseMax = 128;
    // The largest body a link enciphered but not logged in may send. Its
    // orders (the handshake, the login, the partial fetch of the user base)
    // are far smaller; anyone can complete a handshake, and such a frame is
    // inflated whole on the event loop before its order is refused: it must
    // cost little. Under the streaming threshold: before login, every frame
    // takes the direct road.
    static constexpr quint32 kTailleMaxCorpsAvantLogin = 64 * 1024;
    static_assert(kTailleMaxCorpsAvantLogin >= kTailleMaxCorpsAvantAuthentification &&
                  qsizetype(kTailleMaxCorpsAvantLogin) < TTranscodeurFlux::kSeuil);

    using TSurChangementClientsConnectes =
        std::function<void(quint32 identProfilServeur, TypeGenreChangementClientsConnectes changement, qint32 ident)>;
    using TSurChangementClientsAContacter = std::function<void()>;
    using TSurTraitementOrdreReseauAutorise = std::function<bool(qint32 ident, const QString& nomOrdre,
                                                                 qint32 autorisations, qint32 interlocuteur)>;

    explicit TCommunicationTcpServeur(const TServicesTransport& services = {});
    ~TCommunicationTcpServeur() override;

    TSurChangementClientsConnectes SurChangementClientsConnectes;
    TSurChangementClientsAContacter SurChangementClientsAContacter;
    TSurTraitementOrdreReseauAutorise SurTraitementOrdreReseauAutorise;
    bool DeconnexionClientsMorts = false;
    // The cap on one intermediary's children (tests lower it), and on all
    // intermediaries' children together. A child past either is refused
    // at once: its intermediary gets the ident 0 for it.
    qsizetype EnfantsMax = kEnfantsMax;
    qsizetype EnfantsIntermediairesMax = std::numeric_limits<qsizetype>::max();
    // The children of intermediaries recorded now.
    qsizetype NombreEnfants() const { return FEnfants; }
    // The cap on one address's connections not logged in (tests lower it).
    qsizetype AvantLoginParAdresseMax = kAvantLoginParAdresseMax;
    // How long an accepted connection may stay without logging in (ms; the
    // stand-in data server shortens it for tests).
    qint64 DelaiLoginMax = kDelaiLogin;

    // ---- Records
    // A logged-in relay, web server or web service connected directly: it
    // may announce the clients it carries.
    static bool EstIntermediaire(const TypeClientIP& client);
    TXiClientConnecte& ClientsConnectes() { return *FClients; }
    TXiClientAContacter& ClientsAContacter() { return FAContacter; }
    bool LireClient(qint32 ident, quint32& numero, TypeClientIP& client);
    bool LireClientParAdresse(const sockaddr_in& adresse, quint32& numero, TypeClientIP& client);
    bool LireClientParSocket(const ISocketTcp* socket, quint32& numero, TypeClientIP& client);
    bool TrouverClientConnecte(qint32 identServeur, quint32& numero, TypeClientIP& client);
    // The top-level record an ident travels through: 0 when none.
    quint32 TrouverAncetre(qint32 ident);
    void EcrireClient(quint32 numero, const TypeClientIP& client, bool signalerModeExclusif);
    void ChangerBaseDemandee(qint32 ident, TypeGenreBaseDemandee genre, const QString& texte);
    // `statuts`: a set of TypeStatutConnection (bit n for status n).
    bool ExisteClientConnecte(TypeGenreProcess genre, quint32 identProfilServeur, quint16 statuts);

    // ---- Disconnection
    void DeconnecterClient(quint32 numero, TypeModeDeconnexionApplicatif cause, TDateTime date);
    void DeconnecterClientParIdent(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date);
    void ClientNumeroDeconnecte(quint32 numero, bool notifier);
    void DeconnecterTous();
    // Whether that connection may identify or authenticate now. A direct
    // link's address was asked at the read; a child is refused while its
    // pair's black-listing runs, or while its pair has no record and can
    // take none (past its intermediary's share), and told so as a direct
    // link whose address is black-listed is (its row goes when its
    // intermediary says it left): neither its intermediary's link nor its
    // other children are touched.
    bool IdentificationAutorisee(qint32 ident);

    // ---- Call-backs
    void AjouterClientAContacter(const QString& adresse, const QString& port, const QString& nom);

    // ---- Senders
    void EnvoyerIdentConnexion(qint32 ident, qint32 demandeur, qint32 attribue);
    void EnvoyerReponseLogin(qint32 ident, TypeStatutConnection statut, TypeResultatReponseLogin resultat);
    void TransmettreReponseIdentification(qint32 ident, bool intermediaire, QByteArrayView corps);
    void TransmettreReponseAuthentification(qint32 ident, QByteArrayView corps, bool intermediaire);
    void EnvoyerReponseTraitementLong(const TypeInfosEchange& destination, quint8 valeur);
    void EnvoyerReponseDemandeModeExclusif(const TypeInfosEchange& destination, quint8 valeur);
    void EnvoyerReponseLiberationModeExclusif(const TypeInfosEchange& destination, quint8 valeur);

    quint16 PortEcoute() const { return FEcoute ? FEcoute->Port() : 0; }
    qint32 ProchainIdent() const { return FProchainIdent; }

    QString DescriptionAdresse() const override { return PortLocal; }
    TypeInfosEchange DestinationTousLogues(qint32) const override { return {0, GE_TousLogues}; }
    TypeInfosEchange DestinationTousLoguesBasePubliee(qint32) const override {
        return {0, GE_TousLoguesAvecBasePublieeDemandee};
    }
    TypeInfosEchange DestinationTousConnectes(qint32) const override { return {0, GE_TousConnectes}; }
    TypeInfosEchange DestinationUnique(qint32 ident) const override { return {ident, GE_Unique}; }

    bool GetModeExclusif() override { return ModeExclusif; }
    void RecalculerTraitementLong();
    bool EmissionEnCours() const override;
    // A reply to an order passed on as a stream (the relay): written to
    // the link of the destination's top-level row in its turn, under its
    // emission entry, its order in flight freed as RepondreOrdreReseau does.
    void RepondreOrdreReseauEnFlux(const TypeInfosEchange& destination, std::unique_ptr<TTranscodeurFlux> transcodeur,
                                   std::function<void(const QString&)> echec);

protected:
    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode) override;

    bool ActualiserContexte(TypeContexteReception& contexte) override;
    void EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) override;
    bool AdmettreMessage(const TypeContexteReception& contexte, TypeInfosEchange& infos) override;
    void OrdreReseauRepondu(const TypeInfosEchange& destination) override;
    // An intermediary's caps: a plain client's, or per live child
    // (kOrdresEnVolParEnfant, kOctetsNonEnvoyesParEnfant) when that is more.
    TPlafondsLien PlafondsLien(const TConnexionTcp& connexion) override;

    TConnexionTcp* Connexion(qint32 cle) override;
    bool AccepterPair(TConnexionTcp& connexion, const TypeContexteReception& contexte) override;
    bool OrdreReseauAutorise(const TypeContexteReception& contexte,
                             const TypeCorpsEnvoyerOrdreReseau& requete) override;
    void CouperConnexion(TConnexionTcp& connexion, TypeModeDeconnexionApplicatif cause) override;
    void SignalerErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code) override;
    void ConnexionSocket(TConnexionTcp&) override {}
    void DeconnexionSocket(TConnexionTcp& connexion) override;
    void GestionExceptionErreurCommunication(TConnexionTcp& connexion, const QString& classe,
                                             const QString& message) override;

    bool TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;
    bool TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;

    // ---- Exclusive mode (ModeExclusifServeur.cpp)
    bool ChangerModeExclusifClient(bool valeur, qint32 ident) override;
    bool ChangerModeExclusif(bool valeur) override;
    void ModeExclusifChange(qint32 ident, bool valeur, TypeGenreProcess genre, bool validation,
                            TypeActionExclusive action, qint32 demandeur) override;
    void EnvoyerModeExclusifModifie(const TypeInfosEchange& destination, bool valeur, TypeGenreProcess genre,
                                    bool validation, TypeActionExclusive action, qint32 demandeur) override;
    bool ChangerVerrouModeExclusifClients(bool valeur, qint32 ident) override;
    bool ChangerVerrouModeExclusif(bool valeur) override;
    void VerrouModeExclusifChange(bool valeur, TypeGenreProcess genre, qint32 ident) override;
    void EnvoyerVerrouModeExclusifModifie(const TypeInfosEchange& destination, bool valeur,
                                          TypeGenreProcess genre) override;
    bool ChangerTraitementLongClient(bool valeur, qint32 ident) override;
    bool ChangerTraitementLong(bool valeur) override;
    void TraitementLongChange(bool valeur, TypeGenreProcess genre, qint32 ident) override;
    void EnvoyerTraitementLongModifie(const TypeInfosEchange& destination, bool valeur, TypeGenreProcess genre) override;

private:
    // An event in the program's journals (category, priority, where, what).
    static void Journaliser(const QString& categorie, const QString& priorite, const QString& information,
                            const QString& detail);
    // The same for an event an outside peer may cause unscored, again and
    // again: one line of that kind per peer address and minute, with a count.
    void JournaliserParSource(const sockaddr_in& source, const QString& genre, const QString& categorie,
                              const QString& information, const QString& detail);
    // The address of the peer on that link; 0.0.0.0 when unknown.
    sockaddr_in SourceDe(const TConnexionTcp& connexion);
    struct TConnexionServeur : TConnexionTcp {
        std::unique_ptr<IMinuteur> TimerInactivite;
        // Accepted links only: the check of their login, and their
        // peer's address (host order), their key in FAvantLoginParAdresse.
        std::unique_ptr<IMinuteur> DelaiLogin;
        std::optional<quint32> AdresseAcceptee;
    };

    // A new top-level record for a socket (accepted, or called back): its
    // ident, 0 when refused or not recorded.
    qint32 Enregistrer(std::unique_ptr<ISocketTcp> socket, bool rappel);
    void Accepter(std::unique_ptr<ISocketTcp> socket);
    void SignalerChangementClients(quint32 identProfilServeur, TypeGenreChangementClientsConnectes changement,
                                   qint32 ident);
    void ReinitialiserClients();
    // The entry called back through that socket is free to be tried again
    // (and forgets the socket when it is gone); none for a null socket.
    void LibererClientAContacter(const ISocketTcp* socket, bool oublierSocket);
    void VerifierInactivite(qint32 ident);
    void VerifierLogin(qint32 ident);
    // Whether that address (host order) holds its most connections not logged in.
    bool TropAvantLogin(quint32 adresse);
    // Whether that address (host order) holds its share of the descriptors.
    bool TropDeLiens(quint32 adresse) const;
    // Cuts the oldest accepted link not logged in; false when there is none.
    bool FaireDeLaPlace();
    // An accepted link counts among its address's links not logged in, or not.
    void SuivreLogin(qint32 ident, bool logue);
    void LibererConnexion(qint32 ident);
    void EnvoyerA(const TypeClientIP& client, QByteArrayView trame);
    // Tells a peer that its black-listing runs until `sortie` (a local
    // date), then cuts it as DeconnecterClient does.
    void DeconnecterBlackListe(quint32 numero, TDateTime sortie);
    bool AutoriserIpParGenreProcess(quint8 genre, const QString& adresse);
    bool TraiterDemandeIdentConnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    // Whether that intermediary may have a new child announced from that
    // address: not while their pair is black-listed or past its share
    // (journalled, once a minute per intermediary).
    bool EnfantAutorise(const TypeClientIP& parent, const sockaddr_in& annoncee);
    bool TraiterDemandeTraitementLong(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    // A server program gone while its profile was loaded: the profile's
    // number is noted, and the data server told from the event loop, since
    // telling it waits for its answer (ProfilsServeursQuittes.cpp).
    void NoterProfilQuitte(const TypeClientIP& client);
    void SignalerProfilsQuittes();
    void ContacterClients();
    void ClientContacte(ISocketTcp* socket);
    void ErreurClientAContacter(ISocketTcp* socket);

    Possede<TXiClientConnecte> FClients;
    TXiClientAContacter FAContacter;
    qint32 FProchainIdent = 1;
    qsizetype FEnfants = 0;
    std::unique_ptr<IMinuteur> FTimerContact;
    std::unique_ptr<IServeurTcp> FEcoute;
    std::unordered_map<qint32, std::unique_ptr<TConnexionServeur>> FConnexions;
    // The accepted links not logged in, by peer address (host order): their
    // idents. Kept as rows are written, so that neither an acceptance nor a
    // departure walks every link of an address (all of a school's clients
    // may come from one).
    std::unordered_map<quint32, std::unordered_set<qint32>> FAvantLoginParAdresse;
    // The same links in the order of their acceptance (idents grow), and
    // every accepted link's count by peer address (logged in or not).
    std::set<qint32> FAvantLogin;
    bool FPlaceFaite = false;  // by the listener, for the connection it hands over now
    std::unordered_map<quint32, qsizetype> FLiensParAdresse;
    // Links gone while one of their events runs: freed from the event loop.
    std::vector<std::unique_ptr<TConnexionServeur>> FConnexionsALiberer;
    std::unique_ptr<IMinuteur> FLiberation;
    // The sockets of the call-back attempts not yet connected.
    std::map<ISocketTcp*, std::unique_ptr<ISocketTcp>> FSocketsAContacter;
    std::vector<quint32> FProfilsQuittes;
    std::unique_ptr<IMinuteur> FSignalementProfils;
    TJournalParSource FJournalParSource;
};
