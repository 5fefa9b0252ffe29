/*
 * The server side of TCP: it listens, admits each incoming link through a chain of gates (address
 * authorization, per-address caps before login, descriptor room, black-listing), and keeps two
 * tables in step, the client records in FClients and the link objects in FConnexions, both keyed
 * by connection ident. A frame's destination is resolved to the root record it descends from, so a
 * child's frames travel on its intermediary's link. A link ends in two steps: DeconnecterClient or
 * CouperConnexion closes or abandons the socket, then DeconnexionSocket removes the record with
 * its children, and LibererConnexion destroys the link later from the event loop. FAvantLogin,
 * FAvantLoginParAdresse and FLiensParAdresse count only accepted links; EcrireClient, SuivreLogin
 * and LibererConnexion keep them current. ActiverCommunication needs BlackListage set, and
 * ReinitialiserClients empties the table before listening starts.
 */
#include "Communication/Tcp/CommunicationTcpServeur.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Adresses/ExceptionsReseau.h"
#include "Communication/Adresses/Ports.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Traces/TraceSimple.h"

#include <algorithm>
#include <utility>

namespace {

// Converts a socket address to the address type the record table stores and searches on.
TypeAdresseSocket Adresse(const sockaddr_in& adresse) { return TypeAdresseSocket::Depuis(adresse); }

}  // namespace

// Writes nothing when no event journal service can be obtained.
void TCommunicationTcpServeur::Journaliser(const QString& categorie, const QString& priorite,
                                           const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux)) journaux->AjouterEvenement(categorie, priorite, information, detail, 1);
}

void TCommunicationTcpServeur::JournaliserParSource(const sockaddr_in& source, const QString& genre,
                                                    const QString& categorie, const QString& information,
                                                    const QString& detail) {
    // sin_addr is in network order; qFromBigEndian turns it into the host-order number that
    // FJournalParSource uses to group lines by source. The priority is always the error one.
    FJournalParSource.Journaliser(qFromBigEndian(quint32(source.sin_addr.s_addr)), genre, categorie,
                                  I_JournalEvenements_RS_PrioriteErreur.Texte(), information, detail);
}

// Returns a zeroed address when the link has no record, for example when it was already removed;
// its lines are then grouped under address 0.
sockaddr_in TCommunicationTcpServeur::SourceDe(const TConnexionTcp& connexion) {
    const quint32 numero = FClients->NumeroDepuisIdent(connexion.Cle);
    return numero == 0 ? sockaddr_in{} : FClients->Donnees(numero).Adresse.EnSockAddrIn();
}

TCommunicationTcpServeur::TCommunicationTcpServeur(const TServicesTransport& services)
    : TCommunicationTcp(services), FClients(Creer<TXiClientConnecte>()), FJournalParSource(Minuteurs().Horloge()) {
    // Server defaults: a read threshold, a cap on orders in flight, a memory budget and a cap on
    // unsent bytes, all taken from the class constants.
    GenreApplication = GP_Serveur;
    SeuilLecture = kOctetsNonEnvoyesLecture;
    OrdresEnVolMax = kOrdresEnVolMax;
    ActiverBudget(TBudgetMemoire::kBorneParDefaut);
    OctetsNonEnvoyesMax = kOctetsNonEnvoyesMaxServeur;
    // The same tick tells the counts of journal lines left out, once their
    // minute has passed, of sources that have fallen silent.
    FTimerContact = Minuteurs().CreerMinuteur([this] {
        ContacterClients();
        FJournalParSource.Echeances();
        if (BlackListage) BlackListage->EcheancesJournal();
    });
    // Destroys the links that LibererConnexion set aside. It is started with a delay of 0, so the
    // destruction runs from the event loop after the current socket event has returned.
    FLiberation = Minuteurs().CreerMinuteur([this] { FConnexionsALiberer.clear(); }, true);
    using T = TCommunicationTcpServeur;
    // Both handlers are registered on this object; other orders are left to the base class's
    // table.
    EnregistrerOrdre(CM_DEMANDER_IDENT_CONNEXION, TypeTraitementOrdre::De<&T::TraiterDemandeIdentConnexion>(this));
    EnregistrerOrdre(CM_ENVOYER_TRAITEMENT_LONG, TypeTraitementOrdre::De<&T::TraiterDemandeTraitementLong>(this));
}

TCommunicationTcpServeur::~TCommunicationTcpServeur() {
    // A server that was never activated, or was already deactivated, is left alone.
    if (EstActif()) DesactiverCommunication(MDA_Aucun);
}

// ---- Activation

bool TCommunicationTcpServeur::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x).ActiverCommunication (port serveur = \"%s\", adresse "
                                "serveur = \"%s\") --->"),
                 {IdTrace(), PortLocal, AdresseLocale}, 1);
    // Stays false when there is no black-listing object, and then nothing listens: every later
    // admission step calls BlackListage without checking it.
    bool actif = false;
    if (!BlackListage) {
        TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x) : pas d'objet de blacklistage"), {IdTrace()}, 1);
    } else {
        SocketsCrees = true;
        FEcoute = FabriqueSockets().CreerServeurTcp();
        FEcoute->DefinirSurConnexion([this](std::unique_ptr<ISocketTcp> socket) { Accepter(std::move(socket)); });
        // The connection it accepts then comes to Enregistrer, room made.
        FEcoute->DefinirSurSaturation([this] { return FPlaceFaite = FaireDeLaPlace(); });
        // Starts from an empty table, so no connection accepted from here on lands among stale
        // records.
        ReinitialiserClients();
        FTimerContact->Demarrer(kDelaiContact);
        // On any failure (a bad port, Ecouter refusing, or the base activation throwing), the
        // contact timer, the listener and the records are undone before the exception goes on to
        // the caller.
        try {
            const quint16 port = ConvertirPortOuLever(PortLocal, QStringLiteral("tcp"));
            // Every local address unless the owner names one.
            const std::optional<TIPAddress> locale = TIPAddress::Parse(AdresseLocale);
            // When AdresseLocale does not parse, the value is 0, which binds every local
            // interface.
            const quint32 adresse = locale ? locale->ValeurOrdonnee() : 0;
            if (!FEcoute->Ecouter(AdresseSocket(adresse, port))) throw EActivationImpossible(PortLocal);
            actif = TCommunicationTcp::ActiverCommunication();
        } catch (...) {
            FTimerContact->Arreter();
            FEcoute.reset();
            DeconnecterTous();
            SocketsCrees = false;
            throw;
        }
    }
    // Also reached when the base class declines to activate without throwing.
    if (!actif) DeconnecterTous();
    TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationTcpServeur::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x).DesactiverCommunication () --->"), {IdTrace()}, 1);
    // The base is deactivated first, then the contact timer stops, the links close and the
    // listener goes. It always reports success.
    TCommunicationTcp::DesactiverCommunication(mode);
    SocketsCrees = false;
    FTimerContact->Arreter();
    DeconnecterTous();
    if (FEcoute) FEcoute->Fermer();
    FEcoute.reset();
    TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return true;
}

// ---- Accepting

void TCommunicationTcpServeur::Accepter(std::unique_ptr<ISocketTcp> socket) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ConnexionSocket () --->"), {}, 2);
    IndenterTraceReseau();
    // rappel is false: an accepted connection, which is subject to the per-address caps and the
    // login deadline.
    Enregistrer(std::move(socket), false);
    DesindenterTraceReseau();
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ConnexionSocket () <---"), {}, 2);
}

// The gates run in a fixed order: address authorization, links before login for the address, links
// for the address, descriptor room, record creation, link creation, black-listing. It returns the
// new ident, or 0 on any refusal. A refused socket is abandoned and handed to LibererPlusTard
// rather than destroyed on the spot.
qint32 TCommunicationTcpServeur::Enregistrer(std::unique_ptr<ISocketTcp> socket, bool rappel) {
    const QString raisonConnexion = rappel ? QStringLiteral("Connexion") : QStringLiteral("Connexion Client");
    EffacerCodeErreur();
    // Consumes the flag set by the saturation callback: room made there counts for this connection
    // only, so the descriptor check below does not evict a second link for it.
    const bool placeFaite = std::exchange(FPlaceFaite, false);
    const sockaddr_in adresse = socket->AdresseDistante();
    if (!AutoriserAdresse(adresse)) {
        socket->Abandonner();
        LibererPlusTard(std::move(socket));
        return 0;
    }
    // The host-order address is the key of the per-address tables.
    const quint32 adresseHote = qFromBigEndian(quint32(adresse.sin_addr.s_addr));
    // Called-back links (rappel) skip both per-address caps and are never entered in FAvantLogin.
    if (!rappel && TropAvantLogin(adresseHote)) {
        const TIPAddress ip(qint32(adresse.sin_addr.s_addr));
        TracerReseau(QStringLiteral("Connexion tcp refusée : %d connexions sans login depuis %d.%d.%d.%d"),
                     {qint32(AvantLoginParAdresseMax), ip.Octet(1), ip.Octet(2), ip.Octet(3), ip.Octet(4)}, 2);
        socket->Abandonner();
        LibererPlusTard(std::move(socket));
        return 0;
    }
    if (!rappel && TropDeLiens(adresseHote)) {
        const TIPAddress ip(qint32(adresse.sin_addr.s_addr));
        TracerReseau(QStringLiteral("Connexion tcp refusée : %d connexions depuis %d.%d.%d.%d"),
                     {qint32(FLiensParAdresse[adresseHote]), ip.Octet(1), ip.Octet(2), ip.Octet(3), ip.Octet(4)}, 2);
        socket->Abandonner();
        LibererPlusTard(std::move(socket));
        return 0;
    }
    // Near the descriptor limit: the oldest link still not logged in goes.
    if (const qint64 limite = FEcoute ? FEcoute->DescripteursMax() : 0;
        !rappel && !placeFaite && limite > 0 && qint64(FConnexions.size()) >= limite - limite / 8)
        FaireDeLaPlace();
    const QString texteAdresse = TexteAdresse(adresse);
    // FProchainIdent only moves forward once the link is registered, so a refusal before that
    // point leaves the ident for the next connection.
    const qint32 ident = FProchainIdent;
    TypeClientIP client = NouveauClientIP(ident, ident, Adresse(adresse), DateHeureLocale(Minuteurs().Horloge().Maintenant()));
    // A raw pointer into the socket that the link object takes ownership of below.
    client.SocketClient = socket.get();
    client.ConnexionPrete = true;
    const quint32 numero = FClients->Creer(client);
    // Creer returns 0 when the record cannot be made; the event is recorded with a "(?)" suffix
    // and the socket dropped.
    if (numero == 0) {
        BlackListage->EnregistrerResultatEvenement(QStringLiteral("Connexion"), texteAdresse, QString(), true,
                                                   raisonConnexion + QStringLiteral(" (?)"));
        socket->Abandonner();
        LibererPlusTard(std::move(socket));
        return 0;
    }
    auto connexion = std::make_unique<TConnexionServeur>();
    connexion->Cle = ident;
    connexion->Socket = std::move(socket);
    // AccepterPair restarts this timer on every frame accepted, so VerifierInactivite fires only
    // after kDelaiInactivite without traffic.
    connexion->TimerInactivite = RoueLiens().CreerMinuteur([this, ident] { VerifierInactivite(ident); });
    connexion->TimerInactivite->Demarrer(kDelaiInactivite);
    // Setting AdresseAcceptee marks an accepted link; LibererConnexion and SuivreLogin act only on
    // links marked this way, which keeps the per-address counts balanced.
    if (!rappel) {
        connexion->AdresseAcceptee = adresseHote;
        connexion->DelaiLogin = RoueLiens().CreerMinuteur([this, ident] { VerifierLogin(ident); });
        connexion->DelaiLogin->Demarrer(DelaiLoginMax);
        FAvantLoginParAdresse[adresseHote].insert(ident);
        FAvantLogin.insert(ident);
        ++FLiensParAdresse[adresseHote];
    }
    // The reference taken before the move stays valid: the unique_ptr held in the map owns the
    // same object.
    TConnexionServeur& lien = *connexion;
    FConnexions.emplace(ident, std::move(connexion));
    LierEvenements(lien);
    const TIPAddress ip(qint32(adresse.sin_addr.s_addr));
    if (rappel)
        TracerReseau(QStringLiteral("Client contacté (adresse:%d.%d.%d.%d)"),
                     {ip.Octet(1), ip.Octet(2), ip.Octet(3), ip.Octet(4)}, 2);
    else
        TracerReseau(QStringLiteral("Connexion tcp acceptée (cnx #%d, adresse:%d.%d.%d.%d)"),
                     {ident, ip.Octet(1), ip.Octet(2), ip.Octet(3), ip.Octet(4)}, 2);
    ++FProchainIdent;
    TDateTime sortie;
    // The black-listing check runs after the link is registered, so DeconnecterClient can send the
    // refusal over it. The ident is consumed even though 0 is returned.
    if (!BlackListage->AutoriserEvenement(texteAdresse, QString(), sortie)) {
        DeconnecterClient(numero, MDA_AdresseIpInterdite, TDateTime());
        return 0;
    }
    BlackListage->EnregistrerResultatEvenement(QStringLiteral("Connexion"), texteAdresse, QString(), true,
                                               raisonConnexion);
    // Read back from the table and written with Modifier directly, not through EcrireClient: no
    // login tracking and no change signal for this flag.
    client = FClients->Donnees(numero);
    client.PointsBlackListageConnexionARecuperer = true;
    FClients->Modifier(numero, client);
    // The owner hears of the link in this order: the connection, its ident (requested as 0), then
    // the change to the client list.
    if (SurConnexion) SurConnexion(*this, ident, 0);
    if (SurIdentConnexion) SurIdentConnexion(*this, 0, ident);
    SignalerChangementClients(client.IdentProfilServeur, GCCC_Creation, ident);
    return ident;
}

// ---- Records

bool TCommunicationTcpServeur::LireClient(qint32 ident, quint32& numero, TypeClientIP& client) {
    // False both for an unknown ident and when the row cannot be read.
    numero = FClients->NumeroDepuisIdent(ident);
    return numero != 0 && FClients->Lire(numero, client);
}

bool TCommunicationTcpServeur::LireClientParAdresse(const sockaddr_in& adresse, quint32& numero,
                                                    TypeClientIP& client) {
    return FClients->LireParAdresse(Adresse(adresse), client, numero);
}

bool TCommunicationTcpServeur::LireClientParSocket(const ISocketTcp* socket, quint32& numero, TypeClientIP& client) {
    return FClients->LireParSocket(socket, client, numero);
}

bool TCommunicationTcpServeur::TrouverClientConnecte(qint32 identServeur, quint32& numero, TypeClientIP& client) {
    return FClients->LireParIdentServeur(identServeur, client, numero);
}

quint32 TCommunicationTcpServeur::TrouverAncetre(qint32 ident) {
    // Parents are created before their children, so the chain ends; the
    // bound only guards against a corrupted table.
    for (int profondeur = 0; profondeur < 64; ++profondeur) {
        // Follows IdentConnexionParent upward. Example: child 7 whose parent 3 is a root gives the
        // row of 3. It returns 0 as soon as any ident in the chain has no row, or after 64 levels.
        const quint32 numero = FClients->NumeroDepuisIdent(ident);
        if (numero == 0) return 0;
        const TypeClientIP& client = FClients->Donnees(numero);
        if (client.EstRacine()) return numero;
        ident = client.IdentConnexionParent;
    }
    return 0;
}

void TCommunicationTcpServeur::EcrireClient(quint32 numero, const TypeClientIP& client, bool signalerModeExclusif) {
    // Record writes that may change the login state go through here, so SuivreLogin keeps the
    // pre-login sets in step with the record.
    FClients->Modifier(numero, client);
    SuivreLogin(client.IdentConnexion, client.EstConnecte());
    SignalerChangementClients(client.IdentProfilServeur, GCCC_Modification, client.IdentConnexion);
    // On request, the client is told the exclusive mode in force, but only while that mode is on.
    if (signalerModeExclusif && ModeExclusif)
        EnvoyerModeExclusifModifie(DestinationUnique(client.IdentConnexion), true, GP_Serveur, ValidationModeExclusif,
                                   ActionModeExclusif, IdentDemandeurModeExclusif);
}

void TCommunicationTcpServeur::ChangerBaseDemandee(qint32 ident, TypeGenreBaseDemandee genre, const QString& texte) {
    quint32 numero = 0;
    TypeClientIP client;
    if (!LireClient(ident, numero, client)) return;
    client.GenreBaseDemandee = genre;
    client.StrBaseDemandee = texte;
    EcrireClient(numero, client, false);
}

bool TCommunicationTcpServeur::ExisteClientConnecte(TypeGenreProcess genre, quint32 identProfilServeur,
                                                    quint16 statuts) {
    // statuts is a bit mask indexed by status: a mask of 0b101 matches status 0 or status 2.
    for (const quint32 numero : FClients->ListeNumeros()) {
        const TypeClientIP& client = FClients->Donnees(numero);
        if (client.GenreClient == genre && client.IdentProfilServeur == identProfilServeur &&
            (statuts & (1u << client.Statut)))
            return true;
    }
    return false;
}

void TCommunicationTcpServeur::SignalerChangementClients(quint32 identProfilServeur,
                                                         TypeGenreChangementClientsConnectes changement, qint32 ident) {
    // The long-processing state is recomputed on every change, before the owner hears of it.
    RecalculerTraitementLong();
    if (SurChangementClientsConnectes) SurChangementClientsConnectes(identProfilServeur, changement, ident);
}

// ---- Disconnection

void TCommunicationTcpServeur::DeconnecterClient(quint32 numero, TypeModeDeconnexionApplicatif cause,
                                                 TDateTime date) {
    // Unknown rows are ignored. The record is copied because the calls below may change the table.
    if (!FClients->Existe(numero)) return;
    const TypeClientIP client = FClients->Donnees(numero);
    // The notice goes to any record, child included. A child's link is its intermediary's, so
    // nothing else is done for it here.
    if (cause != MDA_Aucun) EnvoyerDeconnexion(DestinationUnique(client.IdentConnexion), cause, date);
    if (!client.EstRacine()) return;
    if (TConnexionTcp* connexion = Connexion(client.IdentConnexion)) {
        // Nothing more is read; the message leaves before the socket closes.
        connexion->Coupee = true;
        FermerApresEnvoi(*connexion);
    }
    // The record itself stays until the socket reports the close to DeconnexionSocket.
    LibererClientAContacter(client.SocketClient, false);
}

void TCommunicationTcpServeur::DeconnecterClientParIdent(qint32 ident, TypeModeDeconnexionApplicatif cause,
                                                         TDateTime date) {
    if (const quint32 numero = FClients->NumeroDepuisIdent(ident)) DeconnecterClient(numero, cause, date);
}

void TCommunicationTcpServeur::LibererConnexion(qint32 ident) {
    // Does nothing for an ident with no link, so a second call for the same ident is harmless.
    const auto trouve = FConnexions.find(ident);
    if (trouve == FConnexions.end()) return;
    std::unique_ptr<TConnexionServeur> connexion = std::move(trouve->second);
    FConnexions.erase(trouve);
    OublierOctets(ident);
    // The timers go first, so none of them can fire for an ident whose link is gone.
    connexion->TimerInactivite.reset();
    connexion->DelaiLogin.reset();
    connexion->DelaiFermeture.reset();
    if (connexion->AdresseAcceptee) {
        const auto liens = FAvantLoginParAdresse.find(*connexion->AdresseAcceptee);
        // The address entry is dropped only when this ident was in its set and the set is now
        // empty.
        if (liens != FAvantLoginParAdresse.end() && liens->second.erase(ident) && liens->second.empty())
            FAvantLoginParAdresse.erase(liens);
        FAvantLogin.erase(ident);
        const auto compte = FLiensParAdresse.find(*connexion->AdresseAcceptee);
        // An address leaves the table once its count reaches 0, so FLiensParAdresse only holds
        // addresses with links.
        if (compte != FLiensParAdresse.end() && --compte->second <= 0) FLiensParAdresse.erase(compte);
    }
    if (connexion->Socket) {
        connexion->Socket->Abandonner();
        LibererPlusTard(std::move(connexion->Socket));
    }
    // We may be inside one of its events: it goes from the event loop.
    FConnexionsALiberer.push_back(std::move(connexion));
    FLiberation->Demarrer(0);
}

void TCommunicationTcpServeur::ClientNumeroDeconnecte(quint32 numero, bool notifier) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ClientNumeroDeconnecte() --->"), {}, 2);
    if (FClients->Existe(numero)) {
        const TypeClientIP client = FClients->Donnees(numero);
        // Depth first: each child and its own children are removed before the parent, with
        // notifier false, so only the outermost call sends the change signal.
        for (const quint32 enfant : FClients->Enfants(client.IdentConnexion)) ClientNumeroDeconnecte(enfant, false);
        // Only a root owns a link; a child only has its row.
        if (client.EstRacine()) LibererConnexion(client.IdentConnexion);
        TracerReseau(QStringLiteral("Suppression du client #%d --->"), {client.IdentConnexion}, 2);
        FClients->Supprimer(numero);
        // FEnfants counts child records, so only the removal of a non-root lowers it.
        if (!client.EstRacine()) --FEnfants;
        NoterProfilQuitte(client);
        SignalerClientDeconnecte(client.IdentConnexion, client.IdentConnexionServeur);
        LibererClientAContacter(client.SocketClient, true);
        if (notifier) SignalerChangementClients(client.IdentProfilServeur, GCCC_Suppression, client.IdentConnexion);
    }
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.ClientNumeroDeconnecte() <---"), {}, 2);
}

void TCommunicationTcpServeur::DeconnecterTous() {
    // MDA_Aucun sends no notice; each root link is closed after its pending output. The table is
    // then replaced, so sockets that report their close later find no record and only free their
    // link.
    for (const quint32 numero : FClients->ListeNumeros()) DeconnecterClient(numero, MDA_Aucun, TDateTime());
    FClients.reset(Creer<TXiClientConnecte>());
    FEnfants = 0;
    SignalerChangementClients(0, GCCC_Finalisation, 0);
}

void TCommunicationTcpServeur::ReinitialiserClients() {
    // DeconnecterTous already resets the table and signals finalisation; the owner then sees
    // initialisation.
    DeconnecterTous();
    FClients.reset(Creer<TXiClientConnecte>());
    FEnfants = 0;
    SignalerChangementClients(0, GCCC_Initialisation, 0);
}

void TCommunicationTcpServeur::VerifierInactivite(qint32 ident) {
    // Nothing happens while DeconnexionClientsMorts is off; a record already removed is also left
    // alone.
    if (!DeconnexionClientsMorts) return;
    const quint32 numero = FClients->NumeroDepuisIdent(ident);
    if (numero == 0) return;
    TTraceSimple::Tracer(QStringLiteral("DebugDeconnexionClientsMorts"),
                         Format(QStringLiteral("Le client #%d n'est pas actif. On le déconnecte."), {ident}), 1);
    DeconnecterClient(numero, MDA_Aucun, TDateTime());
}

void TCommunicationTcpServeur::VerifierLogin(qint32 ident) {
    const quint32 numero = FClients->NumeroDepuisIdent(ident);
    // Started at accept with DelaiLoginMax; a record logged in by then is kept.
    if (numero == 0 || FClients->Donnees(numero).EstConnecte()) return;
    TracerReseau(QStringLiteral("Le client #%d ne s'est pas logué à temps. On le déconnecte."), {ident}, 2);
    DeconnecterClient(numero, MDA_Aucun, TDateTime());
}

bool TCommunicationTcpServeur::TropAvantLogin(quint32 adresse) {
    const auto liens = FAvantLoginParAdresse.find(adresse);
    if (liens == FAvantLoginParAdresse.end()) return false;
    qsizetype avantLogin = 0;
    // Only members still not logged in count, and counting stops at the cap. Example: with a cap
    // of 3 and a set {4, 5, 9, 12} where 5 is logged in, 4, 9 and 12 reach 3 and the connection is
    // refused.
    for (auto lien = liens->second.begin(); lien != liens->second.end() && avantLogin < AvantLoginParAdresseMax; ++lien) {
        const quint32 numero = FClients->NumeroDepuisIdent(*lien);
        if (numero != 0 && !FClients->Donnees(numero).EstConnecte()) ++avantLogin;
    }
    return avantLogin >= AvantLoginParAdresseMax;
}

bool TCommunicationTcpServeur::TropDeLiens(quint32 adresse) const {
    const qint64 limite = FEcoute ? FEcoute->DescripteursMax() : 0;
    const auto liens = FLiensParAdresse.find(adresse);
    // A quarter of the descriptor limit per address: with 1024 descriptors, the 256th link from
    // one address is the last one allowed. With no known limit, this cap never applies.
    return limite > 0 && liens != FLiensParAdresse.end() && qint64(liens->second) >= limite / 4;
}

bool TCommunicationTcpServeur::FaireDeLaPlace() {
    // Idents are taken from the front of FAvantLogin and removed. Entries that are no longer a
    // live, uncut link without login are dropped on the way. It returns true once one link has
    // been cut.
    while (!FAvantLogin.empty()) {
        const qint32 ident = *FAvantLogin.begin();
        FAvantLogin.erase(FAvantLogin.begin());
        TConnexionTcp* connexion = Connexion(ident);
        const quint32 numero = FClients->NumeroDepuisIdent(ident);
        if (!connexion || connexion->Coupee || !connexion->Socket || numero == 0 || FClients->Donnees(numero).EstConnecte())
            continue;
        TracerReseau(QStringLiteral("Descripteurs presque épuisés : la connexion #%d, sans login, cède sa place"), {ident}, 2);
        // Gone now, as if its peer had closed: its descriptor is free for
        // the newcomer, and it no longer counts among the links held.
        CouperConnexion(*connexion, MDA_Aucun);
        // Called directly rather than waiting for the socket's report, so the record and link are
        // gone before the newcomer is registered.
        DeconnexionSocket(*connexion);
        return true;
    }
    return false;
}

void TCommunicationTcpServeur::SuivreLogin(qint32 ident, bool logue) {
    const auto trouve = FConnexions.find(ident);
    // Called-back links are not tracked. A logout puts the ident back in both sets;
    // FLiensParAdresse is not touched here.
    if (trouve == FConnexions.end() || !trouve->second->AdresseAcceptee) return;
    const quint32 adresse = *trouve->second->AdresseAcceptee;
    if (!logue) {
        FAvantLoginParAdresse[adresse].insert(ident);
        FAvantLogin.insert(ident);
        return;
    }
    FAvantLogin.erase(ident);
    const auto liens = FAvantLoginParAdresse.find(adresse);
    if (liens != FAvantLoginParAdresse.end() && liens->second.erase(ident) && liens->second.empty())
        FAvantLoginParAdresse.erase(liens);
}

void TCommunicationTcpServeur::DeconnexionSocket(TConnexionTcp& connexion) {
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.DeconnexionSocket() --->"), {}, 2);
    const qint32 ident = connexion.Cle;
    const quint32 numero = FClients->NumeroDepuisIdent(ident);
    qint32 identServeur = 0;
    if (numero != 0) {
        // identServeur is read before the record can go, because SurDeconnexion needs it
        // afterwards.
        TypeClientIP client = FClients->Donnees(numero);
        identServeur = client.IdentConnexionServeur;
        if (client.ConnexionPrete) {
            ClientNumeroDeconnecte(numero, true);
        } else {
            client.SocketClient = nullptr;
            EcrireClient(numero, client, false);
        }
    }
    LibererConnexion(ident);
    // The owner is told only when the link had a record.
    if (numero != 0 && SurDeconnexion) SurDeconnexion(*this, ident, identServeur);
    TracerReseau(QStringLiteral("TCommunicationTcpServeur.DeconnexionSocket() <---"), {}, 2);
}

// ---- Links

TConnexionTcp* TCommunicationTcpServeur::Connexion(qint32 cle) {
    const auto trouve = FConnexions.find(cle);
    return trouve != FConnexions.end() ? trouve->second.get() : nullptr;
}

bool TCommunicationTcpServeur::ActualiserContexte(TypeContexteReception& contexte) {
    // The one look-up of the link's row for a frame.
    const quint32 numero = FClients->NumeroDepuisIdent(contexte.Cle);
    // A link with no record yields no context.
    if (numero == 0) return false;
    const TypeClientIP& client = FClients->Donnees(numero);
    contexte.Ligne = numero;
    contexte.AdresseDistant = client.Adresse.EnSockAddrIn();
    contexte.IdentifiantMachine = client.Host;
    contexte.IdentConnexion = client.IdentConnexion;
    contexte.Reception = client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::kReception];
    // Until the link is enciphered or logged in, nothing larger than a host
    // record; until it logs in, nothing larger than a client sends before
    // its login (an intermediary is logged in).
    contexte.TailleMaxCorps = client.EstConnecte()                        ? kTailleMaxTrame
                              : contexte.Reception.Format == FT_Chiffre ? kTailleMaxCorpsAvantLogin
                                                                        : kTailleMaxCorpsAvantAuthentification;
    return true;
}

bool TCommunicationTcpServeur::AccepterPair(TConnexionTcp& connexion, const TypeContexteReception& contexte) {
    TDateTime sortie;
    const TIPAddress pair(qint32(contexte.AdresseDistant.sin_addr.s_addr));
    const TypeOctetsIP octets{pair.Octet(1), pair.Octet(2), pair.Octet(3), pair.Octet(4)};
    // Checked on every frame, by peer address and by the host the peer announced. A refusal
    // disconnects with the remaining suspension time.
    if (!BlackListage->AutoriserEvenement(octets, contexte.IdentifiantMachine, sortie)) {
        DeconnecterBlackListe(contexte.Ligne, sortie);
        return false;
    }
    // The 120 seconds count from the last bytes received.
    if (auto* lien = static_cast<TConnexionServeur*>(&connexion); lien->TimerInactivite)
        lien->TimerInactivite->Redemarrer();
    return true;
}

void TCommunicationTcpServeur::DeconnecterBlackListe(quint32 numero, TDateTime sortie) {
    // The peer is told how long it stays suspended from now (it adds that
    // to its own clock): never a date of ours.
    const double reste = double(sortie) - double(DateHeureLocale(Minuteurs().Horloge().Maintenant()));
    DeconnecterClient(numero, MDA_AdresseIpBlacklistee, TDateTime(qMax(0.0, reste)));
}

bool TCommunicationTcpServeur::OrdreReseauAutorise(const TypeContexteReception& contexte,
                                                   const TypeCorpsEnvoyerOrdreReseau& requete) {
    // The link's own row is the context's; a child's is looked up.
    const qint32 ident = requete.Destination.IdentConnexion;
    // The destination must have a record, and the owner must have set
    // SurTraitementOrdreReseauAutorise: without that callback every network order is refused.
    const bool enregistre = ident == contexte.IdentConnexion ? contexte.Ligne != 0 : FClients->NumeroDepuisIdent(ident) != 0;
    return enregistre && SurTraitementOrdreReseauAutorise &&
           SurTraitementOrdreReseauAutorise(ident, requete.NomClasse, requete.AutorisationsSpeciales,
                                            requete.IdentifiantInterlocuteur);
}

void TCommunicationTcpServeur::CouperConnexion(TConnexionTcp& connexion, TypeModeDeconnexionApplicatif) {
    // The link is broken or abusive: nothing more is read or written; the
    // record goes when the socket reports the close.
    connexion.Coupee = true;
    // No notice is sent, unlike DeconnecterClient.
    if (connexion.Socket) connexion.Socket->Abandonner();
}

void TCommunicationTcpServeur::SignalerErreurSocket(TConnexionTcp& connexion, TypeErreurSocket type, qint32 code) {
    // An outside peer's error is its own affair: journalled and traced, never shown.
    const QString texte = TexteErreur(type);
    TracerReseau(QStringLiteral("TCommunicationTcpServeur(%x/#%d) : %s (%d)"), {IdTrace(), connexion.Cle, texte, code},
                 2);
    JournaliserParSource(SourceDe(connexion), QStringLiteral("TraiterErreurSocket"), QStringLiteral("Base"),
                         QStringLiteral("TraiterErreurSocket"),
                         Format(QStringLiteral("Connexion #%d : %s (%d)"), {connexion.Cle, texte, code}));
}

void TCommunicationTcpServeur::GestionExceptionErreurCommunication(TConnexionTcp& connexion, const QString& classe,
                                                                   const QString& message) {
    // The link is cut without notice, and the exception is journalled under the peer's source
    // address.
    CouperConnexion(connexion, MDA_Aucun);
    JournaliserParSource(SourceDe(connexion), QStringLiteral("GestionExceptionErreurCommunication"),
                         QStringLiteral("Base"), QStringLiteral("GestionExceptionErreurCommunication"),
                         Format(QStringLiteral("Exception %s : %s"), {classe, message}));
}

// ---- Routing

void TCommunicationTcpServeur::EnvoyerA(const TypeClientIP& client, QByteArrayView trame) {
    // Nothing is sent when the root's link is gone. Each frame is enciphered in the emission
    // format of that link.
    TConnexionTcp* connexion = Connexion(client.IdentConnexion);
    if (!connexion) return;
    EnvoyerSurSocket(*connexion,
                     Codec().ChiffrerTrame(trame, client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::kEmission]));
}

void TCommunicationTcpServeur::EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) {
    switch (PorteeEchange(destination.Genre)) {
    case TypePorteeEchange::Unique:
        // A unique destination goes to its root ancestor's link, so a frame for a child travels on
        // its intermediary's link.
        if (const quint32 numero = TrouverAncetre(destination.IdentConnexion)) EnvoyerA(FClients->Donnees(numero), trame);
        return;
    case TypePorteeEchange::Diffusion:
        break;
    case TypePorteeEchange::Aucune:
        return;
    }
    // Only the two "all connected" kinds reach links that are not logged in.
    const bool logues = destination.Genre != GE_TousConnectes && destination.Genre != GE_TousConnectesSauf;
    const bool basePubliee = destination.Genre == GE_TousLoguesAvecBasePublieeDemandee;
    // A copy of the records chosen: a send may cut a link and change the table.
    QList<TypeClientIP> choisis;
    for (const quint32 numero : FClients->ListeNumeros()) {
        const TypeClientIP& client = FClients->Donnees(numero);
        // Only roots are chosen, one copy per link: children are not sent to on their own.
        if (!client.EstRacine() || !DesigneConnexion(destination, client.IdentConnexion)) continue;
        if (logues && !client.EstConnecte()) continue;
        if (basePubliee && client.GenreBaseDemandee != GBD_BasePubliee) continue;
        choisis.append(client);
    }
    for (const TypeClientIP& client : choisis) EnvoyerA(client, trame);
}

void TCommunicationTcpServeur::RepondreOrdreReseauEnFlux(const TypeInfosEchange& destination,
                                                         std::unique_ptr<TTranscodeurFlux> transcodeur,
                                                         std::function<void(const QString&)> echec) {
    // Only unique destinations are streamed; any other kind is dropped here.
    const quint32 numero = destination.Genre == GE_Unique ? TrouverAncetre(destination.IdentConnexion) : 0;
    if (numero == 0) return;
    const TypeClientIP& client = FClients->Donnees(numero);
    TypeEnteteMessage entete;
    entete.OrdreID = CM_REPONDRE_OrdreReseau;
    entete.Destination = destination;
    EnvoyerEnFlux(client.IdentConnexion, client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::kEmission], entete,
                  std::move(transcodeur), std::move(echec));
    // The slot in flight is freed as soon as the answer is submitted, not once it has been
    // written.
    OrdreReseauRepondu(destination);
}

// ---- Admission

bool TCommunicationTcpServeur::AdmettreMessage(const TypeContexteReception& contexte, TypeInfosEchange& infos) {
    const qint32 source = contexte.IdentConnexion;
    // An ident of 0, or the link's own ident, stands for the link; a link with no ident yet is
    // refused.
    if (infos.IdentConnexion == 0 || infos.IdentConnexion == source) {
        infos.IdentConnexion = source;
        return source != 0;
    }
    const quint32 ancetre = TrouverAncetre(infos.IdentConnexion);
    // Any other ident must descend from the sending link. Example: link 3 may send for child 7 of
    // parent 3, but not for a child of link 5.
    if (ancetre != 0 && FClients->Donnees(ancetre).IdentConnexion == source) return true;
    SignalerEchangeMalforme(contexte,
                            Format(CommunicationTcpServeur_RS_IdentEtranger_DD.Texte(), {infos.IdentConnexion, source}));
    return false;
}

void TCommunicationTcpServeur::OrdreReseauRepondu(const TypeInfosEchange& destination) {
    if (destination.Genre != GE_Unique) return;
    // An order of a child came on its intermediary's link.
    if (const quint32 numero = TrouverAncetre(destination.IdentConnexion))
        if (TConnexionTcp* connexion = Connexion(FClients->Donnees(numero).IdentConnexion)) LibererOrdresEnVol(*connexion);
}

bool TCommunicationTcpServeur::EstIntermediaire(const TypeClientIP& client) {
    // Only logged-in roots of the three listed kinds count as intermediaries.
    return client.EstRacine() && client.EstConnecte() &&
           (client.GenreClient == GP_Razide || client.GenreClient == GP_ServeurHttp ||
            client.GenreClient == GP_ServiceWeb);
}

TCommunicationTcp::TPlafondsLien TCommunicationTcpServeur::PlafondsLien(const TConnexionTcp& connexion) {
    TPlafondsLien plafonds = TCommunicationTcp::PlafondsLien(connexion);
    const quint32 numero = FClients->NumeroDepuisIdent(connexion.Cle);
    if (numero == 0 || !EstIntermediaire(FClients->Donnees(numero))) return plafonds;
    // The kind comes from the peer's own host record: what it announces
    // earns it only what its children would hold as clients.
    const qint64 enfants = FClients->NombreEnfants(connexion.Cle);
    // Raised, never lowered: orders in flight become the larger of the base cap and the per-child
    // count times the number of children, but never more than kEnfantsMax children are counted.
    // Unsent bytes follow the same rule under their own ceiling.
    plafonds.OrdresEnVol =
        qint32(qMax<qint64>(plafonds.OrdresEnVol, qMin<qint64>(kOrdresEnVolParEnfant * enfants, kEnfantsMax * kOrdresEnVolParEnfant)));
    plafonds.OctetsNonEnvoyes =
        qMax(plafonds.OctetsNonEnvoyes, qMin(kOctetsNonEnvoyesParEnfant * enfants, kOctetsNonEnvoyesMax));
    return plafonds;
}

bool TCommunicationTcpServeur::EmissionEnCours() const {
    // True while any link still has bytes waiting to be written.
    return std::any_of(FConnexions.begin(), FConnexions.end(), [](const auto& c) { return AEcrire(*c.second); });
}

// ---- Senders

void TCommunicationTcpServeur::EnvoyerIdentConnexion(qint32 ident, qint32 demandeur, qint32 attribue) {
    // Tells the link ident which ident was assigned for the one requested.
    TypeCorpsEnvoyerIdentConnexion corps;
    corps.IdentDemandeur = demandeur;
    corps.IdentAttribue = attribue;
    EnvoyerOrdre(DestinationUnique(ident), CM_ENVOYER_IDENT_CONNEXION, corps.Ecrire());
}
