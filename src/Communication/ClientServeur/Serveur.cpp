/*
 * Server side of the client-server link. The constructor declares the scored events of one black
 * list, then creates the UDP and TCP server transports, which share it. BrancherUdp and
 * BrancherTcp turn transport callbacks into calls to this class and to the owner's optional Sur
 * handlers, and register the login and exclusive-mode orders. Client state lives in the TCP
 * transport's table of connected clients; each change reads a row by connection ident, edits the
 * copy and writes it back. Requests are bracketed by start and end signals, and server events go
 * to FPublisher.
 */
#include "Communication/ClientServeur/Serveur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/ComportementsCS.h"
#include "Donnees/Invocation/RequeteReseau.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/JournauxEvenements.h"

namespace {
// The kind of the single-client party that tells an intermediary.
constexpr qint32 kGenreInterlocuteurParent = 16;
}  // namespace

// The black list runs on the timers' clock.
THvServeur::THvServeur(const TServicesTransport& services)
    : THvClientServeur(services),
      FBlackListage(services.Minuteurs->Horloge()),
      FPublisher(Creer<TPublisherServeur>()) {
    SetGenreApplication(GP_Serveur);
    SetChampPort(&TCommunicationIp::PortLocal);
    // Events are declared before the transports exist. ScorerClient records results under these
    // same names, so a renamed event must change in both places.
    FBlackListage.DeclarerEvenement(QStringLiteral("Connexion"), false, true, 25, 0);
    FBlackListage.DeclarerEvenement(QStringLiteral("IdentificationMachine"), false, true, 25, 0);
    FBlackListage.DeclarerEvenement(QStringLiteral("Identification"), false, true, 100, 0);
    FBlackListage.DeclarerEvenement(QStringLiteral("Authentification"), false, true, 330, 25);
    FBlackListage.DeclarerEvenement(QStringLiteral("EchangeDonnées"), false, true, 500, 0);
    SetUdp(Possede<TCommunicationUdp>(Creer<TCommunicationUdpServeur>(services)));
    SetTcp(Possede<TCommunicationTcp>(Creer<TCommunicationTcpServeur>(services)));
    // Both transports point at the same FBlackListage, so UDP and TCP results add up for an
    // address.
    Udp()->BlackListage = &FBlackListage;
    Tcp()->BlackListage = &FBlackListage;
    // This runs last, once both transports exist.
    ReinitialiserPorts();
}

THvServeur::~THvServeur() = default;

bool THvServeur::ChercherInterface(const TGUID& iid, void** obj) {
    // The server's own interfaces are tried before the base class's.
    return ChercherParmi<IServeur, IServeurChargementBase>(this, iid, obj) || THvClientServeur::ChercherInterface(iid, obj);
}

// ---- Wiring

void THvServeur::BrancherUdp() {
    THvClientServeur::BrancherUdp();
    // UDP and TCP fill the server host through the same RemplirHostServeur.
    Udp()->SurRemplirHostServeur = [this](TCommunicationIp&, qint32 ident, TypeEnvoiHostServeur& host) {
        RemplirHostServeur(ident, host);
    };
    UdpServeur().SurChangementClientsPresents = [this](TCommunicationUdpServeur&) {
        // With no owner handler, the change is not passed on.
        if (SurChangementClientsPresents) SurChangementClientsPresents();
    };
}

void THvServeur::BrancherTcp() {
    THvClientServeur::BrancherTcp();
    using T = THvServeur;
    TCommunicationTcpServeur& tcp = TcpServeur();
    tcp.SurRemplirHostServeur = [this](TCommunicationIp&, qint32 ident, TypeEnvoiHostServeur& host) {
        RemplirHostServeur(ident, host);
    };
    tcp.SurReceptionHostClient = [this](TCommunicationIp&, qint32 ident, const TypeEnvoiHostClient& host) {
        RecevoirHostClient(ident, host);
    };
    tcp.SurChangementClientsConnectes = [this](quint32 profil, TypeGenreChangementClientsConnectes changement,
                                               qint32 ident) { ChangementClientsConnectes(profil, changement, ident); };
    // The owner decides which orders are treated, and when: a relay and its
    // outside clients fetch the user base before they log in.
    tcp.SurTraitementOrdreReseauAutorise = [this](qint32 ident, const QString& nom, qint32 autorisations,
                                                  qint32 interlocuteur) {
        // With no owner handler, every order is allowed.
        return !SurTraitementOrdreReseauAutorise ||
               SurTraitementOrdreReseauAutorise(ident, nom, autorisations, interlocuteur);
    };
    // Large orders and replies are offered with their first bytes: what is
    // not executed here ends without being inflated whole.
    tcp.SurOrdreReseauEnFlux = [this](const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau& requete,
                                      std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                      std::function<void(const QString&)> echec) {
        RecevoirOrdreVolumineux(requete, transcodeur, std::move(echec));
    };
    // A reply nothing here waits for is dropped as RecevoirReponse drops it, unread.
    tcp.SurReponseVolumineuse = [this](const TypeInfosEchange& infos, const QString& nomClasse) {
        // True lets an awaited reply be read. Any other reply is signalled under its upper-cased
        // class name and refused.
        if (ReponseAttendueDe(TypeTransport::Tcp, infos.IdentConnexion)) return true;
        SignalerReponseInattendue(TypeTransport::Tcp, infos, MajusculesAscii(nomClasse));
        return false;
    };
    // These six order codes go to this class's handlers; login, cancellation and exclusive mode
    // are handled here.
    tcp.EnregistrerOrdre(CM_DEMANDER_IDENTIFICATION, TypeTraitementOrdre::De<&T::TraiterDemandeIdentification>(this));
    tcp.EnregistrerOrdre(CM_DEMANDER_AUTHENTIFICATION,
                         TypeTraitementOrdre::De<&T::TraiterDemandeAuthentification>(this));
    tcp.EnregistrerOrdre(CM_DEMANDER_LOGIN, TypeTraitementOrdre::De<&T::TraiterDemandeLogin>(this));
    tcp.EnregistrerOrdre(CM_ANNULER_LOGIN, TypeTraitementOrdre::De<&T::TraiterAnnulationLogin>(this));
    tcp.EnregistrerOrdre(CM_DEMANDER_MODE_EXCLUSIF, TypeTraitementOrdre::De<&T::TraiterDemandeModeExclusif>(this));
    tcp.EnregistrerOrdre(CM_QUITTER_MODE_EXCLUSIF, TypeTraitementOrdre::De<&T::TraiterQuitterModeExclusif>(this));
}


void THvServeur::CommunicationPrete(qint32 ident, qint32 demandeur) {
    // Standing alone, a new connection gets its ident now, and a child
    // connection's goes to its intermediary with the requester's own number
    // for it; a relay's half waits for its link to the data server.
    if (!Apparie) TcpServeur().EnvoyerIdentConnexion(ident, demandeur, ident);
    THvClientServeur::CommunicationPrete(ident, demandeur);
}

// The owner's hook runs after the port is set, and the application name is cleared after the hook,
// so the hook cannot set it. The profile ident written last also overrides the hook.
void THvServeur::RemplirHostServeur(qint32 ident, TypeEnvoiHostServeur& host) {
    host.PortTCP = TcpServeur().PortEcoute();
    if (RemplirHost) RemplirHost(*Tcp(), ident, host);
    // A server never tells its application's name.
    TypeNetVersion version = host.VersionBase.Valeur();
    version.NomApplication = TypeChaineCourte255Ansi();
    host.VersionBase.Definir(version);
    host.IdentProfilServeur = FIdentProfilServeur;
}

// ---- Events

void THvServeur::ScorerClient(const TypeClientIP& client, const QString& evenement, bool echec,
                              const QString& raison) {
    // Results go under the top-level connection's address; a connection with no ancestor is not
    // scored. A child's result also carries the child's own address.
    const quint32 racine = TcpServeur().TrouverAncetre(client.IdentConnexion);
    if (racine == 0) return;
    const TypeClientIP connexion = TcpServeur().ClientsConnectes().Donnees(racine);
    const QString adresse = TexteAdresse(connexion.Adresse.EnSockAddrIn());
    if (connexion.IdentConnexion == client.IdentConnexion)
        FBlackListage.EnregistrerResultatEvenement(evenement, adresse, connexion.Host, echec, raison);
    else
        FBlackListage.EnregistrerResultatEnfant(evenement, adresse, TexteAdresse(client.Adresse.EnSockAddrIn()), echec,
                                                raison);
}

void THvServeur::NotifierEvenementServeur(TypeEvenementServeur evenement, void* argument) {
    // Before a publisher exists, events are dropped.
    if (FPublisher) FPublisher->NotifierEvenementServeur(evenement, argument);
}

void THvServeur::ChangementClientsConnectes(quint32 identProfilServeur, TypeGenreChangementClientsConnectes changement,
                                            qint32 ident) {
    // Removing one connection forgets its identification, and finalisation forgets them all,
    // before the owner hears of it.
    if (changement == GCCC_Suppression) FIdentifications.erase(ident);
    if (changement == GCCC_Finalisation) FIdentifications.clear();
    if (SurChangementClientsConnectes) SurChangementClientsConnectes(identProfilServeur, changement, ident);
}

void THvServeur::TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime date) {
    quint32 numero = 0;
    TypeClientIP client;
    if (TcpServeur().LireClient(ident, numero, client)) {
        // A top-level row goes when its socket closes; a child's has none:
        // it goes now, so that an intermediary's cap counts live children.
        if (client.EstRacine())
            TcpServeur().DeconnecterClient(numero, MDA_Aucun, TDateTime());
        else
            TcpServeur().ClientNumeroDeconnecte(numero, true);
    }
    // The row is handled before the base class sees the disconnection.
    THvClientServeur::TraiterDeconnexionApplicatif(ident, cause, date);
}

void THvServeur::RecevoirHostClient(qint32 ident, const TypeEnvoiHostClient& host) {
    if (SurReceptionHostClient) SurReceptionHostClient(*Tcp(), ident, host);
}

void THvServeur::AvantExecution(TOrdreReseau& ordre) {
    // Only TRequeteReseau orders are bracketed; the signal to the owner comes before the hook.
    if (!dynamic_cast<TRequeteReseau*>(&ordre)) return;
    SignalerDebutRequete();
    ApresDebutRequete();
}

void THvServeur::ApresExecution(TOrdreReseau& ordre) {
    if (!dynamic_cast<TRequeteReseau*>(&ordre)) return;
    SignalerFinRequete();
    ApresFinRequete();
}

void THvServeur::SignalerDebutRequete() {
    if (SurDebutRequete) SurDebutRequete();
}

void THvServeur::SignalerFinRequete() {
    if (SurFinRequete) SurFinRequete();
}

void THvServeur::GestionExceptionArretServeur(const Exception& e, const QString& operation) {
    // Only exceptions that call for a server stop act here. Both transports are shut down and the
    // stop is logged as an error.
    if (!dynamic_cast<const IArretServeurNecessaire*>(&e)) return;
    THvClientServeur::Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
    if (const Ref<IJournauxEvenements> journaux = GetJournauxEvenements())
        journaux->AjouterEvenement(QStringLiteral("Base"), I_JournalEvenements_RS_PrioriteErreur.Texte(),
                                   QStringLiteral("GestionExceptionArretServeur"), operation, 1);
}

// ---- Activation and ports

void THvServeur::Activer() {
    // For example, if UDP is allowed but fails to start, TCP is not tried. If TCP is allowed but
    // fails, UDP is shut down again. If TCP is not allowed, UDP stays up. On an exception, both
    // transports are shut down and it is rethrown.
    DebutActivation();
    try {
        if ((!FUdpAutorise || Udp()->EstActif() || Udp()->Activer(false)) && FTcpAutorise && !Tcp()->EstActif() &&
            !Tcp()->Activer(false))
            Udp()->Desactiver(MDA_Aucun, false);
    } catch (...) {
        Udp()->Desactiver(MDA_Aucun, false);
        Tcp()->Desactiver(MDA_Aucun, false);
        throw;
    }
}

// ---- Clients

TXiClientPresent& THvServeur::GetClientsPresents() { return UdpServeur().ClientsPresents(); }

QString THvServeur::GetPortUdpEnService() {
    // An inactive transport or a zero port gives an empty string.
    const quint16 port = UdpActif() ? UdpServeur().PortLie() : 0;
    return port ? QString::number(port) : QString();
}

QString THvServeur::GetPortTcpEnService() {
    const quint16 port = TcpActif() ? TcpServeur().PortEcoute() : 0;
    return port ? QString::number(port) : QString();
}

void THvServeur::LibererVerrouModeExclusif(qint32 ident) {
    TcpServeur().ModifierVerrouModeExclusif(false, GP_Client, ident);
}

void THvServeur::ModifierClientConnecte(qint32 ident, quint32 identProfilServeur) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(ident, numero, client)) return;
    client.IdentProfilServeur = identProfilServeur;
    TcpServeur().EcrireClient(numero, client, false);
}

bool THvServeur::LireClientConnecte(qint32 ident, TypeClientIP& client) {
    quint32 numero = 0;
    return TcpServeur().LireClient(ident, numero, client);
}

// True only for a row that exists and is connected.
bool THvServeur::Logue(qint32 ident) {
    TXiClientConnecte& clients = TcpServeur().ClientsConnectes();
    const quint32 numero = clients.NumeroDepuisIdent(ident);
    return numero != 0 && clients.Donnees(numero).EstConnecte();
}

bool THvServeur::UtilisateurConnecte(quint32 identUtilisateur) {
    TXiClientConnecte& clients = TcpServeur().ClientsConnectes();
    for (quint32 numero : clients.ListeNumeros()) {
        const TypeClientIP& client = clients.Donnees(numero);
        // Only rows whose GenreUtilisateur is 0 count.
        if (client.GenreUtilisateur == 0 && client.IdentUtilisateur == identUtilisateur && client.EstConnecte())
            return true;
    }
    return false;
}

void THvServeur::SignalerChargementBase(qint32 ident, TypeGenreBaseDemandee genre, const QString& texte) {
    TcpServeur().ChangerBaseDemandee(ident, genre, texte);
    // The base is always recorded on the row. Only GBD_Nul and GBD_BasePubliee go further, and
    // only for a child connection, whose intermediary is told asynchronously through its parent
    // connection.
    if (genre != GBD_Nul && genre != GBD_BasePubliee) return;
    TypeClientIP client;
    if (!LireClientConnecte(ident, client) || client.EstRacine()) return;
    const Possede<TCommandeModificationChargementBase> commande(Creer<TCommandeModificationChargementBase>(
        CreerInterlocuteurClientUnique(kGenreInterlocuteurParent, Ref<ICommuniquantReseau>(this), TypeTransport::Tcp,
                                       client.IdentConnexionParent),
        client.IdentConnexion, genre));
    commande->Executer(TComportementAsynchrone::Instance(), 0);
}

void THvServeur::ValiderModeExclusif(bool valeur) {
    // False never clears the flag.
    if (valeur) TcpServeur().ValidationModeExclusif = true;
}

// ---- Exclusive mode: for logged-in clients only

bool THvServeur::TraiterDemandeModeExclusif(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                            QByteArrayView corps) {
    return DemanderModeExclusif(infos.IdentConnexion, TypeCorpsValeurModeExclusif::Lire(corps).Valeur);
}

bool THvServeur::TraiterQuitterModeExclusif(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                            QByteArrayView corps) {
    const TypeCorpsQuitterModeExclusif quitter = TypeCorpsQuitterModeExclusif::Lire(corps);
    return QuitterModeExclusif(infos.IdentConnexion, quitter.Valeur, quitter.SecondeValeur);
}

bool THvServeur::DemanderModeExclusif(qint32 ident, quint8 valeur) {
    // A reply is always sent. The mode is granted only to a logged-in connection whose change
    // succeeds.
    const bool accorde = Logue(ident) && TcpServeur().ModifierModeExclusif(valeur != 0, GP_Client, ident);
    TcpServeur().EnvoyerReponseDemandeModeExclusif(TcpServeur().DestinationUnique(ident), accorde ? 1 : 0);
    return true;
}

bool THvServeur::QuitterModeExclusif(qint32 ident, quint8 valeur, quint8) {
    // The second value is read but not used.
    const bool libere = Logue(ident) && TcpServeur().ModifierModeExclusif(valeur != 0, GP_Client, ident);
    TcpServeur().EnvoyerReponseLiberationModeExclusif(TcpServeur().DestinationUnique(ident), libere ? 1 : 0);
    return true;
}

// ---- Messages

bool THvServeur::ReceptionMessageDe(const TypeMessageStr& recu, qint32 source) {
    // Passed on to the users it names, from a logged-in client only.
    TypeClientIP emetteur;
    // Only broadcast messages from a connected, logged-in sender are passed on; all others are
    // dropped, still returning true.
    if (recu.Destinataire != 0 || !LireClientConnecte(source, emetteur) || !emetteur.EstConnecte()) return true;
    // Signed by the connection and its own user, never by whom the peer names.
    TypeMessageStr message = recu;
    message.Emetteur = source;
    message.UtilisateurEmet = emetteur.Login;
    TXiClientConnecte& clients = TcpServeur().ClientsConnectes();
    for (quint32 numero : clients.ListeNumeros()) {
        const TypeClientIP& client = clients.Donnees(numero);
        // The sender's child connections are skipped, but the sender itself is not.
        if (client.IdentConnexionParent == source && client.IdentConnexion != source) continue;
        // Decoded logins are compared, so every connection of the named user gets a copy, the
        // sender included when its login matches.
        if (LoginCrypteEnChaine(client.Login) == LoginCrypteEnChaine(message.UtilisateurDest))
            EnvoyerMessageTcp(TcpServeur().DestinationUnique(client.IdentConnexion), message);
    }
    return true;
}

void THvServeur::EnvoyerMessage(qint32 destinataire, quint8 genre, quint32 prmCard1, const QString& texte) {
    EnvoyerMessageTcp(TcpServeur().DestinationUnique(destinataire), CreerMessage(texte, destinataire, genre, prmCard1));
}

void THvServeur::EnvoyerMessageAUtilisateur(const TypeLoginCrypte& login, const QString& texte) {
    TypeMessageStr message = CreerMessage(texte);
    message.UtilisateurDest = login;
    TXiClientConnecte& clients = TcpServeur().ClientsConnectes();
    const QString cible = LoginCrypteEnChaine(login);
    // Each matching connection gets its own copy, with Destinataire set to its ident.
    for (quint32 numero : clients.ListeNumeros()) {
        const TypeClientIP& client = clients.Donnees(numero);
        if (LoginCrypteEnChaine(client.Login) != cible) continue;
        message.Destinataire = client.IdentConnexion;
        EnvoyerMessageTcp(TcpServeur().DestinationUnique(client.IdentConnexion), message);
    }
}
