#pragma once
// The base of the client and server components: one datagram and one TCP
// transport, and the network orders on top of them. It sends an order and
// waits for its reply (synchronous sending), sends one without waiting,
// executes an order a peer sent and answers it (an exception raised there
// travels back as a TOrdreDeclencherException), and relays the transports'
// events. Parties send through it (ICommuniquantReseau).
//
// A synchronous wait is a nested wait on the event loop, bounded by
// DelaiAttenteReponse: a silent peer ends it as a lost link does. A reply
// is read into its waiting order as soon as its frame arrives, before any
// later frame is dispatched. Replies carry no correlation: each is matched
// with the first order still pending on the transport (and connection) it
// came from; an order whose datagram wait ended without reply is passed over
// when the reply is not its own. A wait that expires on TCP cuts the link,
// which empties the pending list: nothing stale remains to take a reply. A
// reply with nothing pending, from elsewhere, or of another class than the
// order's (but the exception order) is dropped, counted and traced.
// Main thread only; no exception crosses the event loop.

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/MessageStr.h"
#include "Communication/Tcp/CommunicationTcp.h"
#include "Communication/Udp/CommunicationUdp.h"
#include "Donnees/Interlocuteurs/CommuniquantReseau.h"
#include "Donnees/OrdresUtilisateurs/GlobalesNotificationBaseUtilisateurs.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/Progression.h"

#include <deque>
#include <memory>

ORVO_CHAINE_RESSOURCE(ClientServeur, Reentrance, u"EnvoyerOrdreReseauSynchrone : réentrance")
ORVO_CHAINE_RESSOURCE(ClientServeur, ReponseInattendue_SS, u"Réponse inattendue du serveur \"%0:s\" au lieu de \"%1:s\"")
ORVO_CHAINE_RESSOURCE(ClientServeur, PerteConnexion, u"Erreur réseau : probablement dûe à une perte de connexion")
ORVO_CHAINE_RESSOURCE(ClientServeur, TitreMessageServeur, u"Message du serveur")

class TBinaryFormatter;

enum TypeModeEnvoiOrdre : quint8 { MEO_Synchrone, MEO_Asynchrone };
ORVO_ENUM(TypeModeEnvoiOrdre, MEO_Synchrone, MEO_Asynchrone)

// An order sent that expects a reply.
struct TInfosOrdreEnAttente {
    TypeModeEnvoiOrdre Mode = MEO_Synchrone;
    TOrdreReseau* Ordre = nullptr;  // borrowed; nil once its wait has ended without reply
    QString Classe;                 // the name it went under
    TypeTransport Transport = TypeTransport::Tcp;  // its reply comes back on it
    qint32 Ident = -1;              // from that connection; -1 any
};

class THvClientServeur : public TObjetInterfacable, public virtual ICommuniquantReseau {
    ORVO_CLASSE(THvClientServeur, TObjetInterfacable)

public:
    static constexpr qint64 kDelaiIndicateurAttente = 1500;
    // The longest synchronous wait, unless the owner sets another.
    static constexpr qint64 kDelaiAttenteReponse = 60000;
    static constexpr qsizetype kLongueurNomApplication = 10;

    using TSurRequeteActivation = std::function<bool(THvClientServeur& sender)>;
    using TSurActivation = std::function<void(THvClientServeur& sender)>;
    using TSurConnexionDeconnexion = std::function<void(THvClientServeur& sender, qint32 ident, qint32 identServeur)>;
    using TSurCommunicationPrete = std::function<void(THvClientServeur& sender, qint32 ident)>;
    using TOnModificationBaseUtilisateurs = std::function<void(TypeGenreModif genre, quint32 ident)>;
    using TSurDeconnexionApplicatif = std::function<void(THvClientServeur& sender, qint32 ident,
                                                         TypeModeDeconnexionApplicatif cause, TDateTime date)>;
    using TSurReceptionMessage = std::function<bool(const TypeMessageStr& message)>;

    // Owned by its creator (freed by it, not at zero references): parties
    // that hold it keep it alive only until then.
    explicit THvClientServeur(const TServicesTransport& services = {});
    ~THvClientServeur() override;

    // ---- Transports (set by the descendant's constructor)
    TCommunicationUdp* Udp() const { return FUdp.get(); }
    TCommunicationTcp* Tcp() const { return FTcp.get(); }
    void SetUdp(Possede<TCommunicationUdp> udp);
    void SetTcp(Possede<TCommunicationTcp> tcp);

    // ---- Settings
    TypeGenreProcess GenreApplication() const { return FGenreApplication; }
    void SetGenreApplication(TypeGenreProcess genre);
    QString NomApplication() const { return FNomApplication; }
    // Cut to 10 characters; copied into both transports.
    void SetNomApplication(const QString& nom);
    bool KeepSocketTcpAlive() const { return FTcp && FTcp->KeepAlive(); }
    void SetKeepSocketTcpAlive(bool valeur) {
        if (FTcp) FTcp->SetKeepAlive(valeur);
    }
    // The longest synchronous wait for a reply.
    qint64 DelaiAttenteReponse = kDelaiAttenteReponse;
    // 0 for a plain component, 2 for a half of a relay.
    quint8 Role = 0;
    // The other half of a relay; borrowed, nil otherwise.
    THvClientServeur* Apparie = nullptr;

    // ---- Events, unassigned by default
    TSurRequeteActivation SurRequeteActivationUdp, SurRequeteDesactivationUdp;
    TSurRequeteActivation SurRequeteActivationTcp, SurRequeteDesactivationTcp;
    TSurActivation SurActivationUdp, SurDesactivationUdp, SurActivationTcp, SurDesactivationTcp;
    TSurConnexionDeconnexion SurConnexionServeur, SurDeconnexionServeur;
    TSurCommunicationPrete SurCommunicationPrete;
    TOnModificationBaseUtilisateurs SurChangementUtilisateurs, SurChangementGroupesUtilisateurs,
        SurChangementProfilsServeurs, SurChangementAffectationsUtilisateurs;
    TCommunicationTcp::TOnChangementModeExclusif SurChangementModeExclusif;
    TCommunicationTcp::TOnChangementEtat SurChangementVerrouModeExclusif;
    TSurDeconnexionApplicatif DeconnexionApplicatif;
    TSurReceptionMessage SurReceptionMessage;
    // Kept by the TCP transport, which calls it: its owner sets it here.
    void SetSurErreurSocketTcp(TCommunicationTcp::TSurErreurSocket evenement) {
        if (FTcp) FTcp->SurErreurSocket = std::move(evenement);
    }

    // ---- ICommuniquantReseau
    Ref<IResultat> EnvoyerOrdreReseauSynchrone(TypeTransport transport, TypeInfosEchange destination,
                                               TOrdreReseau& ordre, qint32 autorisationsSpeciales) override;
    Ref<IResultat> EnvoyerOrdreReseauAsynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                TOrdreReseau& ordre, qint32 autorisationsSpeciales) override;
    bool UdpActif() override { return FUdp && FUdp->EstActif(); }
    bool TcpActif() override { return FTcp && FTcp->EstActif(); }
    bool ModeExclusifTcp() override { return FTcp && FTcp->GetModeExclusif(); }

    // ---- Activation
    // UDP first; TCP only when UDP was not asked for or came up now. An
    // exception deactivates both (forced) and is raised again.
    void Activer(TypeEnsembleTransports ensemble);
    // The transports that came up since the last activation began, whether
    // they stayed up or not.
    TypeEnsembleTransports OuvertsParActivation() const { return FOuvertsParActivation; }
    // An empty set means both.
    void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force);

    // ---- Orders received
    // Executes a received order and, when its sender waits, answers it.
    void ExecuterOrdre(TOrdreReseau& ordre, TypeTransport transport);
    // Sends an executed order's reply (the exception order when it cannot be written).
    void RepondreOrdre(TypeTransport transport, TOrdreReseau& ordre, qint32 ident);
    // The order class of that name; nil when none.
    static TClass TrouverClasseOrdre(const QString& nomClasse);

    bool OrdreSynchroneEnAttente() const { return FAttente != nullptr; }
    // Orders sent and still pending, oldest first.
    const std::deque<TInfosOrdreEnAttente>& OrdresEnAttente() const { return FEnAttente; }
    // Replies dropped because nothing was waiting for them.
    quint64 ReponsesInattendues() const { return FReponsesInattendues; }

    // ---- Senders
    void EnvoyerMessageTcp(const TypeInfosEchange& destination, const TypeMessageStr& message);
    // A server message of that text, dated now by the component's clock.
    TypeMessageStr CreerMessage(const QString& texte, qint32 destinataire = 0, quint8 genre = 0,
                                quint32 prmCard1 = 0) const;
    void EnvoyerDeconnexionTcp(const TypeInfosEchange& destination, TypeModeDeconnexionApplicatif cause);
    // The port texts of the component's own side: those it calls for a
    // client, those it listens on for a server. The first non-empty value set
    // to each is kept for ReinitialiserPorts.
    QString PortUdpServeur() const { return FUdp ? FUdp.get()->*FChampPort : QString(); }
    QString PortTcpServeur() const { return FTcp ? FTcp.get()->*FChampPort : QString(); }
    void SetPortUdpServeur(const QString& port);
    void SetPortTcpServeur(const QString& port);
    // "0" into the four port texts of the transports, then the first port
    // texts set back on the component's side.
    virtual void ReinitialiserPorts();

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // Both transports go down (no cause, the owner asked) before destruction.
    void AvantDestruction() override;

    // ---- Overridden by the client and server components
    virtual void TcpDesactive();
    virtual bool ConserveOrdresEnAttente() { return false; }
    virtual bool AvecIndicateurAttente() { return false; }
    // The wait window of a synchronous request that lasts; nil: the user
    // interface's own.
    virtual Ref<IProgression> CreerIndicateurAttente() { return nullptr; }
    virtual void BrancherUdp();
    virtual void BrancherTcp();
    virtual void ConnexionServeur(qint32 ident, qint32 identServeur);
    virtual void DeconnexionServeur(qint32 ident, qint32 identServeur);
    virtual void TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date);
    // The connection `ident` got its ident, asked by `demandeur` (0: the
    // component's own connection).
    virtual void CommunicationPrete(qint32 ident, qint32 demandeur);
    virtual void ClientDeconnecte(qint32 ident, qint32 identServeur);
    virtual bool ReceptionMessage(const TypeMessageStr& message);
    // A message with the connection it came from (a server checks it).
    virtual bool ReceptionMessageDe(const TypeMessageStr& message, qint32) { return ReceptionMessage(message); }
    virtual void AvantExecution(TOrdreReseau&) {}
    virtual void ApresExecution(TOrdreReseau&) {}
    virtual bool TraiterOrdreDirectement(const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau&) { return false; }
    virtual void DebutRequeteSynchrone() {}
    virtual void FinRequeteSynchrone() {}
    // An order received on a transport (its destination the admitted one):
    // executed for its party (the components filter by kind of destination first).
    virtual void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                               const TypeCorpsEnvoyerOrdreReseau& requete);
    // A reply received: matched with the pending orders.
    virtual void RecevoirReponse(TypeTransport transport, const TypeInfosEchange& source, const QString& nomClasse,
                                 QByteArrayView reponse);
    // Whether a reply from that connection would meet an order waiting for
    // one (or passed over), as RecevoirReponse matches them.
    bool ReponseAttendueDe(TypeTransport transport, qint32 ident);
    // A reply nothing waited for; traced here (a server scores it).
    virtual void SignalerReponseInattendue(TypeTransport transport, const TypeInfosEchange& source,
                                           const QString& nomClasse);

    // Reads and executes an order for its party; true in every case.
    bool DeserialiserEtGererOrdreReseau(TypeTransport transport, const sockaddr_in& source,
                                        const TypeCorpsEnvoyerOrdreReseau& requete, bool verifierDirect);

    // A change of the user base: the events above (a server broadcasts it first).
    virtual void ChangementUtilisateurs(TypeGenreModif genre, quint32 ident, TXiUtilisateur* table);
    virtual void ChangementGroupesUtilisateurs(TypeGenreModif genre, quint32 ident, TXiGroupeUtilisateurs* table);
    virtual void ChangementProfilsServeurs(TypeGenreModif genre, quint32 ident, TXiProfilServeur* table);
    virtual void ChangementAffectationsUtilisateurs(TypeGenreModif genre, quint32 ident,
                                                    TXiAffectationUtilisateur* table);

    const TServicesTransport& Services() const { return FServices; }
    // An activation begins: nothing came up yet.
    void DebutActivation() { FOuvertsParActivation = {}; }
    // The side's port field of a transport: PortServeur (the default) or PortLocal.
    void SetChampPort(QString TCommunicationIp::* champ) { FChampPort = champ; }

private:
    // The synchronous request waiting for its reply.
    struct TAttente {
        TOrdreReseau* Ordre = nullptr;
        QString Classe;         // the name it went under
        TypeTransport Transport = TypeTransport::Tcp;  // its reply comes back on it
        qint32 Ident = -1;      // from that connection; -1 any
        bool Terminee = false;  // the reply came, or the link went
        bool Lue = false;       // the reply came
        Ref<IResultat> Resultat;
        std::unique_ptr<Exception> Erreur;  // raised in the requester once the wait ends
    };
    TCommunicationIp* Transport(TypeTransport transport) const;
    // The formatter of a party's orders, empty or over received bytes to read
    // (FormatterSurOctetsRecus: they outlive it).
    static Possede<TBinaryFormatter> NouveauFormatter(const Ref<IInterlocuteur>& interlocuteur);
    static Possede<TBinaryFormatter> FormatterSur(const Ref<IInterlocuteur>& interlocuteur, QByteArrayView octets);
    QByteArray EcrireRequete(TOrdreReseau& ordre);
    void Envoyer(TypeTransport transport, const TypeInfosEchange& destination, TOrdreReseau& ordre,
                 qint32 autorisationsSpeciales, const QByteArray& octets);
    void AttendreReponse(TAttente& attente);
    // The connection a reply to a send there must come from; -1 any (a
    // client has one link, a datagram's ident proves nothing).
    qint32 IdentAttendu(TypeTransport transport, const TypeInfosEchange& destination) const;
    // A wait expired on TCP: the link goes as a lost link does.
    void CouperLienSansReponse(const TypeInfosEchange& destination);
    // Reads a reply into the waiting order, or treats the order it is.
    void LireReponseSynchrone(TAttente& attente, QByteArrayView reponse);
    static void TraiterReponseAsynchrone(QByteArrayView reponse);
    void ViderOrdresEnAttente();
    bool ReceptionMessageTcp(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);

    TServicesTransport FServices;
    Possede<TCommunicationUdp> FUdp;
    Possede<TCommunicationTcp> FTcp;
    TypeGenreProcess FGenreApplication = GP_Client;
    QString FNomApplication;
    bool FRequeteEnCours = false;
    TypeEnsembleTransports FOuvertsParActivation;
    TAttente* FAttente = nullptr;
    std::deque<TInfosOrdreEnAttente> FEnAttente;
    quint64 FReponsesInattendues = 0;
    QString TCommunicationIp::* FChampPort = &TCommunicationIp::PortServeur;
    QString FPremierPortUdp, FPremierPortTcp;
};
