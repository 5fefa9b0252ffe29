#pragma once
// The client side of TCP: one link to a server, by connecting out (mode 0)
// or by listening until the server calls back (mode 1), with the sending
// side of the handshake (identification, authentication, login, connection
// idents) and the synchronous wait for an answer.
//
// The server is a party of our choosing; the client's reception path needs
// no black-listing object and scores nothing: a malformed exchange is traced,
// an exception while processing cuts the link.

#include "Communication/Messages/GenresMessages.h"
#include "Communication/Tcp/CommunicationTcp.h"

#include <array>

class TCommunicationTcpClient : public TCommunicationTcp {
    ORVO_CLASSE(TCommunicationTcpClient, TCommunicationTcp)

public:
    // A synchronous wait given no time-out still ends after this long, as a
    // lost link does: a silent peer never freezes the program.
    static constexpr qint64 kDelaiAttenteMax = 60000;

    using TSurIdentConnexionRecue = std::function<void(qint32 demandeur, qint32 attribue)>;
    using TSurReponseOrdreUtil = std::function<void(qint32 ident, quint8 code, quint32 valeur)>;
    using TSurRequete = std::function<void(TCommunicationTcpClient& sender)>;
    using TSurFinRequeteLocale = std::function<void(QByteArrayView octets)>;

    explicit TCommunicationTcpClient(const TServicesTransport& services = {});
    ~TCommunicationTcpClient() override;

    // 0: connect to AdresseServeur:PortServeur; 1: listen on PortLocal until the server calls.
    quint8 ModeConnexion = 0;
    bool Connecte() const { return FConnecte; }
    qint32 IdentConnexionPropre() const { return FIdentConnexionPropre; }
    TypeInfosFluxDonnees InfosFluxDonnees;

    // The server's global states as last announced.
    bool ModeExclusifServeur = false;
    bool VerrouModeExclusifServeur = false;
    bool TraitementLongServeur = false;
    quint8 TraitementLongAccorde = 0;
    // The last answer to a user order of the link's own (a child's answers
    // only go on to SurReponseOrdreUtil).
    quint8 CodeReponseOrdreUtil = 0;
    quint32 ValeurReponseOrdreUtil = 0;
    const std::array<quint8, 16>& PositionsIdentification() const { return FPositionsIdentification; }
    const std::array<quint8, 16>& AleaAuthentification() const { return FAleaAuthentification; }

    TSurIdentConnexionRecue SurIdentConnexionRecue;
    TSurReponseOrdreUtil SurReponseOrdreUtil;
    TSurRequete SurDebutRequete;
    TSurRequete SurFinRequete;
    TSurRequete SurDebutRequeteLocale;
    TSurFinRequeteLocale SurFinRequeteLocale;

    // A local request under way: its start seen, its end not yet.
    bool DebutRequete() const { return FDebutRequete; }
    void DebutRequeteTransport() override;
    void FinRequeteTransport(QByteArrayView octets) override;

    // ---- Destinations: all the link's own ident when 0 is given
    QString DescriptionAdresse() const override { return PortServeur; }
    TypeInfosEchange DestinationParDefaut() const override { return DestinationUnique(0); }
    TypeInfosEchange DestinationTousLogues(qint32 ident) const override { return DestinationUnique(ident); }
    TypeInfosEchange DestinationTousLoguesBasePubliee(qint32 ident) const override { return DestinationUnique(ident); }
    TypeInfosEchange DestinationTousConnectes(qint32 ident) const override { return DestinationUnique(ident); }
    TypeInfosEchange DestinationUnique(qint32 ident) const override {
        return {ident != 0 ? ident : FIdentConnexionPropre, GE_Unique};
    }

    // ---- Handshake
    void EnvoyerIdentification(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                               const TypeLoginCrypte& loginEtendu);
    void EnvoyerIdentificationBrute(qint32 ident, QByteArrayView corps);
    void EnvoyerAuthentification(qint32 ident, const std::array<quint8, 32>& blocDisperse, const TypeLoginCrypte& login,
                                 const TypeMotDePasseCrypte& motDePasse, const TypeLoginCrypte& loginEtendu,
                                 const TypeMotDePasseCrypte& motDePasseEtendu);
    void EnvoyerAuthentificationBrute(qint32 ident, QByteArrayView corps);
    void EnvoyerDemandeLogin(quint32 identProfilServeur, qint32 ident, TypeStatutConnection statut);
    void EnvoyerAnnulationLogin(qint32 ident);
    void EnvoyerDemandeIdentConnexion(qint32 identExterieur, const sockaddr_in& adresseExterieure);
    // The 16 challenge bytes scattered in 32 random ones at the positions of the identification.
    std::array<quint8, 32> DisperserOctets(const std::array<quint8, 16>& defi) const;

    // A network order passed on as a stream (the relay): its body, head
    // included, as the transcoder gives it, sent to the destination in its
    // turn under the link's emission entry, as EnvoyerOrdreReseau would.
    void EnvoyerOrdreReseauEnFlux(const TypeInfosEchange& destination, std::unique_ptr<TTranscodeurFlux> transcodeur,
                                  std::function<void(const QString&)> echec);

    // ---- Exclusive mode
    bool GetModeExclusif() override { return ModeExclusifServeur; }
    bool EmissionEnCours() const override { return FLien && AEcrire(*FLien); }
    void EnvoyerDemandeModeExclusif(const TypeInfosEchange& destination, quint8 valeur);
    bool EnvoyerQuitterModeExclusif(const TypeInfosEchange& destination, quint8 valeur, quint8 secondeValeur,
                                    bool synchrone);

    // ---- Synchronous sending: sends, then waits for the answer (a user
    // order's or a long-processing answer) or the time-out (0: the longest
    // wait); true when the answer came. A second wait waits for the first.
    // Only the answer to this request ends the wait: addressed to the ident
    // it went to, and a long-processing answer for a long-processing request,
    // a user order's for any other. On an intermediary's link the answers to
    // its clients' orders pass meanwhile.
    bool EnvoyerOrdreSynchrone(const TypeInfosEchange& destination, quint32 ordreId, QByteArrayView corps = {},
                               qint64 delaiMs = 0);
    bool AttenteTerminee() const { return FAttenteTerminee; }

protected:
    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode) override;

    bool ActualiserContexte(TypeContexteReception& contexte) override;
    void EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) override;
    // An intermediary's one link carries the frames of its inside
    // connections, each with its own order on the server: a frame waits
    // only behind the streamed frames of its connection (its later orders,
    // its disconnection), not behind another's large order; frames of
    // different connections interleave at frame boundaries. The link's own
    // frames (keep-alive, ident requests for new connections, the
    // intermediary's own orders) follow no connection's order: under the
    // link's own ident, they keep an order of their own, in which nothing is
    // streamed, and go at once.
    qint32 TourFlux(const TypeInfosEchange& destination) const override { return destination.IdentConnexion; }

    bool ChangerModeExclusifClient(bool valeur, qint32 ident) override;
    bool ChangerModeExclusif(bool valeur) override;
    bool ChangerVerrouModeExclusifClients(bool valeur, qint32 ident) override;
    bool ChangerVerrouModeExclusif(bool valeur) override;
    bool ChangerTraitementLongClient(bool valeur, qint32 ident) override;
    bool ChangerTraitementLong(bool valeur) override;

    TConnexionTcp* Connexion(qint32 cle) override { return FLien && FLien->Cle == cle ? FLien.get() : nullptr; }
    bool AccepterPair(TConnexionTcp&, const TypeContexteReception&) override { return true; }
    bool OrdreReseauAutorise(const TypeContexteReception&, const TypeCorpsEnvoyerOrdreReseau&) override { return true; }
    void CouperConnexion(TConnexionTcp& connexion, TypeModeDeconnexionApplicatif cause) override;
    void EnvoyerKeepAlive() override;
    void SignalerErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code) override;
    void ConnexionSocket(TConnexionTcp& connexion) override;
    void DeconnexionSocket(TConnexionTcp& connexion) override;

    bool TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;
    bool TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;

private:
    bool TraiterIdentConnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterRequete(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseOrdreUtil(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseTraitementLong(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterTraitementLongModifie(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    void NouveauLien(std::unique_ptr<ISocketTcp> socket);
    void OublierLien();
    void TerminerAttente(bool reponse);
    // Takes an answer of that order to that ident: it ends the wait when it
    // answers the request awaited. True when it is the link's own (awaited,
    // or addressed to the link itself), to be kept as the last answer.
    bool PrendreReponse(qint32 ident, quint32 ordreReponse);

    bool FConnecte = false;
    qint32 FIdentConnexionPropre = 0;
    qint32 FDerniereCle = 0;
    std::unique_ptr<TConnexionTcp> FLien;
    std::unique_ptr<IServeurTcp> FSocketEcoute;
    std::array<quint8, 16> FPositionsIdentification{};
    std::array<quint8, 16> FAleaAuthentification{};
    bool FDebutRequete = false;
    bool FAttenteTerminee = true;
    bool FReponseRecue = false;
    struct TRequeteAttendue {
        qint32 Ident = 0;
        quint32 OrdreId = 0;
    } FRequeteAttendue;
};
