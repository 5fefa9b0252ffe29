/*
 * Specialises the base component for the client side. The constructor creates UDP and TCP client
 * transports, and each Brancher method lets the base wire its handlers first, then routes host
 * records, request bounds, and handshake and exclusive-mode orders to this class's virtuals. A UDP
 * presence answer can switch the component to TCP on the server that sent it. Orders from the
 * server are filtered by destination before the base runs them, and user-base fetches run a
 * synchronous command.
 */
#include "Communication/ClientServeur/Client.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Ip/TraceReseau.h"
#include "Donnees/Ordres/ComportementsCS.h"
#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Objets/Outils/RechercheReseau.h"
#include "Objets/Services/InformationApplication.h"

// SetUdp and SetTcp are called from this constructor's body, so their virtual Brancher calls reach
// the THvClient overrides and the client handlers exist as soon as each transport does.
THvClient::THvClient(const TServicesTransport& services) : THvClientServeur(services) {
    SetUdp(Possede<TCommunicationUdp>(Creer<TCommunicationUdpClient>(services)));
    SetTcp(Possede<TCommunicationTcp>(Creer<TCommunicationTcpClient>(services)));
    FLogin = FLoginEtendu = TypeLoginCrypte();
    // Runs after SetTcp, because this override reaches the TCP client without checking that it
    // exists.
    ReinitialiserPorts();
}

THvClient::~THvClient() = default;

// ---- Ports

void THvClient::ReinitialiserPorts() {
    THvClientServeur::ReinitialiserPorts();
    TcpClient().ModeConnexion = 0;
}

// ---- Wiring

void THvClient::BrancherUdp() {
    THvClientServeur::BrancherUdp();
    UdpClient().SurChangementServeursPresents = [this](TCommunicationUdpClient&) {
        // FEnDestruction is set in AvantDestruction before the transports go down, so a change of
        // present servers during teardown raises no event and calls no handler.
        if (FEnDestruction) return;
        SignalerEvenement(ECC_ChangementServeursPresents, 0, 0);
        if (SurChangementServeursPresents) SurChangementServeursPresents();
    };
    Udp()->SurRemplirHostClient = [this](TCommunicationIp&, qint32 ident, TypeEnvoiHostClient& host) {
        RemplirHostClient(ident, host);
    };
    Udp()->SurReceptionHostServeur = [this](TCommunicationIp&, qint32 ident, const sockaddr_in& distant,
                                            const TypeEnvoiHostServeur& host) {
        // The last argument tells RecevoirHostServeur that the record came by datagram, and only
        // such a record may start the automatic TCP connection.
        return RecevoirHostServeur(ident, distant, host, true);
    };
}

void THvClient::BrancherTcp() {
    THvClientServeur::BrancherTcp();
    using T = THvClient;
    TCommunicationTcpClient& tcp = TcpClient();
    tcp.SurRemplirHostClient = [this](TCommunicationIp&, qint32 ident, TypeEnvoiHostClient& host) {
        RemplirHostClient(ident, host);
    };
    tcp.SurReceptionHostServeur = [this](TCommunicationIp&, qint32 ident, const sockaddr_in& distant,
                                         const TypeEnvoiHostServeur& host) {
        return RecevoirHostServeur(ident, distant, host, false);
    };
    tcp.SurIdentConnexionRecue = [this](qint32 demandeur, qint32 attribue) { IdentAttribue(demandeur, attribue); };
    tcp.SurReponseOrdreUtil = [this](qint32 ident, quint8 code, quint32 valeur) {
        ReponseOrdreUtil(ident, code, valeur);
    };
    tcp.SurDebutRequete = [this](TCommunicationTcpClient&) { DebutRequete(); };
    tcp.SurFinRequete = [this](TCommunicationTcpClient&) { FinRequete(); };
    tcp.SurDebutRequeteLocale = [this](TCommunicationTcpClient&) { RequeteCommencee(); };
    tcp.SurFinRequeteLocale = [this](QByteArrayView octets) { RequeteTerminee(octets); };
    // Each handshake answer code is bound to a private member of this object through
    // TypeTraitementOrdre::De.
    tcp.EnregistrerOrdre(CM_RECONNEXION, TypeTraitementOrdre::De<&T::TraiterReconnexion>(this));
    tcp.EnregistrerOrdre(CM_REPONDRE_IDENTIFICATION, TypeTraitementOrdre::De<&T::TraiterReponseIdentification>(this));
    tcp.EnregistrerOrdre(CM_REPONDRE_AUTHENTIFICATION,
                         TypeTraitementOrdre::De<&T::TraiterReponseAuthentification>(this));
    tcp.EnregistrerOrdre(CM_REPONDRE_LOGIN, TypeTraitementOrdre::De<&T::TraiterReponseLogin>(this));
    // The exclusive-mode codes go through TraiterModeExclusif, which drops the reception context
    // and passes only the sender's connection ident and the body to the chosen virtual.
    tcp.EnregistrerOrdre(CM_REPONDRE_DEM_MODE_EXCLUSIF,
                         TypeTraitementOrdre::De<&T::TraiterModeExclusif<&T::ReponseDemandeModeExclusif>>(this));
    tcp.EnregistrerOrdre(CM_REPONDRE_LIB_MODE_EXCLUSIF,
                         TypeTraitementOrdre::De<&T::TraiterModeExclusif<&T::ReponseLiberationModeExclusif>>(this));
    tcp.EnregistrerOrdre(CM_MODE_EXCLUSIF_MODIFIE,
                         TypeTraitementOrdre::De<&T::TraiterModeExclusif<&T::ModeExclusifModifie>>(this));
    tcp.EnregistrerOrdre(CM_VERROU_MODE_EXCLUSIF_MODIFIE,
                         TypeTraitementOrdre::De<&T::TraiterModeExclusif<&T::VerrouModeExclusifModifie>>(this));
}

void THvClient::AvantDestruction() {
    // Set before the base deactivates the transports, since that deactivation can still fire the
    // UDP handler that reads this flag.
    FEnDestruction = true;
    THvClientServeur::AvantDestruction();
}

// ---- Events

void THvClient::SignalerEvenement(TypeEvenementCommunicationClient evenement, qint32 identLocal,
                                  qint32 identConnexion) {
    if (Evenements)
        Evenements->Event<TEvenementCommunicationClient>().Invoquer(static_cast<ICommuniquantReseau*>(this), evenement,
                                                                    identLocal, identConnexion);
}

void THvClient::CommunicationPrete(qint32 ident, qint32 demandeur) {
    SignalerEvenement(ECC_CommunicationPrete, ident, demandeur);
    THvClientServeur::CommunicationPrete(ident, demandeur);
}

void THvClient::DeconnexionServeur(qint32 ident, qint32 identServeur) {
    // The arguments are swapped: the server ident goes as the local ident, and the transport's
    // ident goes as the connection ident.
    SignalerEvenement(ECC_DeconnexionTCP, identServeur, ident);
    THvClientServeur::DeconnexionServeur(ident, identServeur);
}

Ref<IProgression> THvClient::CreerIndicateurAttente() {
    Ref<IProgression> progression;
    if (OnRequeteProgressionAttenteReponse) OnRequeteProgressionAttenteReponse(*this, progression);
    return progression;
}

void THvClient::DebutRequete() {
    if (TraiterDebutRequete) TraiterDebutRequete();
}

void THvClient::FinRequete() {
    if (TraiterFinRequete) TraiterFinRequete();
}

// Every exclusive-mode answer or announcement is accepted without reading its body.
bool THvClient::ReponseDemandeModeExclusif(qint32, QByteArrayView) { return true; }
bool THvClient::ReponseLiberationModeExclusif(qint32, QByteArrayView) { return true; }
bool THvClient::ModeExclusifModifie(qint32, QByteArrayView) { return true; }
bool THvClient::VerrouModeExclusifModifie(qint32, QByteArrayView) { return true; }

void THvClient::TcpDesactive() {
    // After a lost link, VersionServeur reads as an empty version until the next check.
    FVersionServeur = TypeVersion();
    THvClientServeur::TcpDesactive();
}

// ---- Servers

void THvClient::ConnecterA(const QString& adresse, const QString& port) {
    // This call is not forced, so a refusing UDP handler leaves UDP up, yet TCP activation is
    // still attempted on the new address.
    Desactiver(MDA_Silencieux, kTransportUdp, false);
    Tcp()->AdresseServeur = adresse;
    Tcp()->PortServeur = port;
    Activer(kTransportTcp);
}

bool THvClient::RecevoirHostServeur(qint32 ident, const sockaddr_in& distant, const TypeEnvoiHostServeur& host,
                                    bool parUdp) {
    if (ConnexionTcpAutomatique && parUdp) {
        // The automatic connection happens only for a datagram record whose ident names a server
        // known to the UDP client, at the very IPv4 address the record came from.
        quint32 numero = 0;
        TypeServeurIP serveur;
        // Only a server that answered our presence requests.
        if (UdpClient().LireServeur(ident, numero, serveur) &&
            serveur.Adresse.EnSockAddrIn().sin_addr.s_addr == distant.sin_addr.s_addr) {
            // TCP then targets the record's port and the sender's address, and UDP is asked to
            // stop; false is returned without consulting SurReceptionHostServeur.
            Tcp()->PortServeur = QString::number(host.PortTCP);
            Tcp()->AdresseServeur = TexteAdresse(distant);
            Tcp()->Activer(false);
            Udp()->Desactiver(MDA_Aucun, false);
            return false;
        }
    }
    // Otherwise the handler decides, given the transport the record came on; with no handler, the
    // record is accepted.
    TCommunicationIp& transport = parUdp ? static_cast<TCommunicationIp&>(*Udp()) : *Tcp();
    return !SurReceptionHostServeur || SurReceptionHostServeur(transport, ident, host);
}

void THvClient::RemplirHostClient(qint32 ident, TypeEnvoiHostClient& host) {
    // Genre and host name are filled first, so RemplirHost sees them and may overwrite them.
    host.Genre = GenreApplication();
    host.Host = TypeChaineCourte31Ansi(NomMachineLocale());
    if (RemplirHost) RemplirHost(*Tcp(), ident, host);
}

bool THvClient::VerifierVersionServeur(const TypeVersion& version) {
    // The version is stored before any check, so VersionServeur holds even a refused version.
    FVersionServeur = version;
    if (OnVerifierVersionServeur) return OnVerifierVersionServeur(version);
    const Ref<IInformationApplication> information = GetInformationApplication();
    if (!information) return false;
    const TypeVersion propre = information->GetVersion();
    if (propre.Numeros.size() < 3 || version.Numeros.size() < 3) return false;
    return propre.Numeros.left(3) == version.Numeros.left(3);
}

// ---- Orders

void THvClient::RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                              const TypeCorpsEnvoyerOrdreReseau& requete) {
    // A datagram is taken only when it names this connection alone.
    const TypeInfosEchange& infos = requete.Destination;
    // TCP orders, and datagrams of unique scope, pass on only when DesigneConnexion finds this
    // client's own connection ident in the destination; datagrams of any other scope are dropped.
    if ((transport == TypeTransport::Tcp || PorteeEchange(infos.Genre) == TypePorteeEchange::Unique) &&
        DesigneConnexion(infos, GetIdentConnexion()))
        THvClientServeur::RecevoirOrdre(transport, source, requete);
}

bool THvClient::ChargerBase(bool partielle) {
    try {
        const Possede<TCommandeRecupererBaseUtilisateurs> commande = TCommandeRecupererBaseUtilisateurs::Nouvelle(partielle);
        // A non-null result carries the command's failure: its message goes to the network trace
        // and the load counts as failed.
        const Ref<IResultat> resultat = commande->Executer(TComportementSynchrone::Instance(), 2);
        if (resultat) {
            TracerReseau(QStringLiteral("THvClient(%x).ChargerBase : %s"),
                         {quint64(quintptr(this)), resultat->GetMessage()}, 1);
            return false;
        }
        // When executing did not load the base, ChargerBase is tried once; the answer is whether
        // the base is loaded afterwards.
        if (!commande->BaseChargee()) commande->ChargerBase();
        return commande->BaseChargee();
    } catch (const Exception& e) {
        TracerReseau(QStringLiteral("THvClient(%x).ChargerBase : %s"), {quint64(quintptr(this)), e.Message()}, 1);
        return false;
    }
}

bool THvClient::ChargerBaseUtilisateursComplete() { return ChargerBase(false); }

bool THvClient::ChargerBaseUtilisateursInitiale() {
    // The first fetch starts from fresh bases: nothing of a former server's
    // base survives it.
    if (const Ref<IGestionNetBaseUtilisateurs> service = GetGestionNetBaseUtilisateurs()) {
        service->LibererBases();
        service->CreerBases();
    }
    return ChargerBase(true);
}

// ---- Messages

void THvClient::EnvoyerMessage(qint32 destinataire, quint8 genre, quint32 prmCard1, const QString& texte) {
    // CreerMessage stamps the current local time; the message goes to the TCP client's
    // DestinationUnique(0).
    EnvoyerMessageTcp(TcpClient().DestinationUnique(0), CreerMessage(texte, destinataire, genre, prmCard1));
}

void THvClient::EnvoyerMessageAUtilisateur(const TypeLoginCrypte& login, const QString& texte) {
    // Only the recipient login is set; destinataire, genre and prmCard1 keep CreerMessage's
    // defaults.
    TypeMessageStr message = CreerMessage(texte);
    message.UtilisateurDest = login;
    EnvoyerMessageTcp(TcpClient().DestinationUnique(0), message);
}
