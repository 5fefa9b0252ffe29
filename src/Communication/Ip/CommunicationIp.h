#pragma once
// The common base of the transports (TCP client and server, UDP client and
// server): addresses and ports, the application identity sent in presence
// requests, the frame codec with its order table, activation and
// deactivation through the owner's callbacks, the orders every transport
// sends (host records, disconnection, network orders and their replies),
// security events for the black-listing object, and the network trace.
//
// A transport runs on the main thread from the event loop. Its sockets and
// timers come from the services it is given (the platform's by default), so
// that tests drive them.

#include "Communication/Ip/ClientsIp.h"
#include "Communication/Messages/GenresMessages.h"
#include "Communication/Messages/HostsReseau.h"
#include "Communication/Trames/CodecTrames.h"
#include "Objets/Outils/Minuteurs.h"
#include "Plateforme/Reseau/Sockets.h"
#include "Plateforme/Rtl/Objet.h"

#include <deque>
#include <functional>

class TClassBlackListageClientServeur;
struct TypeCorpsEnvoyerOrdreReseau;

ORVO_CHAINE_RESSOURCE(CommunicationIp, EvenementEchangeDonnees, u"EchangeDonnées")

// What a transport runs on; borrowed, outliving it.
struct TServicesTransport {
    IFabriqueSockets* Sockets = &FabriqueSocketsSysteme();
    IFabriqueMinuteurs* Minuteurs = &FabriqueMinuteursSysteme();
};

class TCommunicationIp : public TObject, public IHoteCodec {
    ORVO_CLASSE(TCommunicationIp, TObject)

public:
    using TSurRequeteActivation = std::function<bool(TCommunicationIp& sender)>;
    using TSurActivation = std::function<void(TCommunicationIp& sender)>;
    using TDemandeCreationInfosDistant = std::function<bool(const sockaddr_in& adresse)>;
    using TSurClientDeconnecte = std::function<void(qint32 ident, qint32 identServeur)>;
    using TRemplirHostClient = std::function<void(TCommunicationIp& sender, qint32 ident, TypeEnvoiHostClient& host)>;
    using TRemplirHostServeur =
        std::function<void(TCommunicationIp& sender, qint32 ident, TypeEnvoiHostServeur& host)>;
    using TSurReceptionHostClient =
        std::function<void(TCommunicationIp& sender, qint32 ident, const TypeEnvoiHostClient& host)>;
    using TSurReceptionHostServeur = std::function<bool(TCommunicationIp& sender, qint32 ident,
                                                        const sockaddr_in& distant, const TypeEnvoiHostServeur& host)>;
    // The order read, its destination the admitted one (CorpsOrdreReseau.h).
    using TSurOrdreReseau = std::function<void(TCommunicationIp& sender, const sockaddr_in& distant,
                                               const TypeCorpsEnvoyerOrdreReseau& requete)>;
    using TSurReponseOrdreReseau =
        std::function<void(const TypeInfosEchange& source, const QString& nomClasse, QByteArrayView ordre)>;
    // Each frame decoded (message set, raison empty) or refused as malformed
    // (message nil), before it is handled: for the tools that trace them.
    using TSurTrame = std::function<void(TCommunicationIp& sender, const TypeContexteReception& contexte,
                                         const TypeMessageRecu* message, const QString& raison)>;

    TCommunicationIp(TypeDefinitionProtocole protocole, const TServicesTransport& services);
    ~TCommunicationIp() override;
    TCommunicationIp(const TCommunicationIp&) = delete;
    TCommunicationIp& operator=(const TCommunicationIp&) = delete;

    // ---- Settings, set by the owner before activation
    QString AdresseLocale = QStringLiteral("0.0.0.0");
    QString AdresseServeur = QStringLiteral("127.0.0.1");
    QString PortLocal = QStringLiteral("0");
    QString PortServeur = QStringLiteral("0");
    TypeGenreProcess GenreApplication = GP_Client;
    // Compared in presence requests; cut to 14 characters.
    QString NomApplication() const { return FNomApplication; }
    void SetNomApplication(const QString& nom) { FNomApplication = nom.left(14); }
    // Set by a server component on its transports; none on client transports.
    TClassBlackListageClientServeur* BlackListage = nullptr;

    // ---- Events, unassigned by default
    TSurRequeteActivation SurRequeteActivation;
    TSurRequeteActivation SurRequeteDesactivation;
    TSurActivation SurActivation;
    TSurActivation SurDesactivation;
    TDemandeCreationInfosDistant SurDemandeCreationClient;
    TSurClientDeconnecte SurClientDeconnecte;
    TRemplirHostClient SurRemplirHostClient;
    TRemplirHostServeur SurRemplirHostServeur;
    TSurReceptionHostClient SurReceptionHostClient;
    TSurReceptionHostServeur SurReceptionHostServeur;
    TSurOrdreReseau SurOrdreReseau;
    TSurReponseOrdreReseau SurReponseOrdreReseau;
    TSurTrame SurTrame;

    TypeDefinitionProtocole Protocole() const { return FProtocole; }
    QString NomProtocole() const;
    bool Actif() override { return FActif; }
    bool EstActif() const { return FActif; }

    // True only when the transport went from inactive to active.
    bool Activer(bool force = false);
    // True only when it went from active to inactive.
    bool Desactiver(TypeModeDeconnexionApplicatif mode, bool force = false);

    // ---- The codec
    // Every handler runs behind AdmettreMessage: this is the only way in.
    bool EnregistrerOrdre(quint32 ordreId, TypeTraitementOrdre traitement);
    bool ChercherOrdre(quint32 ordreId, TypeOrdreReseau& ordre) { return FCodec.ChercherOrdre(ordreId, ordre); }
    QString NomOrdre(quint32 ordreId) { return FCodec.NomOrdre(ordreId); }
    void EnvoyerOrdre(const TypeInfosEchange& destination, quint32 ordreId, QByteArrayView corps = {}) {
        FCodec.EnvoyerOrdre(destination, ordreId, corps);
    }
    void GarderCorpsRecus(bool garder) { FCodec.GarderCorpsRecus(garder); }

    // ---- Shared senders
    // To the order's destination, which names it in the frame head and the body alike.
    void EnvoyerOrdreReseau(const TypeCorpsEnvoyerOrdreReseau& requete);
    void RepondreOrdreReseau(const TypeInfosEchange& destination, const QString& nomClasse, QByteArrayView ordre);
    // Sends CM_DECONNEXION; a transport with sockets then closes them only
    // once the message is written out (never by waiting here).
    virtual void EnvoyerDeconnexion(const TypeInfosEchange& destination, TypeModeDeconnexionApplicatif cause,
                                    TDateTime date);
    void DemanderHost(const TypeInfosEchange& destination);
    void EnvoyerHostClient(const TypeInfosEchange& destination);
    void EnvoyerHostServeur(const TypeInfosEchange& destination);
    // The server's host record as the owner fills it, with the local machine name.
    TypeEnvoiHostServeur HostServeur(qint32 ident);

    void SignalerHostClientRecu(qint32 ident, const TypeEnvoiHostClient& host);
    bool SignalerHostServeurRecu(qint32 ident, const sockaddr_in& distant, const TypeEnvoiHostServeur& host);
    bool AutoriserAdresse(const sockaddr_in& adresse);
    void SignalerClientDeconnecte(qint32 ident, qint32 identServeur);
    // A failed black-listing event for the peer; nothing without a black-listing object.
    void SignalerEvenementSecurite(const QString& evenement, const sockaddr_in& distant, const QString& machine,
                                   const QString& raison);

    // ---- Overridable
    // The port text shown for the transport.
    virtual QString DescriptionAdresse() const = 0;
    virtual TypeInfosEchange DestinationParDefaut() const { return {0, GE_TousConnectes}; }

protected:
    // Not public: an order registered on the codec directly would skip
    // AdmettreMessage.
    TCodecTrames& Codec() { return FCodec; }
    TXiOrdreReseau& OrdresReseau() { return FCodec.OrdresReseau(); }
    // Before an admitted message is handled, with the ident it is handled under.
    virtual void AvantTraiterOrdre(const TypeContexteReception& /*contexte*/, const TypeInfosEchange& /*infos*/,
                                   quint32 /*ordreId*/) {}
    virtual bool TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) { return true; }
    virtual bool TraiterDeconnexion(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) {
        return false;
    }
    virtual bool TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) {
        return true;
    }
    // Whether a message received on the context's link may be handled under
    // the ident it names; may set the ident it is handled under. A refused
    // message is dropped.
    virtual bool AdmettreMessage(const TypeContexteReception& /*contexte*/, TypeInfosEchange& /*infos*/) {
        return true;
    }
    // A reply to an order has left for the destination.
    virtual void OrdreReseauRepondu(const TypeInfosEchange& /*destination*/) {}
    virtual bool ActiverCommunication();
    // True when the transport is now inactive.
    virtual bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode);

    // ---- IHoteCodec
    void SignalerEchangeMalforme(const TypeContexteReception& contexte, const QString& raison) override;
    void TracerEnvoi(const TypeInfosEchange& destination, quint32 ordreId) override;
    void TracerTraitement(const TypeContexteReception& contexte, const TypeMessageRecu& message) override;

    const TServicesTransport& Services() const { return FServices; }
    IFabriqueMinuteurs& Minuteurs() const { return *FServices.Minuteurs; }
    IFabriqueSockets& FabriqueSockets() const { return *FServices.Sockets; }
    // The component's address as the trace lines show it.
    quint64 IdTrace() const { return quint64(quintptr(this)); }

private:
    struct TFiltre {
        TCommunicationIp* Transport;
        TypeTraitementOrdre Traitement;
    };
    static bool Filtrer(void* filtre, const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32 ordreId,
                        QByteArrayView corps);

    bool FActif = false;
    TypeDefinitionProtocole FProtocole;
    QString FNomApplication;
    TServicesTransport FServices;
    std::deque<TFiltre> FFiltres;  // stable addresses, named by the order table
    TCodecTrames FCodec;
};

// The dotted address of a socket address.
QString TexteAdresse(const sockaddr_in& adresse);
