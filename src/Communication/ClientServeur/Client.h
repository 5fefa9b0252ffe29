#pragma once
// The client component: a datagram client that finds servers by their
// presence answers, and a TCP client that connects to one, runs the client
// side of the handshake (identification, authentication with the session
// key, then the login with its requested status), fetches the user base,
// executes the orders the server sends and receives the replies of its own.
//
// The own credentials are kept scrambled only, for CM_RECONNEXION. A login
// granted is followed by the fetch of the whole user base; a fetch that
// fails (an error result, a lost link, a time-out) is a failed start: the
// login is cancelled and reported refused, never left standing over an
// empty base.

#include "Communication/ClientServeur/ClientServeur.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Tcp/CommunicationTcpClient.h"
#include "Communication/Udp/CommunicationUdpClient.h"
#include "Donnees/Interlocuteurs/EvenementCommunicationClient.h"
#include "Objets/Outils/Version.h"

class THvClient : public THvClientServeur {
    ORVO_CLASSE(THvClient, THvClientServeur)

public:
    using TVerifierVersion = std::function<bool(const TypeVersion& versionServeur)>;
    using TTraitementReponseLogin =
        std::function<void(qint32 ident, quint8 genreUtilisateur, quint32 identUtilisateur, quint32 identEtendu,
                           TypeStatutConnection statut, TypeResultatReponseLogin resultat)>;
    // The transport the record came on is the sender.
    using TSurReceptionHostServeurSimple =
        std::function<bool(TCommunicationIp& transport, qint32 ident, const TypeEnvoiHostServeur& host)>;

    explicit THvClient(const TServicesTransport& services = {});
    ~THvClient() override;

    TCommunicationUdpClient& UdpClient() const { return static_cast<TCommunicationUdpClient&>(*Udp()); }
    TCommunicationTcpClient& TcpClient() const { return static_cast<TCommunicationTcpClient&>(*Tcp()); }

    // ---- Settings
    bool ConnexionTcpAutomatique = true;
    TypeStatutConnection StatutDemande = DemandeAutomatique;
    quint32 IdentProfilServeur = 0;
    QString AdresseIpServeur() const { return Tcp()->AdresseServeur; }
    void SetAdresseIpServeur(const QString& adresse) { Tcp()->AdresseServeur = adresse; }
    bool ConnecteEnTcp() const { return TcpClient().Connecte(); }

    // ---- Events, unassigned by default
    TVerifierVersion OnVerifierVersionServeur;
    std::function<void()> SurChangementServeursPresents;
    TTraitementReponseLogin SurReponseLogin;
    TCommunicationIp::TRemplirHostClient RemplirHost;
    TSurReceptionHostServeurSimple SurReceptionHostServeur;
    std::function<void()> TraiterDebutRequete, TraiterFinRequete;
    // Supplies the wait window of a synchronous request that lasts; unassigned: none.
    std::function<void(THvClient& sender, Ref<IProgression>& progression)> OnRequeteProgressionAttenteReponse;
    // Where the TEvenementCommunicationClient events are raised; borrowed,
    // nil: none.
    TMulticastEventsManager* Evenements = nullptr;

    // ---- Operations
    // UDP stops (not forced: it may refuse), then TCP is activated on that server.
    void ConnecterA(const QString& adresse, const QString& port);
    void DemanderIdentification(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                                const TypeMotDePasseCrypte& motDePasse, const TypeLoginCrypte& loginEtendu,
                                const TypeMotDePasseCrypte& motDePasseEtendu);
    virtual void MemoriserIdentifiants(qint32 ident, quint8 mode, const TypeLoginCrypte& login,
                                       const TypeMotDePasseCrypte& motDePasse, const TypeLoginCrypte& loginEtendu,
                                       const TypeMotDePasseCrypte& motDePasseEtendu);
    // 0: the own ident.
    virtual void AnnulerLogin(qint32 ident);
    // The whole base (merged into the local one); the base's users, groups
    // and assignments into recreated bases. True when loaded.
    bool ChargerBaseUtilisateursComplete();
    bool ChargerBaseUtilisateursInitiale();
    bool RecupererBaseUtilisateurs() { return ChargerBaseUtilisateursInitiale(); }
    bool VerifierVersionServeur(const TypeVersion& version);
    const TypeVersion& VersionServeur() const { return FVersionServeur; }
    qint32 GetIdentConnexion() const { return TcpClient().IdentConnexionPropre(); }

    quint8 GenreUtilisateur() const { return FGenreUtilisateur; }
    quint32 IdentUtilisateur() const { return FIdentUtilisateur; }
    quint32 IdentEtendu() const { return FIdentEtendu; }

    // ---- Messages to the server
    void EnvoyerMessage(qint32 destinataire, quint8 genre, quint32 prmCard1, const QString& texte);
    void EnvoyerMessageSimple(qint32 destinataire, const QString& texte) { EnvoyerMessage(destinataire, 0, 0, texte); }
    void EnvoyerMessageAUtilisateur(const TypeLoginCrypte& login, const QString& texte);

    void ReinitialiserPorts() override;

protected:
    void AvantDestruction() override;
    // Identification answers of this size or less are not read.
    static constexpr qsizetype kTailleMinReponseIdentification = 85;

    void TcpDesactive() override;
    bool ConserveOrdresEnAttente() override { return true; }
    bool AvecIndicateurAttente() override { return bool(OnRequeteProgressionAttenteReponse); }
    Ref<IProgression> CreerIndicateurAttente() override;
    void CommunicationPrete(qint32 ident, qint32 demandeur) override;
    void DeconnexionServeur(qint32 ident, qint32 identServeur) override;
    void BrancherUdp() override;
    void BrancherTcp() override;
    // The destination filter of the orders from the server: executed when
    // they name this client (DesigneConnexion); over UDP only those to its
    // own ident. A relay's half runs it for what is the relay's own.
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override;

    virtual bool RecevoirHostServeur(qint32 ident, const sockaddr_in& distant, const TypeEnvoiHostServeur& host,
                                     bool parUdp);
    virtual void RemplirHostClient(qint32 ident, TypeEnvoiHostClient& host);
    virtual bool ReponseIdentification(qint32 ident, QByteArrayView corps);
    virtual bool ReponseAuthentification(qint32 ident, QByteArrayView corps);
    virtual bool ReponseLogin(qint32 ident, QByteArrayView corps);
    // The exclusive-mode answers and announcements: accepted here, a relay's
    // half passes them on.
    virtual bool ReponseDemandeModeExclusif(qint32 ident, QByteArrayView corps);
    virtual bool ReponseLiberationModeExclusif(qint32 ident, QByteArrayView corps);
    virtual bool ModeExclusifModifie(qint32 ident, QByteArrayView corps);
    virtual bool VerrouModeExclusifModifie(qint32 ident, QByteArrayView corps);
    // The server began or finished treating a request.
    virtual void DebutRequete();
    virtual void FinRequete();
    // For the relay's half: an ident given to a connection it asked for, a
    // user order's answer, a local request's start and end.
    virtual void IdentAttribue(qint32 demandeur, qint32 attribue) {
        Q_UNUSED(demandeur);
        Q_UNUSED(attribue);
    }
    virtual void ReponseOrdreUtil(qint32 ident, quint8 code, quint32 valeur) {
        Q_UNUSED(ident);
        Q_UNUSED(code);
        Q_UNUSED(valeur);
    }
    virtual void RequeteCommencee() {}
    virtual void RequeteTerminee(QByteArrayView octets) { Q_UNUSED(octets); }

private:
    bool TraiterReconnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseIdentification(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseAuthentification(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseLogin(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    template <bool (THvClient::*Reponse)(qint32, QByteArrayView)>
    bool TraiterModeExclusif(const TypeContexteReception&, const TypeInfosEchange& infos, quint32, QByteArrayView corps) {
        return (this->*Reponse)(infos.IdentConnexion, corps);
    }
    // Raises a TEvenementCommunicationClient event when a manager is set.
    void SignalerEvenement(TypeEvenementCommunicationClient evenement, qint32 identLocal, qint32 identConnexion);
    bool ChargerBase(bool partielle);
    void SignalerLogin(qint32 ident, TypeStatutConnection statut, TypeResultatReponseLogin resultat,
                       bool avecUtilisateur);

    quint8 FModeLogin = 0;
    TypeLoginCrypte FLogin, FLoginEtendu;
    TypeMotDePasseCrypte FMotDePasse, FMotDePasseEtendu;
    quint8 FGenreUtilisateur = 0;
    quint32 FIdentUtilisateur = 0;
    quint32 FIdentEtendu = 0;
    TypeVersion FVersionServeur;
    bool FEnDestruction = false;
};
