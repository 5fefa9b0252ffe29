#pragma once
// What TCP links share: the socket events, writing in pieces with a queue of
// unsent bytes, reading into the reception queue and processing it from a
// posted call (never inside the socket's read event, so that a nested wait
// sees the frames that follow), the keep-alive, socket errors, network
// orders, the exclusive mode, its lock and long processing, and the
// destinations by kind of exchange.
//
// Memory per link is bounded: the unsent bytes, ours and the socket's, by
// OctetsNonEnvoyesMax, past which the link is cut; the received bytes
// waiting for processing by one frame of the largest body the link may send
// in its state, plus one read: beyond it bytes wait in the socket, and
// frames that the handlers leave unprocessed beyond it cut the link.
// A server neither reads nor processes a link whose unsent bytes are above
// kOctetsNonEnvoyesLecture, or whose orders awaiting their reply number
// kOrdresEnVolMax: a peer that never reads holds little, however many
// orders it sent at once. An intermediary is a peer like any other: its caps
// grow with its live children, never past what they would hold as clients. A server's links together stay under its memory
// budget (TBudgetMemoire): past its high mark, those that hold the most are
// neither read nor processed, and none is read past the bound.

#include "Communication/Ip/CommunicationIp.h"
#include "Communication/Tcp/BudgetMemoire.h"
#include "Communication/Tcp/ConnexionTcp.h"
#include "Communication/Trames/PoolCodec.h"
#include "Objets/Outils/RoueMinuteurs.h"

#include <limits>
#include <optional>
#include <vector>

struct TypeCorpsEnvoyerOrdreReseau;

ORVO_CHAINE_RESSOURCE(CommunicationTcp, FileReceptionPleine_D, u"File de réception pleine (%d octets)")

// Creates the trace "TraceTempsTransfertFlux" (2 levels, dated, beside the
// program), kept for the tools that read it; nothing writes to it.
void DeclarerTraceTempsTransfertFlux();

class TCommunicationTcp : public TCommunicationIp {
    ORVO_CLASSE(TCommunicationTcp, TCommunicationIp)

public:
    // Unsent bytes of one link, ours and the socket's, beyond which it is cut.
    static constexpr qint64 kOctetsNonEnvoyesMax = 0xC800000;
    // The same on a server: the read gates below keep a peer that reads at
    // about a few replies queued; what piles up beyond is broadcasts to a
    // peer that no longer reads.
    static constexpr qint64 kOctetsNonEnvoyesMaxServeur = 32 * 1024 * 1024;
    // Orders of one link a server passes on or executes before their
    // replies: the peer's next frames wait (in our queue, then in the
    // socket) until one comes back. A reply can be large (a user base), and
    // a peer that never reads would hold each one.
    static constexpr qint32 kOrdresEnVolMax = 8;
    // Longest an order counts as awaiting its reply: one dropped unanswered
    // (no party for it on the server...) does not hold its slot for good.
    static constexpr qint64 kDelaiOrdresEnVol = 30000;
    // Unsent bytes of one link, ours and the socket's, above which a server
    // does not read it: a peer that does not read what it asked for stops
    // being served until they drain, instead of piling answers up to the cap.
    static constexpr qint64 kOctetsNonEnvoyesLecture = 64 * 1024;
    // Received bytes one processing pass takes on at most, beyond a frame
    // under way (a larger one is read whole over several passes): a peer
    // that sends frames without pause does not hold the event loop, the
    // other links' frames are processed in between.
    static constexpr qint64 kOctetsParPasse = 16 * 1024;
    static constexpr qint64 kDelaiKeepAlive = 60000;
    // Longest wait for a disconnection message to be written out.
    static constexpr qint64 kDelaiFermeture = 5000;

    using TSurConnexionDeconnexion = std::function<void(TCommunicationTcp& sender, qint32 ident, qint32 identServeur)>;
    using TSurIdentConnexion = std::function<void(TCommunicationTcp& sender, qint32 demandeur, qint32 attribue)>;
    using TSurDeconnexionApplicatif = std::function<void(TCommunicationTcp& sender, qint32 ident,
                                                         TypeModeDeconnexionApplicatif cause, TDateTime date)>;
    using TOnChangementModeExclusif =
        std::function<void(TCommunicationTcp& sender, bool valeur, TypeGenreProcess genre, qint32 ident, bool valider,
                           TypeActionExclusive action, qint32 demandeur)>;
    using TOnChangementEtat =
        std::function<void(TCommunicationTcp& sender, bool valeur, TypeGenreProcess genre, qint32 ident)>;
    // Replaces the default handling of a socket error; may clear the code.
    using TSurErreurSocket =
        std::function<void(TCommunicationTcp& sender, ISocketTcp& socket, TypeErreurSocket type, qint32& code)>;

    explicit TCommunicationTcp(const TServicesTransport& services);
    ~TCommunicationTcp() override;

    TSurConnexionDeconnexion SurConnexion;
    TSurConnexionDeconnexion SurDeconnexion;
    TSurIdentConnexion SurIdentConnexion;
    TSurDeconnexionApplicatif OnDeconnexionApplicatif;
    TOnChangementModeExclusif SurChangementModeExclusif;
    TOnChangementEtat SurChangementVerrouModeExclusif;
    TOnChangementEtat SurChangementTraitementLongEnCours;
    TSurErreurSocket SurErreurSocket;

    QString IpServeur;
    // The cap on one link's unsent bytes (tests lower it).
    qint64 OctetsNonEnvoyesMax = kOctetsNonEnvoyesMax;
    // The last socket error.
    qint32 CodeErreur() const { return FCodeErreur; }
    TypeErreurSocket ErreurEvenement() const { return FErreurEvenement; }

    bool KeepAlive() const { return FKeepAlive; }
    void SetKeepAlive(bool valeur);

    // ---- Exclusive mode, lock and long processing (the server's global
    // states on a server, the client's own on a client)
    bool ModeExclusif = false;
    bool VerrouModeExclusif = false;
    bool TraitementLong = false;
    TypeActionExclusive ActionModeExclusif = AE_ChangementManuelMode;
    qint32 IdentDemandeurModeExclusif = 0;
    bool ValidationModeExclusif = false;
    bool ModifierModeExclusif(bool valeur, TypeGenreProcess genre, qint32 ident);
    bool ModifierVerrouModeExclusif(bool valeur, TypeGenreProcess genre, qint32 ident);
    bool ModifierTraitementLong(bool valeur, TypeGenreProcess genre, qint32 ident);
    virtual bool GetModeExclusif() = 0;

    // ---- Senders
    void EnvoyerMessageReseau(const TypeInfosEchange& destination, const QByteArray& message);
    void EnvoyerReponseOrdreUtil(qint32 ident, quint8 code, quint32 valeur);

    virtual TypeInfosEchange DestinationTousLogues(qint32 ident) const = 0;
    virtual TypeInfosEchange DestinationTousLoguesBasePubliee(qint32 ident) const = 0;
    virtual TypeInfosEchange DestinationTousConnectes(qint32 ident) const = 0;
    virtual TypeInfosEchange DestinationUnique(qint32 ident) const = 0;

    // Brackets of a request the owner passes through the link (empty here).
    virtual void DebutRequeteTransport() {}
    virtual void FinRequeteTransport(QByteArrayView /*octets*/) {}

    // Runs the processing posted for received bytes (tests and benchmarks
    // drive it through their timers; the program through the event loop).
    void TraiterReceptionsPostees();
    // Whether a link still has bytes to write out: a program that stops
    // waits for them (bounded) before it closes its sockets.
    virtual bool EmissionEnCours() const = 0;
    // The memory budget of the links, nullptr when they read without one
    // (a client: were it to hold back, both ends could wait for each other).
    TBudgetMemoire* Budget() { return FBudget.get(); }

    // ---- Large messages passed on as a stream (CommunicationTcpFlux.cpp)
    // Who takes the large messages this transport receives (the relay's
    // halves), each admitted under `infos`: it takes one by moving the
    // transcoder out and answers whether the pass goes on. Unset, every
    // frame is decoded here.
    using TSurMessageVolumineux =
        std::function<bool(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                           const TypeMessageRecu& message, std::unique_ptr<TTranscodeurFlux>& transcodeur)>;
    TSurMessageVolumineux SurMessageVolumineux;
    // Who takes the large network orders this transport receives (the
    // relay's server half): each comes with its body's head and the first
    // bytes of its order, once authorised (OrdreReseauAutorise); it takes
    // one by moving the transcoder out. One it leaves is decoded whole and
    // treated on the direct road, so it must leave it before any step that
    // road would take again. A frame that fails later runs `echec`.
    using TSurOrdreReseauEnFlux =
        std::function<void(const sockaddr_in& distant, const TypeCorpsEnvoyerOrdreReseau& requete,
                           std::unique_ptr<TTranscodeurFlux>& transcodeur, std::function<void(const QString&)> echec)>;
    TSurOrdreReseauEnFlux SurOrdreReseauEnFlux;
    // Whether a large reply of that class from that connection is left to
    // the direct road (something waits for it); false drops it unread.
    using TSurReponseVolumineuse = std::function<bool(const TypeInfosEchange& infos, const QString& nomClasse)>;
    TSurReponseVolumineuse SurReponseVolumineuse;
    // Worker threads of each transport's codec pool; with none the work runs
    // on the main thread at once (tests).
    static inline int TravailleursCodec = 2;
    // Finishes a frame for the link of `cle` on the pool (under the link's
    // emission entry, with the head given) and writes it there in its turn:
    // what is sent to the link in its order (TourFlux) meanwhile waits
    // behind it. A frame that fails writes nothing and runs `echec` with the
    // reason.
    void EnvoyerEnFlux(qint32 cle, const TypeEntreeFluxDonnees& emission, const TypeEnteteMessage& entete,
                       std::unique_ptr<TTranscodeurFlux> transcodeur, std::function<void(const QString&)> echec);
    // The report of a malformed exchange on the context's link, for a
    // streamed frame that fails later.
    std::function<void(const QString&)> SignalementDiffere(const TypeContexteReception& contexte) {
        return [this, contexte](const QString& raison) { SignalerEchangeMalforme(contexte, raison); };
    }
    // Runs the deliveries of the pool that are ready (the event loop does).
    void LivrerFlux();
    // Deliveries pending (tests).
    qsizetype FluxEnCours() const { return FPoolCodec ? FPoolCodec->EnCours() : 0; }

protected:
    // ---- Exclusive-mode steps, overridden by each side
    virtual bool ChangerModeExclusifClient(bool valeur, qint32 ident) = 0;
    virtual bool ChangerModeExclusif(bool valeur) = 0;
    virtual void ModeExclusifChange(qint32 ident, bool valeur, TypeGenreProcess genre, bool validation,
                                    TypeActionExclusive action, qint32 demandeur);
    virtual void EnvoyerModeExclusifModifie(const TypeInfosEchange&, bool, TypeGenreProcess, bool, TypeActionExclusive,
                                            qint32) {}
    virtual bool ChangerVerrouModeExclusifClients(bool valeur, qint32 ident) = 0;
    virtual bool ChangerVerrouModeExclusif(bool valeur) = 0;
    virtual void VerrouModeExclusifChange(bool valeur, TypeGenreProcess genre, qint32 ident);
    virtual void EnvoyerVerrouModeExclusifModifie(const TypeInfosEchange&, bool, TypeGenreProcess) {}
    virtual bool ChangerTraitementLongClient(bool valeur, qint32 ident) = 0;
    virtual bool ChangerTraitementLong(bool valeur) = 0;
    virtual void TraitementLongChange(bool valeur, TypeGenreProcess genre, qint32 ident);
    virtual void EnvoyerTraitementLongModifie(const TypeInfosEchange&, bool, TypeGenreProcess) {}

    // A state set to a value: whether it changed.
    static bool ChangerEtat(bool& etat, bool valeur) {
        if (etat == valeur) return false;
        etat = valeur;
        return true;
    }

    // ---- Links
    // The link of a key; nullptr when it is gone.
    virtual TConnexionTcp* Connexion(qint32 cle) = 0;
    // The reception context of a link, up to date (ActualiserContexte with
    // its key): false when its record is gone.
    bool ContexteLien(const TConnexionTcp& connexion, TypeContexteReception& contexte);
    // Whether the link's peer may be read now (the black-list on a server),
    // its context just brought up to date.
    virtual bool AccepterPair(TConnexionTcp& connexion, const TypeContexteReception& contexte) = 0;
    // Whether a network order received on the context's link under its
    // admitted destination's ident (the link's own or a child's) may be treated.
    virtual bool OrdreReseauAutorise(const TypeContexteReception& contexte,
                                     const TypeCorpsEnvoyerOrdreReseau& requete) = 0;
    // Cuts a broken or abusive link at once (cause 0: silently).
    virtual void CouperConnexion(TConnexionTcp& connexion, TypeModeDeconnexionApplicatif cause) = 0;
    virtual void EnvoyerKeepAlive() {}
    // A socket error: the default handling shows or journals it.
    virtual void SignalerErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code) = 0;
    // Socket events of a link.
    virtual void ConnexionSocket(TConnexionTcp& connexion) = 0;
    virtual void DeconnexionSocket(TConnexionTcp& connexion) = 0;
    // An exception while its bytes were processed: the link is cut.
    virtual void GestionExceptionErreurCommunication(TConnexionTcp& connexion, const QString& classe,
                                                     const QString& message);

    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode) override;

    // Binds the socket's events to the handlers below, for the link of that key.
    void LierEvenements(TConnexionTcp& connexion);
    // Writes one frame to the link: directly in pieces while nothing is
    // queued, else behind the queue; the rest is queued. A failure in the
    // middle of a frame, or too many unsent bytes, cuts the link. `tour`:
    // the order the frame keeps behind streamed frames (TourFlux).
    void EnvoyerSurSocket(TConnexionTcp& connexion, QByteArrayView trame, qint32 tour = 0);
    // The order on its link a frame to that destination keeps behind the
    // streamed frames: one per link here (0).
    virtual qint32 TourFlux(const TypeInfosEchange& /*destination*/) const { return 0; }
    // Writes what the queue holds, as far as the socket takes it.
    void EcrireFileAttente(TConnexionTcp& connexion);
    // Writes the link's queue and closes the link once it is written out if
    // asked; a failure cuts the link (false).
    bool EcrireFile(TConnexionTcp& connexion);
    void LireSocket(TConnexionTcp& connexion);
    void TraiterErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code);
    // Closes the link once what is queued is written out (bounded in time).
    void FermerApresEnvoi(TConnexionTcp& connexion);
    // Hands the socket to the event loop for destruction, since we may be
    // inside one of its events.
    void LibererPlusTard(std::unique_ptr<ISocketTcp> socket);
    // The caps of one link: its orders awaiting their reply, and its unsent
    // bytes. A server's intermediary carries the orders and answers of its
    // live children, and gets a share per child (LienIntermediaire).
    struct TPlafondsLien {
        qint32 OrdresEnVol = 0;
        qint64 OctetsNonEnvoyes = 0;
    };
    virtual TPlafondsLien PlafondsLien(const TConnexionTcp& /*connexion*/) {
        return {OrdresEnVolMax, OctetsNonEnvoyesMax};
    }
    // Whether the link has bytes that are not written out yet.
    static bool AEcrire(const TConnexionTcp& connexion);
    // Orders of the link answered (or given up): its next frames may be
    // processed.
    void LibererOrdresEnVol(TConnexionTcp& connexion, qint32 nombre = 1);
    // The keep-alive leaves kDelaiKeepAlive after the last send.
    void RelancerKeepAlive();
    void ArreterKeepAlive();
    // The timers of the links (inactivity, login, orders in flight, closes),
    // restarted at every read or order: one wheel over one timer.
    TRoueMinuteurs& RoueLiens();
    // The text of an error kind.
    static QString TexteErreur(TypeErreurSocket type);

    bool SocketsCrees = false;
    // Unsent bytes above which a link is not read (kOctetsNonEnvoyesLecture
    // on a server). A client always reads: were both ends to hold back, each
    // would wait for the other.
    qint64 SeuilLecture = std::numeric_limits<qint64>::max();
    // Orders of a link awaiting their reply beyond which it is not processed
    // (kOrdresEnVolMax on a server); a client never holds back.
    qint32 OrdresEnVolMax = std::numeric_limits<qint32>::max();
    void EffacerCodeErreur() { FCodeErreur = 0; }
    // Puts the links under a memory budget of that bound.
    void ActiverBudget(qint64 borne);
    // The bytes a link holds now, told to the budget; the link gone, forgotten.
    void CompterOctets(const TConnexionTcp& connexion);
    void OublierOctets(qint32 cle) {
        if (FBudget) FBudget->Retirer(cle);
    }

public:
    // A refused order, from its bytes or its first ones (AttendReponse): when
    // its sender may be waiting, the wait ends on the exception order, whose
    // text is the forced answer unless another is given.
    void RefuserOrdreReseau(const TypeInfosEchange& infos, QByteArrayView ordre, const QString& texte = {});

private:
    void RepondreRefus(const TypeInfosEchange& infos, const QString& texte);

    // The step of a change named by its genre: the server's global state or
    // a client's, each with its destination; false for another genre.
    static bool ChangerSelonGenre(TypeGenreProcess genre, const std::function<bool()>& serveur,
                                  const std::function<bool()>& client, TypeInfosEchange destinationServeur,
                                  TypeInfosEchange destinationClient, TypeInfosEchange& destination);
    bool TranscodageEnFlux(const TypeContexteReception& contexte) override;
    bool PrendreMessageVolumineux(const TypeContexteReception& contexte, const TypeMessageRecu& message,
                                  std::unique_ptr<TTranscodeurFlux>& transcodeur) override;
    TPoolCodec& PoolCodec();
    // A frame with a streamed frame of its order pending on its link waits
    // behind it.
    bool AttendreTourFlux(TConnexionTcp& connexion, QByteArrayView trame, qint32 tour);
    // The pool's key of an order on a link.
    static qint64 CleTour(qint32 cle, qint32 tour) { return (qint64(cle) << 32) | quint32(tour); }
    // Writes a frame whose turn came, past the wait above.
    void EcrireEnTour(qint32 cle, QByteArrayView trame);
    bool TraiterOrdreReseauRecu(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseOrdreReseau(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterDeconnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;
    void PosterTraitement(TConnexionTcp& connexion);
    // Queues unsent bytes; too many cut the link.
    void MettreEnFile(TConnexionTcp& connexion, QByteArrayView octets);
    // ---- Writes gathered during processing passes (EcrituresDifferees.cpp)
    // A small frame written during a pass: queued, its link written when the
    // outermost pass ends.
    void DiffererEcriture(TConnexionTcp& connexion, QByteArrayView trame);
    // Writes the links whose frames were gathered.
    void EcrireDifferees();
    // The end of a pass: the outermost writes what every transport gathered.
    static void FinirPasse();
    static qint64 LimiteReception(const TypeContexteReception& contexte);
    // Ours and the socket's unsent bytes of a link.
    static qint64 OctetsNonEnvoyes(const TConnexionTcp& connexion);
    // The link waits for its peer to read, for replies to its orders, or
    // for the budget to have room: it is neither read nor processed.
    bool Retenue(const TConnexionTcp& connexion);
    // An order received on the context's link that expects a reply:
    // counted in flight.
    void CompterOrdreEnVol(const TypeContexteReception& contexte, bool attendReponse);
    // Whether an order's sender awaits its reply, from the head of its
    // request form (its class name, then whether it is synchronous): the
    // one reading of it, for the orders counted in flight and the refusals
    // answered. None when the bytes given do not go far enough to tell, or
    // cannot be read.
    static std::optional<bool> AttendReponse(QByteArrayView ordre);
    // A large network order, its head read from the stream, offered to
    // SurOrdreReseauEnFlux once admitted as the direct road admits it.
    bool PrendreOrdreVolumineux(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                                const TypeMessageRecu& message, std::unique_ptr<TTranscodeurFlux>& transcodeur);
    // A large frame whose body's head does not read: dropped and reported.
    void AbandonnerMalforme(const TypeContexteReception& contexte, std::unique_ptr<TTranscodeurFlux>& transcodeur,
                            const Exception& e);
    // A large reply's head read from the stream, offered to SurReponseVolumineuse.
    bool PrendreReponseVolumineuse(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                                   const TypeMessageRecu& message, std::unique_ptr<TTranscodeurFlux>& transcodeur);
    // After a processing pass: cuts a link whose peer piles frames up, else
    // comes back to the frames a handler's false left (`interrompu`) and
    // takes in what waits in its socket.
    void VerifierReception(TypeContexteReception& contexte, bool interrompu);
    void TraiterReception(qint32 cle);
    void Nettoyer();
    // The keep-alive's timer fell due: sent if nothing was since, else waits on.
    void EcheanceKeepAlive();

    qint32 FCodeErreur = 0;
    TypeErreurSocket FErreurEvenement = TypeErreurSocket::Generale;
    bool FKeepAlive = false;
    std::unique_ptr<IMinuteur> FTimerKeepAlive;
    qint64 FDernierEnvoi = 0;  // monotonic ms
    std::unique_ptr<IMinuteur> FTraitement;
    std::unique_ptr<IMinuteur> FNettoyage;
    std::unique_ptr<TBudgetMemoire> FBudget;
    std::vector<qint32> FReceptionsPostees;
    std::unique_ptr<TRoueMinuteurs> FRoueLiens;
    std::vector<std::unique_ptr<ISocketTcp>> FSocketsALiberer;
    // The pool's wake-up target on the main thread, then the pool (joined first).
    std::unique_ptr<QObject> FPorteCodec;
    std::unique_ptr<IMinuteur> FLivraisonCodec;
    std::unique_ptr<TPoolCodec> FPoolCodec;
    bool FLivraisonFlux = false;  // a streamed frame is being written
    // Links with gathered frames, and the event loop's turn that writes
    // them when a handler waits inside a pass.
    std::vector<qint32> FEcrituresDifferees;
    std::unique_ptr<IMinuteur> FEcriture;
    // Shared by the transports of the program (main thread): the processing
    // passes under way, nested ones included, and the transports with
    // gathered frames.
    static inline qint32 FPassesEnCours = 0;
    static inline std::vector<TCommunicationTcp*> FTransportsADifferer;
};
