/*
 * Tests of the TCP server against simulated peer sockets. Each test accepts connections through
 * the EssaiServeur fixture and feeds frames with Arriver or Envoyer. It then runs pending work
 * with Executer and timers with Minuteurs, and reads what the server wrote back with Pair. The
 * checks cover connection idents, black-listing and its points, the login and idle delays, and
 * caps per address and per intermediary. They also cover routing by exchange kind, the balance
 * between reading and unsent bytes, network orders awaiting replies, and the journalling of errors
 * and refusals. Points(n) is compared with the address whose last byte is n, so a step's cost is
 * the difference of two readings.
 */
#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/ControleAcces/JournalParSource.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include "EssaiTcp.h"
#include "MesureTas.h"
#include "Communication/Ip/TraceReseau.h"
#include "Objets/Traces/TraceSimple.h"

#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "ServiceEnPlace.h"

#include <stdexcept>

namespace {

// Host record body in the current form. The machine name defaults to "poste", which tests compare
// against the stored Host.
QByteArray HostClient(TypeGenreProcess genre, const QString& nom = QStringLiteral("poste")) {
    TypeEnvoiHostClient host;
    host.Genre = genre;
    host.Host = TypeChaineCourte31Ansi(nom);
    return CorpsEnvoyerHost::EcrireClient(host);
}

// Asks for a child connection under the child's own number. The address is always the test address
// ending in 200, which a test checks is copied into the child's record.
QByteArray DemandeIdent(qint32 identClient) {
    TypeCorpsDemanderIdentConnexion demande;
    demande.IdentClient = identClient;
    demande.AvecAdresse = true;
    demande.Adresse = TypeAdresseSocket::Depuis(AdresseEssai(200));
    return demande.Ecrire();
}

using ServeurTcp = EssaiServeur;

// The machine's journal, recorded while it lives.
struct TJournalSystemeEnregistre {
    // Relay installed as the machine journal. It appends each event's text to a list it holds by
    // reference.
    struct TRelais : IJournalSysteme {
        explicit TRelais(QStringList& textes) : Textes(textes) {}
        void Ecrire(const TEvenementSysteme& evenement) override { Textes.append(evenement.Texte); }
        QStringList& Textes;
    };
    QStringList Textes;
    // Declared after Textes, so the list exists before the relay that refers to it is installed.
    // The destructor puts the previous journal back, so recording lasts for the object's scope.
    std::unique_ptr<IJournalSysteme> Precedent = RemplacerJournalSysteme(std::make_unique<TRelais>(Textes));
    ~TJournalSystemeEnregistre() { RemplacerJournalSysteme(std::move(Precedent)); }
};

// Idents come from a counter that never goes back. Closing connection 1 does not free 1, so the
// third acceptance gets 3. A plain connection is its own parent, and the closed record reads back
// with ident 0.
TEST_F(ServeurTcp, ConnectionsAreNumberedFromOneAndIdentsNeverReused) {
    QList<qint32> connexions;
    Serveur->SurConnexion = [&](TCommunicationTcp&, qint32 ident, qint32) { connexions << ident; };
    TSocketEssai* a = Accepter(1);
    Accepter(2);
    ASSERT_TRUE(a);
    a->FermerParPair();
    Executer();
    Accepter(3);
    EXPECT_EQ(connexions, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(Client(1).IdentConnexion, 0);
    EXPECT_EQ(Client(3).IdentConnexionParent, 3);
    EXPECT_EQ(Points(1), 1u);  // the "Connexion" event scored at acceptance
    EXPECT_TRUE(Client(3).PointsBlackListageConnexionARecuperer);
}

// Three failed results put the address over its limit before it connects. The first frame then
// gets exactly one disconnection naming a forbidden address, and the socket is closed. The host
// callback never runs and no record remains.
TEST_F(ServeurTcp, ABlackListedAddressIsToldAndCutBeforeAnythingIsRead) {
    for (int i = 0; i < 3; ++i)
        BlackListage.EnregistrerResultatEvenement(QStringLiteral("EchangeDonnées"), QStringLiteral("192.168.1.9"),
                                                  QString(), true, QStringLiteral("essai"));
    int hosts = 0;
    Serveur->SurReceptionHostClient = [&](TCommunicationIp&, qint32, const TypeEnvoiHostClient&) { ++hosts; };
    TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(9));
    ASSERT_TRUE(socket);
    socket->Arriver(Pair.Trame(1, CM_ENVOYER_HOST, HostClient(GP_Client)));
    const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].OrdreId, CM_DECONNEXION);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(recus[0].Corps).Cause, MDA_AdresseIpInterdite);
    EXPECT_TRUE(socket->FermeParProprietaire);
    Executer();
    EXPECT_EQ(hosts, 0);
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 0u);
}

// An admitted link is checked again at each frame. Once its address, or its machine name, crosses
// the limit, the keep-alive is answered with a disconnection. Below the limit the keep-alive gets
// no answer and the record stays.
TEST_F(ServeurTcp, ABlackListingAfterAdmissionCutsTheLinkAtItsNextRead) {
    // Scored by address alone, or by machine alone (the link's host record).
    BlackListage.DeclarerEvenement(QStringLiteral("MachineSeule"), true, false, 100, 0);
    struct Cas {
        const char* Nom;
        const char* Evenement;
        bool ParMachine;
        int Echecs;
        bool Coupe;
        qint64 Reste;  // ms of suspension told, from the slot's delay
    };
    // Three failures cross the limit and two do not. The address slot tells 120000 ms of
    // suspension, the machine slot 60000 ms.
    const Cas cas[] = {{"address black-listed", "EchangeDonnées", false, 3, true, 120000},
                       {"machine black-listed", "MachineSeule", true, 3, true, 60000},
                       {"address scored below its limit", "EchangeDonnées", false, 2, false, 0},
                       {"machine scored below its limit", "MachineSeule", true, 2, false, 0}};
    quint8 dernier = 80;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSocketEssai* socket = Accepter(++dernier);
        // The ident just given is one below the next one to give.
        const qint32 ident = Serveur->ProchainIdent() - 1;
        Envoyer(*socket, ident, CM_ENVOYER_HOST, HostClient(GP_Client));
        ASSERT_EQ(Pair.Ordres(*socket), QList<quint32>{CM_ENVOYER_HOST});
        const QString adresse = QStringLiteral("192.168.1.%1").arg(dernier);
        for (int i = 0; i < c.Echecs; ++i)
            BlackListage.EnregistrerResultatEvenement(QString::fromUtf8(c.Evenement), adresse,
                                                      c.ParMachine ? Client(ident).Host : QString(), true,
                                                      QStringLiteral("essai"));
        Envoyer(*socket, ident, CM_KEEP_ALIVE);
        const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
        EXPECT_EQ(socket->FermeParProprietaire, c.Coupe);
        if (c.Coupe) {
            ASSERT_EQ(recus.size(), 1);
            EXPECT_EQ(recus[0].OrdreId, CM_DECONNEXION);
            const TypeCorpsDeconnexion deconnexion = TypeCorpsDeconnexion::Lire(recus[0].Corps);
            EXPECT_EQ(deconnexion.Cause, MDA_AdresseIpBlacklistee);
            // The time left, which the peer adds to its own clock, not a date.
            EXPECT_NEAR(double(deconnexion.FinBlacklistage) * kMillisecondesParJour, double(c.Reste), 1000.0);
        } else {
            EXPECT_TRUE(recus.isEmpty());
        }
        Executer();
        EXPECT_EQ(Client(ident).IdentConnexion != 0, !c.Coupe);
    }
}

// After 100 s a keep-alive restarts the idle delay. Another 100 s pass without a cut, and 20001 ms
// more reaches the delay counted from that keep-alive. The socket is then closed, without a
// message, only when DeconnexionClientsMorts is set.
TEST_F(ServeurTcp, AnIdleLoggedInClientIsCutSilentlyOnlyWhenAskedAndBytesRestartItsDelay) {
    for (const bool couper : {false, true}) {
        SCOPED_TRACE(couper);
        Serveur->DeconnexionClientsMorts = couper;
        // A different address for each pass keeps the two passes' records and scores apart.
        TSocketEssai* socket = Accepter(couper ? 21 : 20);
        const qint32 ident = Serveur->ProchainIdent() - 1;
        Loguer(ident, GP_Client);
        Minuteurs.Avancer(100000);
        Envoyer(*socket, ident, CM_KEEP_ALIVE);
        Minuteurs.Avancer(100000);
        Executer();
        EXPECT_FALSE(socket->FermeParProprietaire);
        Minuteurs.Avancer(20001);
        EXPECT_EQ(socket->FermeParProprietaire, couper);
        EXPECT_TRUE(socket->Ecrits.isEmpty());  // without any message
        Executer();
        EXPECT_EQ(Client(ident).IdentConnexion != 0, !couper);
    }
}

// The login delay counts from acceptance, whatever the option. A keep-alive arrives 20 s before
// the delay ends, and the link is still open 1 ms before the end. The last millisecond then closes
// any connection not logged in, silently.
TEST_F(ServeurTcp, AConnectionNotLoggedInWithinTheDelayIsCutWhateverTheOption) {
    struct Cas {
        const char* Nom;
        bool Option;
        bool Logue;  // logs in before the delay ends
    };
    const Cas cas[] = {{"silent, option off", false, false},
                       {"silent, option on", true, false},
                       {"logged in, option off", false, true}};
    quint8 dernier = 60;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Serveur->DeconnexionClientsMorts = c.Option;
        TSocketEssai* socket = Accepter(++dernier);
        const qint32 ident = Serveur->ProchainIdent() - 1;
        // Bytes do not extend the delay to log in, which counts from acceptance.
        Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiLogin - 20000);
        Envoyer(*socket, ident, CM_KEEP_ALIVE);
        if (c.Logue) Loguer(ident, GP_Client);
        Minuteurs.Avancer(19999);
        Executer();
        EXPECT_FALSE(socket->FermeParProprietaire);
        Minuteurs.Avancer(1);
        EXPECT_EQ(socket->FermeParProprietaire, !c.Logue);
        EXPECT_TRUE(socket->Ecrits.isEmpty());  // without any message
        Executer();
        EXPECT_EQ(Client(ident).IdentConnexion != 0, c.Logue);
        if (!c.Logue) continue;
        // Logged out, it is cut at a later check.
        TypeClientIP client = Client(ident);
        client.Statut = NonAutorise;
        Serveur->EcrireClient(Serveur->ClientsConnectes().NumeroDepuisIdent(ident), client, false);
        Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiLogin);
        EXPECT_TRUE(socket->FermeParProprietaire);
        Executer();
    }
}

// Only AvantLoginParAdresseMax connections not logged in are allowed per address. With three open
// from .70, a fourth is refused while .71 is admitted. Logging one in or closing one frees a place
// each time. The count ends at 5: the three first, the one from .71 and two later admissions, less
// the closed one.
TEST_F(ServeurTcp, OneAddressHoldsABoundedNumberOfConnectionsNotLoggedIn) {
    Serveur->AvantLoginParAdresseMax = 3;
    std::vector<qint32> idents;
    std::vector<TSocketEssai*> sockets;
    for (int i = 0; i < 3; ++i) {
        sockets.push_back(Accepter(70));
        idents.push_back(Serveur->ProchainIdent() - 1);
    }
    // Refused as soon as accepted: no record, no ident, nothing scored.
    const auto refusee = [&](quint8 dernier) {
        const qint32 prochain = Serveur->ProchainIdent();
        const quint32 points = Points(dernier);
        TSocketEssai* socket = Sockets.DernierServeur()->Accepter(AdresseEssai(dernier, 50100));
        // Refused means no socket at all, or one the server closed itself. A refusal must leave
        // both the ident counter and the score untouched. An admission must move both.
        const bool refus = !socket || socket->FermeParProprietaire;
        EXPECT_EQ(Serveur->ProchainIdent() == prochain, refus);
        EXPECT_EQ(Points(dernier) == points, refus);
        Executer();
        return refus;
    };
    EXPECT_TRUE(refusee(70));
    EXPECT_FALSE(refusee(71));  // another address
    // Logged in, a connection no longer counts: a site behind one address may hold any number.
    Loguer(idents[0], GP_Client);
    EXPECT_FALSE(refusee(70));
    EXPECT_TRUE(refusee(70));
    // Gone, neither.
    sockets[1]->FermerParPair();
    Executer();
    EXPECT_FALSE(refusee(70));
    EXPECT_TRUE(refusee(70));
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 5u);
}

// Server, client, HTTP server, Razide and web service kinds are admitted and stored with their
// host name. The unknown and controller kinds get a disconnection naming a kind this address may
// not run.
TEST_F(ServeurTcp, TheKindOfProgramIsCheckedAgainstTheAddressPrivileges) {
    struct Cas {
        TypeGenreProcess Genre;
        bool Admis;
    };
    const Cas cas[] = {{GP_Serveur, true},  {GP_Client, true},  {GP_ServeurHttp, true}, {GP_Razide, true},
                       {GP_ServiceWeb, true}, {GP_Inconnu, false}, {GP_Controleur, false}};
    quint8 dernier = 30;
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Genre));
        TSocketEssai* socket = Accepter(++dernier);
        const qint32 ident = Serveur->ProchainIdent() - 1;
        Envoyer(*socket, ident, CM_ENVOYER_HOST, HostClient(c.Genre));
        const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
        ASSERT_EQ(recus.size(), 1);
        if (c.Admis) {
            EXPECT_EQ(recus[0].OrdreId, CM_ENVOYER_HOST);
            EXPECT_EQ(Client(ident).GenreClient, c.Genre);
            EXPECT_EQ(Client(ident).Host, QStringLiteral("poste"));
        } else {
            EXPECT_EQ(recus[0].OrdreId, CM_DECONNEXION);
            EXPECT_EQ(TypeCorpsDeconnexion::Lire(recus[0].Corps).Cause, MDA_AdresseIpInterditeACeTypeDeClient);
        }
    }
}

// The first record is in the current form and the second in the older 53-byte form led by the kind
// byte. The answers are 402 and 109 bytes, each in the form it came in, under the sender's ident
// 1.
TEST_F(ServeurTcp, HostRecordsAreAnsweredInTheFormTheClientUsed) {
    TSocketEssai* socket = Accepter(40);
    Envoyer(*socket, 1, CM_ENVOYER_HOST, HostClient(GP_Client));
    QByteArray ancien(53, '\0');
    ancien[0] = char(GP_Client);
    Envoyer(*socket, 1, CM_ENVOYER_HOST, ancien);
    const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
    ASSERT_EQ(recus.size(), 2);
    EXPECT_EQ(recus[0].Corps.size(), 402);
    EXPECT_EQ(recus[1].Corps.size(), 109);
    EXPECT_EQ(qint32(recus[0].Infos.IdentConnexion), 1);
}

// Orders reach the codec only through EnregistrerOrdre, behind the ident check.
template <class T>
concept CodecAccessible = requires(T& t) { t.Codec(); };
template <class T>
concept OrdresAccessibles = requires(T& t) { t.OrdresReseau(); };
// These fail the build if either class ever exposes Codec() or OrdresReseau() as callable members.
static_assert(!CodecAccessible<TCommunicationTcpServeur> && !CodecAccessible<TCommunicationTcpClient> &&
              !OrdresAccessibles<TCommunicationTcpServeur> && !OrdresAccessibles<TCommunicationTcpClient>);

// A names B's ident 2, an unknown ident 99 and B's child 4. Each frame is dropped with no answer
// on either socket and costs 100 points, 300 in all. The address limit is raised to 1000 so that
// these points do not cut A.
TEST_F(ServeurTcp, AMessageIsHandledOnlyUnderAnIdentOfItsOwnConnection) {
    BlackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000);
    TSocketEssai* a = Accepter(51);
    TSocketEssai* b = Accepter(52);
    Loguer(1, GP_Razide);
    Loguer(2, GP_Razide);
    Envoyer(*a, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(7));  // child 3 of A
    Envoyer(*b, 2, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(8));  // child 4 of B
    ASSERT_EQ(Client(3).IdentConnexionParent, 1);
    ASSERT_EQ(Client(4).IdentConnexionParent, 2);
    Pair.Lire(*a);
    Pair.Lire(*b);
    const quint32 avant = Points(51);
    for (const qint32 etranger : {2, 99, 4}) {
        SCOPED_TRACE(etranger);
        Envoyer(*a, etranger, CM_DEMANDER_HOST);
        EXPECT_TRUE(Pair.Lire(*a).isEmpty());
        EXPECT_TRUE(Pair.Lire(*b).isEmpty());
    }
    EXPECT_EQ(Points(51), avant + 300);
    // Its own child, and ident 0 for itself, are served on its socket.
    Envoyer(*a, 3, CM_DEMANDER_HOST);
    Envoyer(*a, 0, CM_DEMANDER_HOST);
    const QList<TypeMessageTraite> recus = Pair.Lire(*a);
    ASSERT_EQ(recus.size(), 2);
    // Each reply carries the ident served: 3 for the child, and the link's own 1 for ident 0.
    EXPECT_EQ(qint32(recus[0].Infos.IdentConnexion), 3);
    EXPECT_EQ(qint32(recus[1].Infos.IdentConnexion), 1);
}

// Each link's first frame names the other link. Each such frame is refused against its own link,
// 100 points apiece and 200 together. The valid frames (A's ident 0 and B's own ident) are
// answered on their own sockets. The same must hold with the trace at level 4 and a frame callback
// installed.
TEST_F(ServeurTcp, FramesOfLinksHandledInOnePassAreAdmittedEachAgainstItsOwnLinkWhateverTracesThem) {
    // A high address limit keeps the refusal points from cutting either link during the test.
    BlackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 100000);
    TTraceSimple* trace = TListeTracesSimples::Chercher(kNomTraceReseau);
    ASSERT_TRUE(trace);
    // The trace comes from a global list, so its level is saved here and restored at the end of
    // the test.
    const int niveau = trace->NiveauActivation();
    // Untraced, then watched by a frame tracer and the most detailed network trace.
    for (const bool trace4 : {false, true}) {
        SCOPED_TRACE(trace4);
        qsizetype tracees = 0;
        qsizetype refusees = 0;
        if (trace4) Serveur->SurTrame = [&](TCommunicationIp&, const TypeContexteReception&,
                                            const TypeMessageRecu* message, const QString&) {
            ++(message ? tracees : refusees);
        };
        trace->Activer(trace4 ? 4 : 0);
        TSocketEssai* a = Accepter(61);
        TSocketEssai* b = Accepter(62);
        // The two links were accepted one after the other, so their idents are consecutive.
        const qint32 identA = Serveur->ProchainIdent() - 2;
        const qint32 identB = identA + 1;
        const quint32 avant = Points(61) + Points(62);
        // Both links' bytes wait for one processing pass; each names the other.
        a->Arriver(Pair.Trame(identB, CM_DEMANDER_HOST));
        b->Arriver(Pair.Trame(identA, CM_DEMANDER_HOST));
        a->Arriver(Pair.Trame(0, CM_DEMANDER_HOST));
        b->Arriver(Pair.Trame(identB, CM_DEMANDER_HOST));
        Minuteurs.Executer();
        const QList<TypeMessageTraite> versA = Pair.Lire(*a);
        const QList<TypeMessageTraite> versB = Pair.Lire(*b);
        ASSERT_EQ(versA.size(), 1);
        ASSERT_EQ(versB.size(), 1);
        EXPECT_EQ(qint32(versA[0].Infos.IdentConnexion), identA);
        EXPECT_EQ(qint32(versB[0].Infos.IdentConnexion), identB);
        EXPECT_EQ(Points(61) + Points(62), avant + 200);
        // The tracer saw every frame, and the two refusals as malformed exchanges.
        EXPECT_EQ(tracees, trace4 ? 4 : 0);
        EXPECT_EQ(refusees, trace4 ? 2 : 0);
        Serveur->SurTrame = nullptr;
    }
    trace->Activer(niveau);
    trace->Effacer();
}

// Requests from a link not logged in, or logged in as a plain client, create nothing. Each costs
// 100 points on top of the 1 scored at acceptance, 201 in all. Logged in as Razide, the link gets
// child 2 with the address from the request. Closing the link reports the child's disconnection
// before its own, and only one removal change.
TEST_F(ServeurTcp, OnlyALoggedInIntermediaryCreatesChildrenWhichGoWithIt) {
    QList<qint32> idents;
    Serveur->SurIdentConnexion = [&](TCommunicationTcp&, qint32 demandeur, qint32 attribue) {
        if (demandeur != 0) idents << attribue;
    };
    TSocketEssai* socket = Accepter(60);
    Envoyer(*socket, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(5));  // not logged in
    Loguer(1, GP_Client);
    Envoyer(*socket, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(5));  // not an intermediary
    EXPECT_TRUE(idents.isEmpty());
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 1u);
    EXPECT_EQ(Points(60), 1u + 200u);
    Loguer(1, GP_Razide);
    Envoyer(*socket, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(5));
    // The request comes under the child's ident 2 and is refused, so idents stays {2}.
    Envoyer(*socket, 2, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(6));  // a child is no intermediary
    EXPECT_EQ(idents, QList<qint32>{2});
    EXPECT_EQ(Client(2).Adresse.EnSockAddrIn().sin_addr.s_addr, AdresseEssai(200).sin_addr.s_addr);
    QList<qint32> deconnectes;
    int suppressions = 0;
    Serveur->SurClientDeconnecte = [&](qint32 ident, qint32) { deconnectes << ident; };
    Serveur->SurChangementClientsConnectes = [&](quint32, TypeGenreChangementClientsConnectes changement, qint32) {
        suppressions += changement == GCCC_Suppression;
    };
    socket->FermerParPair();
    Executer();
    EXPECT_EQ(deconnectes, (QList<qint32>{2, 1}));
    EXPECT_EQ(suppressions, 1);
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 0u);
}

// A disconnection stops a processing pass. On a relay's link the frames
// behind a client's disconnection (the next client's request) may be all it
// sends for a while: they are processed without waiting for more bytes,
// unless the link itself is closing.
TEST_F(ServeurTcp, FramesBehindADisconnectionInOneReadWaitForNoFurtherBytes) {
    // Idents as offsets from the link's: 0 the link, 1 its first child.
    struct Cas {
        const char* Nom;
        qint32 Partant;        // the ident the disconnection names
        bool LienFerme;        // the owner closes the link, as the server component does when it leaves
        QList<qint32> Enfants;  // children created
    };
    const Cas cas[] = {
        {"a child leaves", 1, false, {1, 2}},
        {"the link leaves", 0, true, {1}},
    };
    quint8 dernier = 62;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSocketEssai* relais = Accepter(++dernier);
        const qint32 lien = Serveur->ProchainIdent() - 1;
        Loguer(lien, GP_Razide);
        QList<qint32> enfants;
        Serveur->SurIdentConnexion = [&](TCommunicationTcp&, qint32 demandeur, qint32 attribue) {
            if (demandeur != 0) enfants << attribue - lien;
        };
        // When LienFerme is set, the application handler closes the link itself as soon as its own
        // disconnection arrives.
        Serveur->OnDeconnexionApplicatif = [&](TCommunicationTcp&, qint32 ident, TypeModeDeconnexionApplicatif,
                                               TDateTime) {
            if (c.LienFerme && ident == lien) Serveur->DeconnecterClientParIdent(ident, MDA_Aucun, TDateTime());
        };
        Envoyer(*relais, lien, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(5));
        TypeCorpsDeconnexion corps;
        corps.Cause = MDA_Silencieux;
        // The disconnection and the next request arrive in one read. When a child leaves, the
        // request is handled without waiting for more bytes, which gives children 1 and 2. When
        // the link closes, the request is dropped and only child 1 exists.
        relais->Arriver(Pair.Trame(lien + c.Partant, CM_DECONNEXION, corps.Ecrire()) +
                        Pair.Trame(lien, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(6)));
        Executer();
        EXPECT_EQ(enfants, c.Enfants);
        EXPECT_EQ(Client(lien).IdentConnexion == lien, !c.LienFerme);  // a closed link's record is gone
        Serveur->SurIdentConnexion = nullptr;
        Serveur->OnDeconnexionApplicatif = nullptr;
    }
}

// Link 1 is an intermediary with child 5, link 2 is on the archive base, 3 on the published base,
// and 4 is not logged in. A unique destination reaches the socket that carries it, and an unknown
// ident reaches none. The connected kinds skip the named link 2. The logged-in kinds skip the
// named link 1 and link 4. The published-base kind reaches 1 and 3, and Diffusion reaches none
// here.
TEST_F(ServeurTcp, FramesAreRoutedByKindOfExchange) {
    TSocketEssai* s[4] = {Accepter(71), Accepter(72), Accepter(73), Accepter(74)};
    Loguer(1, GP_Razide, GBD_BasePubliee);
    Loguer(2, GP_Client, GBD_BaseArchive);
    Loguer(3, GP_Client, GBD_BasePubliee);  // 4 is not logged in
    Envoyer(*s[0], 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(9));  // child 5 of 1
    for (TSocketEssai* socket : s) Pair.Lire(*socket);
    struct Cas {
        TypeInfosEchange Destination;
        std::array<bool, 4> Atteints;
    };
    const Cas cas[] = {
        {{5, GE_Unique}, {true, false, false, false}},
        {{2, GE_Unique}, {false, true, false, false}},
        {{99, GE_Unique}, {false, false, false, false}},
        {{2, GE_TousConnectes}, {true, false, true, true}},
        {{2, GE_TousConnectesSauf}, {true, false, true, true}},
        {{1, GE_TousLogues}, {false, true, true, false}},
        {{1, GE_TousLoguesSauf}, {false, true, true, false}},
        {{0, GE_TousLoguesAvecBasePublieeDemandee}, {true, false, true, false}},
        {{0, GE_Diffusion}, {false, false, false, false}},
    };
    for (const Cas& c : cas) {
        const qint32 ident = c.Destination.IdentConnexion;
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(ident).arg(int(c.Destination.Genre)).toStdString());
        Serveur->EnvoyerOrdre(c.Destination, CM_DEMANDER_HOST);
        for (int i = 0; i < 4; ++i) {
            const QList<TypeMessageTraite> recus = Pair.Lire(*s[i]);
            // A socket gets at most one copy, even link 1's, which also carries child 5.
            EXPECT_EQ(recus.size(), c.Atteints[size_t(i)] ? 1 : 0) << i + 1;
            // The inner destination is left as it was.
            if (!recus.isEmpty()) {
                EXPECT_EQ(qint32(recus[0].Infos.IdentConnexion), ident);
            }
        }
    }
}

// The socket accepts nothing at first, so the disconnection waits in the queue and the socket
// stays open. It closes only once the queue has been written. A socket that never drains is closed
// after kDelaiFermeture anyway.
TEST_F(ServeurTcp, ADisconnectionMessageLeavesBeforeTheSocketClosesWithoutWaiting) {
    TSocketEssai* socket = Accepter(80);
    socket->Prises = {0};  // the socket is full at first
    Serveur->DeconnecterClientParIdent(1, MDA_DeconnexionParAdministrateur, TDateTime());
    EXPECT_FALSE(socket->FermeParProprietaire);
    socket->Prises.clear();
    socket->Ecouler();  // room again: the queue is written, then the socket closed
    EXPECT_TRUE(socket->FermeParProprietaire);
    EXPECT_EQ(Pair.Ordres(*socket), QList<quint32>{CM_DECONNEXION});
    // A socket that never drains is closed after a bounded delay.
    TSocketEssai* lent = Accepter(81);
    lent->Prises = {0};
    Serveur->DeconnecterClientParIdent(2, MDA_DeconnexionParAdministrateur, TDateTime());
    Minuteurs.Avancer(TCommunicationTcp::kDelaiFermeture);
    EXPECT_TRUE(lent->FermeParProprietaire);
}

// While the peer does not read, the record stays and the message waits. After kDelaiFermeture the
// link is given up and its record removed.
TEST_F(ServeurTcp, AClosingLinkWhosePeerDoesNotReadIsAbandonedAfterTheDelay) {
    TSocketEssai* socket = Accepter(82);
    socket->FermetureApresEcoulement = true;
    Serveur->DeconnecterClientParIdent(1, MDA_DeconnexionParAdministrateur, TDateTime());
    Executer();
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 1u);  // the message waits in the socket
    Minuteurs.Avancer(TCommunicationTcp::kDelaiFermeture);
    Executer();
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 0u);
}

// Unprocessed bytes beyond twice the largest frame allowed before authentication cut the
// connection and score at least 100 points.
TEST_F(ServeurTcp, FramesPiledUpUnprocessedCutTheConnection) {
    TSocketEssai* socket = Accepter(90);
    // Each disconnection message ends a processing pass: the first pass
    // leaves more than one frame of the largest size queued.
    TypeCorpsDeconnexion corps;
    corps.Cause = MDA_Silencieux;
    const QByteArray trame = Pair.Trame(1, CM_DECONNEXION, corps.Ecrire());
    const qint64 limite =
        qint64(TCodecTrames::LongueurMaxTrame(kTailleMaxCorpsAvantAuthentification)) + kTailleEnteteTrame;
    QByteArray lot;
    while (lot.size() <= 2 * limite) lot += trame;
    socket->Arriver(lot);
    Minuteurs.Executer();
    EXPECT_TRUE(socket->FermeParProprietaire);
    EXPECT_GE(Points(90), 100u);
    Executer();
    EXPECT_EQ(Serveur->ClientsConnectes().NombreArticles(), 0u);
}

// Bytes beyond one frame's worth stay in the socket instead of being read at once. With the peer
// draining its answers, every frame is still handled and answered, without a cut.
TEST_F(ServeurTcp, BytesBeyondOneFrameWaitInTheSocketUntilProcessed) {
    TSocketEssai* socket = Accepter(91);
    const QByteArray trame = Pair.Trame(1, CM_DEMANDER_HOST);
    const qint64 limite =
        qint64(TCodecTrames::LongueurMaxTrame(kTailleMaxCorpsAvantAuthentification)) + kTailleEnteteTrame;
    int envoyes = 0;
    // Just over 3 × limite bytes are sent. envoyes counts the frames so that the answers can be
    // matched one for one.
    for (qint64 n = 0; n <= 3 * limite; n += trame.size(), ++envoyes) socket->Arriver(trame);
    EXPECT_GT(socket->OctetsEnAttente(), 0);
    Executer();
    // The peer reads its answers, so that reading goes on.
    for (int i = 0; i < 1000 && socket->OctetsEnAttente() > 0; ++i) {
        socket->Ecouler();
        Executer();
    }
    EXPECT_FALSE(socket->FermeParProprietaire);
    EXPECT_EQ(socket->OctetsEnAttente(), 0);
    EXPECT_EQ(Pair.Lire(*socket).size(), envoyes);
}

// The peer never drains during 8000 requests. Once unsent bytes pass kOctetsNonEnvoyesLecture,
// reading stops, so unsent bytes stay under that threshold plus 512 per frame of one reception
// queue (limite / frame size + 1). Bytes then wait in the socket without a cut. Draining
// afterwards lets all 8000 be answered with host records.
TEST_F(ServeurTcp, APeerThatDoesNotReadItsAnswersIsNotReadUntilTheyDrain) {
    TSocketEssai* socket = Accepter(92);
    const QByteArray trame = Pair.Trame(1, CM_DEMANDER_HOST);
    const qint64 limite =
        qint64(TCodecTrames::LongueurMaxTrame(kTailleMaxCorpsAvantAuthentification)) + kTailleEnteteTrame;
    const int envoyes = 8000;
    for (int i = 0; i < envoyes; ++i) {
        socket->Arriver(trame);
        Minuteurs.Executer();
    }
    // Beyond the threshold, at most the answers to one reception queue.
    EXPECT_LE(socket->OctetsNonEcrits(), TCommunicationTcp::kOctetsNonEnvoyesLecture + (limite / trame.size() + 1) * 512);
    EXPECT_GT(socket->OctetsEnAttente(), 0);
    EXPECT_FALSE(socket->FermeParProprietaire);
    for (int i = 0; i < 10000 && socket->OctetsEnAttente() > 0; ++i) {
        socket->Ecouler();
        Executer();
    }
    EXPECT_EQ(socket->OctetsEnAttente(), 0);
    const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
    EXPECT_EQ(recus.size(), envoyes);
    for (const TypeMessageTraite& m : recus) EXPECT_EQ(m.OrdreId, quint32(CM_ENVOYER_HOST));
}

// Exceptions of three types are thrown from a connection callback, a disconnection callback and a
// timer. Each is caught at the loop and written to the machine journal in the order thrown.
TEST_F(ServeurTcp, AnExceptionFromAnEventStopsAtTheEventLoopAndIsJournalled) {
    TJournalSystemeEnregistre journal;
    Serveur->SurConnexion = [](TCommunicationTcp&, qint32, qint32) { throw Exception(QStringLiteral("refus")); };
    EXPECT_NO_THROW(Accepter(93));
    Serveur->SurDeconnexion = [](TCommunicationTcp&, qint32, qint32) { throw std::runtime_error("panne"); };
    EXPECT_NO_THROW({
        Sockets.DernierSocket()->FermerParPair();
        Executer();
    });
    // Started with delay 0 so that the next Minuteurs.Executer runs it.
    const std::unique_ptr<IMinuteur> minuteur = Minuteurs.CreerMinuteur([] { throw std::bad_alloc(); }, true);
    minuteur->Demarrer(0);
    EXPECT_NO_THROW(Minuteurs.Executer());
    ASSERT_EQ(journal.Textes.size(), 3);
    EXPECT_TRUE(journal.Textes[0].contains(QStringLiteral("refus")));
    EXPECT_TRUE(journal.Textes[1].contains(QStringLiteral("panne")));
    EXPECT_TRUE(journal.Textes[2].contains(QStringLiteral("minuteur")));
}

// The address is trimmed of its spaces and the port parsed. A failed attempt is followed by a new
// socket at the next period. A successful one records the connection ident and clears CnxEnCours.
TEST_F(ServeurTcp, ClientsToCallBackAreTriedEveryTenSeconds) {
    Serveur->AjouterClientAContacter(QStringLiteral(" 192.168.1.100 "), QStringLiteral("49600"), QStringLiteral("A"));
    const std::size_t avant = Sockets.Sockets().size();
    Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiContact);
    ASSERT_EQ(Sockets.Sockets().size(), avant + 1);
    TSocketEssai* essai = Sockets.DernierSocket();
    const quint64 premier = essai->Numero;  // sockets told apart by number: a freed one's address may come back
    EXPECT_EQ(essai->HoteDemande, QStringLiteral("192.168.1.100"));
    EXPECT_EQ(essai->PortDemande, 49600);
    essai->EchouerConnexion();
    Executer();
    Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiContact);
    TSocketEssai* second = Sockets.DernierSocket();
    ASSERT_NE(second->Numero, premier);
    const quint64 deuxieme = second->Numero;
    second->ReussirConnexion();
    Executer();
    // The only entry in the list.
    const TypeClientAContacter entree = Serveur->ClientsAContacter().Donnees(Serveur->ClientsAContacter().ListeNumeros()[0]);
    EXPECT_NE(entree.IdentConnexion, 0u);
    EXPECT_FALSE(entree.CnxEnCours);
    // While connected it is not tried again; once the link ends it is.
    Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiContact);
    EXPECT_EQ(Sockets.DernierSocket()->Numero, deuxieme);
    second->FermerParPair();
    Executer();
    Minuteurs.Avancer(TCommunicationTcpServeur::kDelaiContact);
    ASSERT_NE(Sockets.DernierSocket(), nullptr);
    EXPECT_GT(Sockets.DernierSocket()->Numero, deuxieme);
}

}  // namespace

namespace {

// Network order body for destination 1, unique, of class TOrdre, carrying the given order bytes.
QByteArray OrdreReseau(const QByteArray& ordre) {
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {1, GE_Unique};
    corps.NomClasse = QStringLiteral("TOrdre");
    corps.Ordre = ordre;
    return corps.Ecrire();
}

// The request form of an order as a client writes it: its class, then
// whether its sender awaits the reply.
QByteArray Requete(bool synchrone) {
    const Possede<TBinaryFormatter> ecriture(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    ecriture->WriteString(QStringLiteral("TOrdreEssai"));
    ecriture->WriteBoolean(synchrone);
    // The formatter wrote into a memory stream, and its bytes are the request.
    return static_cast<TMemoryStream*>(ecriture->GetStream())->Bytes();
}

// Only orders whose sender awaits the reply are held. With kOrdresEnVolMax of them in flight, the
// four others wait. One reply lets one more through. After kDelaiOrdresEnVol the unanswered ones
// are freed, so the last three pass while the link stays open.
TEST_F(ServeurTcp, OrdersAwaitingTheirRepliesAreCappedPerLinkAndAnUnansweredOneIsFreedAfterTheDelay) {
    // Every order is authorized, so the counts depend on the cap alone.
    Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
    int recus = 0;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau&) {
        ++recus;
    };
    TSocketEssai* socket = Accepter(96);
    const auto arriver = [&](bool synchrone, int nombre) {
        QByteArray lot;
        for (int i = 0; i < nombre; ++i) lot += Pair.Trame(1, CM_ENVOYER_OrdreReseau, OrdreReseau(Requete(synchrone)));
        socket->Arriver(lot);
        Executer();
    };
    const int cap = TCommunicationTcp::kOrdresEnVolMax;
    // Orders that await no reply are not held.
    arriver(false, cap + 4);
    EXPECT_EQ(recus, cap + 4);
    recus = 0;
    arriver(true, cap + 4);
    EXPECT_EQ(recus, cap);
    // Each reply lets the next one through.
    Serveur->RepondreOrdreReseau(Serveur->DestinationUnique(1), QStringLiteral("TOrdreEssai"), {});
    Executer();
    EXPECT_EQ(recus, cap + 1);
    // Replies that never come hold the link only so long.
    Minuteurs.Avancer(TCommunicationTcp::kDelaiOrdresEnVol);
    Executer();
    EXPECT_EQ(recus, cap + 4);
    EXPECT_FALSE(socket->FermeParProprietaire);
}

// Whoever says it is an intermediary: its caps grow with the children it
// holds (orders awaiting their reply, and unsent bytes past which it is
// cut), never below a plain client's.
TEST_F(ServeurTcp, AnIntermediarysCapsGrowWithItsLiveChildrenOnly) {
    Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
    int recus = 0;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau&) {
        ++recus;
    };
    // The plain cap on unsent bytes. The three-child case is held to 3 ×
    // kOctetsNonEnvoyesParEnfant instead.
    Serveur->OctetsNonEnvoyesMax = 100000;
    const int cap = TCommunicationTcp::kOrdresEnVolMax;
    const qint64 parEnfant = TCommunicationTcpServeur::kOctetsNonEnvoyesParEnfant;
    const struct {
        const char* Nom;
        TypeGenreProcess Genre;
        int Enfants, Admis;
        qint64 Tenus;  // unsent bytes held without a cut
    } cas[] = {{"client", GP_Client, 0, cap, 100000},
               {"intermédiaire seul", GP_Razide, 0, cap, 100000},
               {"intermédiaire de 3", GP_Razide, 3, 3 * cap, 3 * parEnfant}};
    quint8 dernier = 90;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSocketEssai* socket = Accepter(++dernier);
        const qint32 lien = Serveur->ProchainIdent() - 1;
        Loguer(lien, c.Genre);
        for (int i = 0; i < c.Enfants; ++i) Envoyer(*socket, lien, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(i + 1));
        recus = 0;
        QByteArray lot;
        // Four times the plain cap of awaited orders, which exceeds both the plain cap and three
        // times it.
        for (int i = 0; i < 4 * cap; ++i) lot += Pair.Trame(lien, CM_ENVOYER_OrdreReseau, OrdreReseau(Requete(true)));
        socket->Arriver(lot);
        Executer();
        EXPECT_EQ(recus, c.Admis);
        // Unsent bytes: up to its cap, then cut.
        socket->Ecouler();
        // With capacity 0 nothing leaves the socket, so every byte counts as unsent. Exactly Tenus
        // bytes are held, and 200 more cut the link.
        socket->Capacite = 0;
        static_cast<IHoteCodec&>(*Serveur).EnvoyerTrameTransport({lien, GE_Unique}, QByteArray(c.Tenus, 'x'));
        EXPECT_FALSE(socket->FermeParProprietaire);
        static_cast<IHoteCodec&>(*Serveur).EnvoyerTrameTransport({lien, GE_Unique}, QByteArray(200, 'x'));
        EXPECT_TRUE(socket->FermeParProprietaire);
    }
}

// Every order is refused here. A readable order that awaits no reply is dropped silently. An
// unreadable one might be awaited, so it is answered with TOrdreDeclencherException. The order
// callback never runs.
TEST_F(ServeurTcp, ARefusedOrderThatMayBeAwaitedIsAnsweredWithTheExceptionOrder) {
    Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return false; };
    int executes = 0;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau&) {
        ++executes;
    };
    TSocketEssai* socket = Accepter(95);
    // An asynchronous order: dropped.
    const Possede<TNotificationsReseau> notifications(Creer<TNotificationsReseau>(false));
    const Possede<TBinaryFormatter> ecriture(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    ecriture->WriteInterface(notifications.get(), TFSModeRequete::Instance());
    Envoyer(*socket, 1, CM_ENVOYER_OrdreReseau,
            OrdreReseau(static_cast<TMemoryStream*>(ecriture->GetStream())->Bytes()));
    EXPECT_TRUE(Pair.Lire(*socket).isEmpty());
    // One that cannot be read may be awaited: answered.
    Envoyer(*socket, 1, CM_ENVOYER_OrdreReseau, OrdreReseau("illisible"));
    const QList<TypeMessageTraite> recus = Pair.Lire(*socket);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].OrdreId, CM_REPONDRE_OrdreReseau);
    EXPECT_EQ(TypeCorpsRepondreOrdreReseau::Lire(recus[0].Corps).NomClasse, QStringLiteral("TOrdreDeclencherException"));
    EXPECT_EQ(executes, 0);
}

}  // namespace

namespace {

// Journalled once a minute per peer address, with the count of the others.
TEST_F(ServeurTcp, APeersSocketErrorIsJournalledNeverShown) {
    const Ref<TServicesInterfaceUtilisateurSansEcran> ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    // The headless service is in place for the test's scope, so any message shown would be
    // counted.
    const TServiceEnPlace uiEnPlace(IServicesInterfaceUtilisateur::IID, ui.get());
    TSocketEssai* socket = Accepter(96);
    for (int i = 0; i < 3; ++i) socket->Echouer(TypeErreurSocket::Lecture, 5);
    EXPECT_EQ(ui->NombreMessages(), 0);
    EXPECT_EQ(Evenements().filter(QStringLiteral("TraiterErreurSocket")).size(), 1);
    Horloge.AvancerSecondes(60);
    socket->Echouer(TypeErreurSocket::Lecture, 5);
    const QStringList lignes = Evenements().filter(QStringLiteral("TraiterErreurSocket"));
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_TRUE(lignes[1].contains(QStringLiteral("(et 2 semblables non journalisées depuis la précédente)")))
        << lignes[1].toStdString();
}

// A peer that falls silent after a burst: the server's tick tells the
// count once the minute has passed.
TEST_F(ServeurTcp, ThePeersSocketErrorsLeftOutAreToldOnceTheMinuteHasPassed) {
    TSocketEssai* socket = Accepter(96);
    for (int i = 0; i < 3; ++i) socket->Echouer(TypeErreurSocket::Lecture, 5);
    ASSERT_EQ(Evenements().filter(QStringLiteral("TraiterErreurSocket")).size(), 1);
    // One journal period plus one contact period lets the server's periodic tick write the pending
    // count with no further error.
    Minuteurs.Avancer(TJournalParSource::kPeriodeMs + TCommunicationTcpServeur::kDelaiContact);
    const QStringList lignes = Evenements().filter(QStringLiteral("TraiterErreurSocket"));
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_TRUE(lignes[1].contains(QStringLiteral("(et 2 semblables non journalisées depuis la précédente)")))
        << lignes[1].toStdString();
}

// A host record under a child's ident is stored on the child and answered on that ident.
// GP_Inconnu would be refused on a link of its own, but here it is accepted and costs no points.
TEST_F(ServeurTcp, AChildsHostRecordIsAnsweredOnItsIdentWithoutThePrivilegeCheck) {
    TSocketEssai* relais = Accepter(97);
    Loguer(1, GP_Razide);
    Envoyer(*relais, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(4));
    Pair.Lire(*relais);
    const quint32 avant = Points(97);
    Envoyer(*relais, 2, CM_ENVOYER_HOST, HostClient(GP_Inconnu));  // a kind no address may run
    const QList<TypeMessageTraite> recus = Pair.Lire(*relais);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].OrdreId, CM_ENVOYER_HOST);
    EXPECT_EQ(qint32(recus[0].Infos.IdentConnexion), 2);
    EXPECT_EQ(Points(97), avant);
    EXPECT_EQ(Client(2).Host, QStringLiteral("poste"));
}

}  // namespace

namespace {

// With EnfantsMax at 3, five requests give three children. The two refusals write a single
// security anomaly line within the minute.
TEST_F(ServeurTcp, AnIntermediarysChildrenAreCappedAndRefusalsJournalled) {
    Serveur->EnfantsMax = 3;
    TSocketEssai* relais = Accepter(98);
    Loguer(1, GP_Razide);
    for (qint32 i = 0; i < 5; ++i) Envoyer(*relais, 1, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(i));
    EXPECT_EQ(Serveur->ClientsConnectes().Enfants(1).size(), 3);
    // The count the cap reads, for the intermediary, a child and an unknown ident.
    for (const qint32 ident : {1, 2, 99})
        EXPECT_EQ(Serveur->ClientsConnectes().NombreEnfants(ident), Serveur->ClientsConnectes().Enfants(ident).size()) << ident;
    // Once a minute per intermediary.
    EXPECT_EQ(Evenements().filter(QStringLiteral("TraiterDemandeIdentConnexion")).size(), 1);
    EXPECT_TRUE(Evenements().last().startsWith(QStringLiteral("Sécurité | Anomalie")));
}

// Past either cap, the intermediary hears at once that its child has no
// connection (the ident 0 for its number), rather than waiting for ever.
TEST_F(ServeurTcp, IntermediariesTogetherHoldABoundedNumberOfChildrenAndARefusalIsAnswered) {
    // One intermediary may hold 3 children, all together 4. A's fourth is refused by its own cap.
    // B's second is refused because 3 + 1 already fills the total.
    Serveur->EnfantsMax = 3;
    Serveur->EnfantsIntermediairesMax = 4;
    TSocketEssai* a = Accepter(98);
    TSocketEssai* b = Accepter(99);
    Loguer(1, GP_Razide);
    Loguer(2, GP_Razide);
    // Returns the ident granted, 0 when refused, or -1 when no answer came. The answer must name
    // the child's own number.
    const auto annoncer = [&](TSocketEssai& socket, qint32 lien, qint32 numero) {
        Envoyer(socket, lien, CM_DEMANDER_IDENT_CONNEXION, DemandeIdent(numero));
        for (const TypeMessageTraite& m : Pair.Lire(socket))
            if (m.OrdreId == CM_ENVOYER_IDENT_CONNEXION) {
                const TypeCorpsEnvoyerIdentConnexion corps = TypeCorpsEnvoyerIdentConnexion::Lire(m.Corps);
                EXPECT_EQ(corps.IdentDemandeur, numero);
                return corps.IdentAttribue;
            }
        return -1;
    };
    // Standing alone, a server answers a child at once.
    Serveur->SurIdentConnexion = [&](TCommunicationTcp&, qint32 demandeur, qint32 attribue) {
        // Answers on the parent's link at once, so a granted ident reaches the intermediary within
        // the same step.
        if (demandeur != 0) Serveur->EnvoyerIdentConnexion(Client(attribue).IdentConnexionParent, demandeur, attribue);
    };
    const struct {
        TSocketEssai* Socket;
        qint32 Lien, Numero;
        bool Accorde;
    } cas[] = {{a, 1, 11, true}, {a, 1, 12, true}, {a, 1, 13, true}, {a, 1, 14, false},  // its own cap
               {b, 2, 21, true}, {b, 2, 22, false}};                                    // all together
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Numero);
        const qint32 attribue = annoncer(*c.Socket, c.Lien, c.Numero);
        EXPECT_EQ(attribue != 0, c.Accorde) << attribue;
    }
    EXPECT_EQ(Serveur->NombreEnfants(), 4);
    // The intermediary gone, its children with it: room again.
    a->FermerParPair();
    Executer();
    // Closing A removes its three children and leaves B's one, so B's next child fits under the
    // total of 4.
    EXPECT_EQ(Serveur->NombreEnfants(), 1);
    EXPECT_GT(annoncer(*b, 2, 23), 0);
}
}  // namespace

namespace {

// Before its login, a link enciphered by its handshake sends no body larger
// than what clients send then: a larger one, or a short frame announcing
// one, is scored as malformed without being handled or inflated. Logged in
// (an intermediary is), it may send up to the largest frame.
TEST_F(ServeurTcp, ALinkNotLoggedInSendsNoBodyBeyondWhatClientsSendBeforeTheirLogin) {
    const QString cle = QStringLiteral("cle de session");
    TypeInfosFluxDonnees chiffre;
    ChiffrerInfosFluxDonnees(chiffre, cle);
    // The peer enciphers its frames with this reception format, built from the same key as the
    // server's record.
    const TypeEntreeFluxDonnees entree = chiffre.Format[TypeInfosFluxDonnees::kReception];
    Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
    int recus = 0;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau&) {
        ++recus;
    };
    const qsizetype avantLogin = TCommunicationTcpServeur::kTailleMaxCorpsAvantLogin;
    const qsizetype avantAuthentification = kTailleMaxCorpsAvantAuthentification;
    constexpr qsizetype kBombe = 4 * 1024 * 1024;  // zeros: a few KB on the wire
    const struct {
        const char* Nom;
        bool Chiffre;
        TypeGenreProcess Logue;  // GP_Inconnu: not logged in
        qsizetype Taille;
        bool Traite;
    } cas[] = {
        {"in clear, a host record's size", false, GP_Inconnu, avantAuthentification, true},
        {"in clear, beyond", false, GP_Inconnu, avantAuthentification + 1, false},
        {"enciphered, at the bound", true, GP_Inconnu, avantLogin, true},
        {"enciphered, beyond", true, GP_Inconnu, avantLogin + 1, false},
        {"enciphered, a bomb", true, GP_Inconnu, kBombe, false},
        {"logged in, beyond the bound", true, GP_Client, avantLogin + 1, true},
        {"logged in, a bomb", true, GP_Client, kBombe, true},
        {"a logged-in intermediary, a bomb", true, GP_Razide, kBombe, true},
    };
    quint8 dernier = 120;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        ++dernier;
        TSocketEssai* socket = Accepter(dernier);
        const qint32 ident = Serveur->ProchainIdent() - 1;
        quint32 numero = 0;
        TypeClientIP client;
        ASSERT_TRUE(Serveur->LireClient(ident, numero, client));
        // Only the server's record of this link is switched to enciphered, with the same key as
        // the peer.
        if (k.Chiffre) ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, cle);
        Serveur->EcrireClient(numero, client, false);
        if (k.Logue != GP_Inconnu) Loguer(ident, k.Logue);
        // The order's length is Taille less the fixed header's size, so the body's size follows
        // Taille.
        const QByteArray ordre(k.Taille - qsizetype(sizeof(TypeEnteteEnvoyerOrdreReseau)), '\0');
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.NomClasse = QStringLiteral("TOrdre");
        corps.Ordre = ordre;
        const QByteArray trame = Pair.Trame(ident, CM_ENVOYER_OrdreReseau, corps.Ecrire());
        THoteEssai hote;
        // A separate codec with a dummy host enciphers the frame as the peer would.
        TCodecTrames codec(hote);
        const QByteArray ecrits = k.Chiffre ? codec.ChiffrerTrame(trame, entree).toByteArray() : trame;
        recus = 0;
        const TMesureTas mesure;
        socket->Arriver(ecrits);
        Minuteurs.Executer();
        // Refused on the size its head announces, before its body is inflated.
        if (!k.Traite && TMesureTas::PicConnu()) {
            // For the 4 MB bomb the wire carries a few KB, so this bound stays far below the
            // inflated size.
            EXPECT_LT(mesure.Pic(), 8 * ecrits.size() + 512 * 1024);
        }
        EXPECT_EQ(recus, k.Traite ? 1 : 0);
        // A refused frame scores at least 100 points. A handled one stays below 100, counting the
        // acceptance point.
        EXPECT_EQ(Points(dernier) >= 100, !k.Traite) << Points(dernier);
    }
}

}  // namespace
