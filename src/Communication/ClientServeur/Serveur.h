#pragma once
// The server component: a datagram server (presence answers behind the
// limiter) and a TCP server sharing one black-listing object. It answers
// logins, executes its clients' orders under the identity of each client's
// user, passes server messages on and broadcasts the user-base changes.
//
// Paired (a half of a relay), identification and authentication go to the
// other half. Standing alone, the component answers them itself over the
// network user base (IdentificationLocale.cpp): a client finds its user,
// proves the password with the challenge, and gets the session key that
// enciphers the link from then on. A refused authentication is scored
// against the address ("Authentification"), so that password guessing ends
// in black-listing.
//
// Exclusive-mode requests and server messages count only once a client is
// logged in; a message goes on signed by the sender's own user, whatever it
// claims. Before its login a client may fetch the partial user base (its
// parameters and profiles: no user, no password) and nothing else, whatever
// the owner allows; past that, which orders are treated is the owner's
// decision (SurTraitementOrdreReseauAutorise): every order when it is
// unassigned.
//
// A connection's events are scored against the address it came from; an
// intermediary's child under the pair (its intermediary's address, the
// address announced for it), so that neither the intermediary's own link
// nor the announced address's own connections pay for it: past the limit,
// only that pair's new children are refused, and its children already in
// are cut at their next identification or authentication, as a direct link
// whose address is black-listed is at its next read; so is a child whose
// pair's record went and cannot be made again (past its intermediary's
// share): what cannot be scored does not try. A client's disconnection
// request removes its row at once (a child has no socket whose close would).

#include "Communication/ClientServeur/ClientServeur.h"
#include "Communication/ClientServeur/PublisherServeur.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Communication/Tcp/CommunicationTcpServeur.h"
#include "Communication/Udp/CommunicationUdpServeur.h"
#include "Donnees/Interlocuteurs/ChargementBase.h"
#include "Donnees/Utilisateurs/TypesUtilisateurs.h"

#include <array>
#include <unordered_map>

// Extends what the base-loading commands ask of the registered server.
struct IServeur : virtual IServeurChargementBase {
    ORVO_GUID("{4BB83311-72B8-4400-A065-56720087C40D}")
    virtual bool EstActif() = 0;
    virtual void SetNomApplication(const QString& nom) = 0;
    virtual TPublisherServeur* GetPublisherServeur() = 0;
    virtual quint32 GetIdentProfilServeur() = 0;
    virtual void SetIdentProfilServeur(quint32 ident) = 0;
    virtual bool GetModeExclusif() = 0;
    virtual bool GetModeExclusifVerrouille() = 0;
    virtual void LibererVerrouModeExclusif(qint32 ident) = 0;
    virtual bool GetDeconnexionClientsMorts() = 0;
    virtual void SetDeconnexionClientsMorts(bool valeur) = 0;
    virtual bool GetUdpAutorise() = 0;
    virtual void SetUdpAutorise(bool valeur) = 0;
    virtual bool GetTcpAutorise() = 0;
    virtual void SetTcpAutorise(bool valeur) = 0;
    virtual QString GetPortUdpLocal() = 0;
    virtual void SetPortUdpLocal(const QString& port) = 0;
    virtual QString GetPortTcpLocal() = 0;
    virtual void SetPortTcpLocal(const QString& port) = 0;
    // The ports listened on (the system's choice for a port "0"); empty for a
    // transport that does not listen.
    virtual QString GetPortUdpEnService() = 0;
    virtual QString GetPortTcpEnService() = 0;
    virtual QString GetPortUdpServeur() = 0;
    virtual void SetPortUdpServeur(const QString& port) = 0;
    virtual QString GetPortTcpServeur() = 0;
    virtual void SetPortTcpServeur(const QString& port) = 0;
    virtual TXiClientConnecte& GetClientsConnectes() = 0;
    virtual TXiClientPresent& GetClientsPresents() = 0;
    virtual TXiClientAContacter& GetClientsAContacter() = 0;
    virtual void AjouterClientAContacter(const QString& adresse, const QString& port, const QString& nom) = 0;
    virtual void EffacerBlacklist() = 0;
    virtual void Activer() = 0;
    virtual void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) = 0;
    virtual void ReinitialiserPorts() = 0;
    virtual void DeconnecterClient(qint32 ident, TypeModeDeconnexionApplicatif cause) = 0;
    virtual void ModifierClientConnecte(qint32 ident, quint32 identProfilServeur) = 0;
    virtual bool LireClientConnecte(qint32 ident, TypeClientIP& client) = 0;
    virtual bool UtilisateurConnecte(quint32 identUtilisateur) = 0;
    virtual void ValiderModeExclusif(bool valeur) = 0;
};

class THvServeur : public THvClientServeur, public virtual IServeur {
    ORVO_CLASSE(THvServeur, THvClientServeur)

public:
    using TOnVerifierAccesInvite = std::function<bool(quint32 identEtendu, TypeResultatReponseLogin& resultat)>;
    using TOnVerifierAccesEtendu = std::function<bool(quint32 identEtendu, const TypeLoginCrypte& loginEtendu,
                                                      TypeResultatReponseLogin& resultat)>;
    using TSurTraitementOrdreReseauAutorise = TCommunicationTcpServeur::TSurTraitementOrdreReseauAutorise;

    explicit THvServeur(const TServicesTransport& services = {});
    ~THvServeur() override;

    TCommunicationUdpServeur& UdpServeur() const { return static_cast<TCommunicationUdpServeur&>(*Udp()); }
    TCommunicationTcpServeur& TcpServeur() const { return static_cast<TCommunicationTcpServeur&>(*Tcp()); }
    TClassBlackListageClientServeur& BlackListage() { return FBlackListage; }
    TClassLimitationDemandeDePresence& GetLimitationDemandeDePresence() { return UdpServeur().Limiteur(); }

    // ---- Events, unassigned by default
    std::function<void()> SurChangementClientsPresents;
    TCommunicationTcpServeur::TSurChangementClientsConnectes SurChangementClientsConnectes;
    TCommunicationIp::TRemplirHostServeur RemplirHost;
    TCommunicationIp::TSurReceptionHostClient SurReceptionHostClient;
    std::function<void()> SurDebutRequete, SurFinRequete;
    TOnVerifierAccesInvite SurVerifierAccesServeur, SurVerifierAccesServeurHttp, SurVerifierAccesRazide;
    TOnVerifierAccesEtendu SurVerifierAccesEtendu, SurVerifierAccesRestreint;
    // Asked of every order a connected client sends, logged in or not;
    // allowed when unassigned.
    TSurTraitementOrdreReseauAutorise SurTraitementOrdreReseauAutorise;
    // Kept by the TCP transport, which calls it: its owner sets it here.
    void SetSurChangementClientsAContacter(TCommunicationTcpServeur::TSurChangementClientsAContacter evenement) {
        TcpServeur().SurChangementClientsAContacter = std::move(evenement);
    }

    void NotifierEvenementServeur(TypeEvenementServeur evenement, void* argument);
    // Scores a black-listing event of that connection: a top-level one
    // against its address, a child under the pair (its top-level
    // intermediary's address, its announced address); nothing when gone.
    void ScorerClient(const TypeClientIP& client, const QString& evenement, bool echec, const QString& raison);
    // An exception that asks for the server's stop stops it and is journalled.
    void GestionExceptionArretServeur(const Exception& e, const QString& operation);

    // ---- Messages
    void EnvoyerMessage(qint32 destinataire, quint8 genre, quint32 prmCard1, const QString& texte);
    void EnvoyerMessageSimple(qint32 destinataire, const QString& texte) { EnvoyerMessage(destinataire, 0, 0, texte); }
    void EnvoyerMessageAUtilisateur(const TypeLoginCrypte& login, const QString& texte);

    // ---- IServeur
    bool EstActif() override { return UdpActif() || TcpActif(); }
    void SetNomApplication(const QString& nom) override { THvClientServeur::SetNomApplication(nom); }
    TPublisherServeur* GetPublisherServeur() override { return FPublisher.get(); }
    quint32 GetIdentProfilServeur() override { return FIdentProfilServeur; }
    void SetIdentProfilServeur(quint32 ident) override { FIdentProfilServeur = ident; }
    bool GetModeExclusif() override { return TcpServeur().ModeExclusif; }
    bool GetModeExclusifVerrouille() override { return TcpServeur().VerrouModeExclusif; }
    void LibererVerrouModeExclusif(qint32 ident) override;
    bool GetDeconnexionClientsMorts() override { return TcpServeur().DeconnexionClientsMorts; }
    void SetDeconnexionClientsMorts(bool valeur) override { TcpServeur().DeconnexionClientsMorts = valeur; }
    bool GetUdpAutorise() override { return FUdpAutorise; }
    void SetUdpAutorise(bool valeur) override { FUdpAutorise = valeur; }
    bool GetTcpAutorise() override { return FTcpAutorise; }
    void SetTcpAutorise(bool valeur) override { FTcpAutorise = valeur; }
    QString GetPortUdpLocal() override { return Udp()->PortLocal; }
    void SetPortUdpLocal(const QString& port) override { Udp()->PortLocal = port; }
    QString GetPortTcpLocal() override { return Tcp()->PortLocal; }
    void SetPortTcpLocal(const QString& port) override { Tcp()->PortLocal = port; }
    QString GetPortUdpEnService() override;
    QString GetPortTcpEnService() override;
    QString GetPortUdpServeur() override { return PortUdpServeur(); }
    void SetPortUdpServeur(const QString& port) override { THvClientServeur::SetPortUdpServeur(port); }
    QString GetPortTcpServeur() override { return PortTcpServeur(); }
    void SetPortTcpServeur(const QString& port) override { THvClientServeur::SetPortTcpServeur(port); }
    TXiClientConnecte& GetClientsConnectes() override { return TcpServeur().ClientsConnectes(); }
    TXiClientPresent& GetClientsPresents() override;
    TXiClientAContacter& GetClientsAContacter() override { return TcpServeur().ClientsAContacter(); }
    void AjouterClientAContacter(const QString& adresse, const QString& port, const QString& nom) override {
        TcpServeur().AjouterClientAContacter(adresse, port, nom);
    }
    void EffacerBlacklist() override { FBlackListage.EffacerBlacklist(); }
    void Activer() override;
    void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) override {
        THvClientServeur::Desactiver(cause, ensemble, force);
    }
    void ReinitialiserPorts() override { THvClientServeur::ReinitialiserPorts(); }
    void DeconnecterClient(qint32 ident, TypeModeDeconnexionApplicatif cause) override {
        TcpServeur().DeconnecterClientParIdent(ident, cause, TDateTime());
    }
    void ModifierClientConnecte(qint32 ident, quint32 identProfilServeur) override;
    bool LireClientConnecte(qint32 ident, TypeClientIP& client) override;
    bool UtilisateurConnecte(quint32 identUtilisateur) override;
    // Kept in the client's row; a child connection's parent (the
    // intermediary it came through) is told too when the base is none or the
    // published one.
    void SignalerChargementBase(qint32 ident, TypeGenreBaseDemandee genre, const QString& texte) override;
    void ValiderModeExclusif(bool valeur) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void BrancherUdp() override;
    void BrancherTcp() override;
    // Standing alone, sends the connection its ident (a child's to its
    // intermediary): a descendant that delays this delays the ident.
    void CommunicationPrete(qint32 ident, qint32 demandeur) override;
    void TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date) override;
    bool ReceptionMessageDe(const TypeMessageStr& message, qint32 source) override;
    void AvantExecution(TOrdreReseau& ordre) override;
    void ApresExecution(TOrdreReseau& ordre) override;
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override;

    // The user-base changes go to the party of the user base's orders, when
    // this server holds the reference base (mode 1) and its TCP link is up.
    void ChangementUtilisateurs(TypeGenreModif genre, quint32 ident, TXiUtilisateur* table) override;
    void ChangementGroupesUtilisateurs(TypeGenreModif genre, quint32 ident, TXiGroupeUtilisateurs* table) override;
    void ChangementProfilsServeurs(TypeGenreModif genre, quint32 ident, TXiProfilServeur* table) override;
    void ChangementAffectationsUtilisateurs(TypeGenreModif genre, quint32 ident,
                                            TXiAffectationUtilisateur* table) override;

    // ---- Added
    virtual void ChangementClientsConnectes(quint32 identProfilServeur, TypeGenreChangementClientsConnectes changement,
                                            qint32 ident);
    virtual void RecevoirHostClient(qint32 ident, const TypeEnvoiHostClient& host);
    virtual bool DemanderModeExclusif(qint32 ident, quint8 valeur);
    virtual bool QuitterModeExclusif(qint32 ident, quint8 valeur, quint8 secondeValeur);
    // A request (TRequeteReseau) starts or ends executing: the events, then the hooks.
    virtual void ApresDebutRequete() {}
    virtual void SignalerDebutRequete();
    virtual void ApresFinRequete() {}
    virtual void SignalerFinRequete();
    // Identification and authentication: answered from the user base here;
    // a relay's half overrides them to pass them on.
    virtual bool TraiterIdentification(qint32 ident, QByteArrayView corps);
    virtual bool TraiterAuthentification(qint32 ident, QByteArrayView corps);
    // The status granted to a login request, and its result.
    virtual void DeciderLogin(TypeClientIP& client, quint32 identProfil, TypeStatutConnection demande,
                              TypeStatutConnection& statut, TypeResultatReponseLogin& resultat);
    // A relay's half passes these on instead: a login request (true when
    // it took it), a cancelled login (after the row is cleared), and an
    // order not for this server (refused here: there is no one to forward
    // it to).
    virtual bool RetransmettreLogin(qint32, quint32 /*identProfil*/, TypeStatutConnection) { return false; }
    virtual void LoginAnnule(const TypeClientIP&) {}
    // The row's identity text once its login is granted: the user's name in
    // the user base (a guest's extended identity's), else its login; emptied
    // when it is not logged in.
    static void NommerClient(TypeClientIP& client);
    virtual void RetransmettreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete);
    // A large order the transport offers with its body's head and first
    // bytes: what RecevoirOrdre drops or refuses of it ends here, never
    // inflated whole (a refusal is answered: its sender may be waiting). An
    // order RecevoirOrdre reads whole is left to it (OrdreVolumineuxLuEntier).
    virtual void RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                         std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                         std::function<void(const QString&)> echec);
    // Before login, or executed here.
    bool OrdreVolumineuxLuEntier(const TypeCorpsEnvoyerOrdreReseau& requete);
    // Whether that connection's client is logged in.
    bool Logue(qint32 ident);
    // Whether an order of that class for that party is executed here
    // rather than passed on (a known class, for a party other than a server).
    static bool ExecutableIci(const TypeCorpsEnvoyerOrdreReseau& requete);

private:
    bool TraiterDemandeIdentification(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterDemandeAuthentification(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterDemandeLogin(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterAnnulationLogin(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterDemandeModeExclusif(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterQuitterModeExclusif(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    void RemplirHostServeur(qint32 ident, TypeEnvoiHostServeur& host);
    // Before login only the partial user-base fetch passes; the rest is
    // refused as an unauthorised order (false).
    bool AdmettreOrdre(TypeTransport transport, const TypeCorpsEnvoyerOrdreReseau& requete);
    // Executes an order (ExecutableIci) under its sender's user; false when it is not for this server.
    bool ExecuterPourClient(const sockaddr_in& source, const TypeCorpsEnvoyerOrdreReseau& requete);
    // Sends the change of one record as an order of class TOrdre.
    template <class TOrdre, class TTable>
    void DiffuserChangement(TypeGenreModif genre, quint32 ident, TTable* table, qint32 autorisationsSpeciales);
    // Scores a handshake step of a client connected to us, as a relay does.
    void ScorerEvenement(qint32 ident, const QString& evenement, bool echec);

    // A client identified and not yet authenticated: its user (and, for the
    // guest, the user of its extended identity) and the challenge it must
    // give back at the positions it chose.
    struct TIdentificationEnCours {
        quint32 NumeroUtilisateur = 0;
        quint32 NumeroEtendu = 0;
        std::array<quint8, 16> Positions{};
        std::array<quint8, 16> Defi{};
    };
    std::unordered_map<qint32, TIdentificationEnCours> FIdentifications;

    TClassBlackListageClientServeur FBlackListage;
    Possede<TPublisherServeur> FPublisher;
    bool FUdpAutorise = true;
    bool FTcpAutorise = true;
    quint32 FIdentProfilServeur = 0;
};
