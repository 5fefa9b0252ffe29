// Outside clients through the relay program to the stand-in data server,
// each a process of its own on 127.0.0.1: what the clients get and what the
// data server's trace shows.

#include "EssaiOutilsReseau.h"

#include <QTcpServer>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

struct TraverseeRelais : EssaiOutilsReseau {
    // The data server trusts the relay: only the relay's black-listing is
    // under test.
    void DemarrerDonnees(const QStringList& options = {}) { Demarrer(RelaisPrivilegie() + options); }
    // The first ident written by a client ("connecté #n").
    static QString Ident(const QString& sortie) {
        return QRegularExpression(QStringLiteral("connecté #(\\d+)")).match(sortie).captured(1);
    }
    // A client's large exchange (its options, the line that tells it done)
    // and, beside it, another's three small echoes: each gets its replies.
    void UnGrosEchangeAupresDUnVoisin(const QStringList& options, const QString& fait) {
        auto gros = ClientRelais(Login(5) + options + QStringList{QStringLiteral("--attente"), QStringLiteral("60000")});
        auto voisin = ClientRelais(Login(6) + QStringList{QStringLiteral("--echos"), QStringLiteral("3"),
                                                          QStringLiteral("--taille"), QStringLiteral("1024"),
                                                          QStringLiteral("--attente"), QStringLiteral("60000")});
        QString sortie;
        EXPECT_EQ(Executer(*gros, sortie), 0) << sortie.toStdString() << Relais->Tout().toStdString();
        EXPECT_TRUE(sortie.contains(fait)) << sortie.toStdString();
        EXPECT_EQ(Executer(*voisin, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("échos 3 de 1024 octets reçus intacts"))) << sortie.toStdString();
    }
};

TEST_F(TraverseeRelais, ClientsLogInAndEchoThroughTheRelayEveryFrameEncipheredOnceAuthenticated) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    const int tailles[] = {0, 1024, 1024 * 1024};
    std::vector<std::unique_ptr<TProcessusEssai>> clients;
    for (const int taille : tailles)
        clients.push_back(ClientRelais(Login(5 + int(clients.size())) +
                                       QStringList{QStringLiteral("--echos"), QStringLiteral("3"), QStringLiteral("--taille"),
                                                   QString::number(taille), QStringLiteral("--attente"), QStringLiteral("20000"),
                                                   QStringLiteral("--trace")}));
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(tailles[i]);
        QString sortie;
        ASSERT_EQ(Executer(*clients[i], sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("login utilisateur %1 statut").arg(5 + i))) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("échos 3 de %1 octets reçus intacts").arg(tailles[i])));
        // Its inside connection on the data server carried its orders.
        const QString n = Ident(sortie);
        const QRegularExpressionMatch fille =
            Serveur->ChercherLigne(QStringLiteral("^connexion #(\\d+) \\(demandeur %1\\)$").arg(n));
        ASSERT_TRUE(fille.hasMatch()) << Serveur->Tout().toStdString();
        const QString m = fille.captured(1);
        EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^ordre #%1 TOrdreEcho$").arg(m)).hasMatch());
        // Both links enciphered every order once the handshake was over.
        const QRegularExpression claire(QStringLiteral("^trame tcp #\\d+ CM_REPONDRE_OrdreReseau.* octets$"));
        EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("trame tcp #\\d+ CM_REPONDRE_OrdreReseau.* chiffrée\\n"))))
            << sortie.toStdString();
        EXPECT_TRUE(clients[i]->Lignes().filter(claire).isEmpty()) << sortie.toStdString();
        EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^trame tcp #%1 CM_ENVOYER_OrdreReseau.* chiffrée$").arg(m))
                        .hasMatch());
        EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("^trame tcp #%1 CM_ENVOYER_OrdreReseau.* octets$").arg(m), 0)
                         .hasMatch());
    }
}

// The data server scores each client of the relay under (relay, client's
// address) and keeps such pairs for 62 addresses of one intermediary: it
// lists the relay's address as privileged, as scripts/run.sh starts it, so
// clients from more addresses than that are served through the relay.
TEST_F(TraverseeRelais, ClientsFromMoreAddressesThanTheDataServersShareOfPairsAreServed) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    // 64 clients logged in together, each from an address of its own.
    auto clients = ClientRelais({QStringLiteral("--charge"), QStringLiteral("64"), QStringLiteral("--logins"),
                                 QStringLiteral("8"), QStringLiteral("--inactif"), QStringLiteral("--duree"),
                                 QStringLiteral("1"), QStringLiteral("--adresse-locale"), QStringLiteral("127.0.3.1"),
                                 QStringLiteral("--adresses-locales"), QStringLiteral("64"), QStringLiteral("--attente"),
                                 QStringLiteral("20000")});
    QString sortie;
    EXPECT_EQ(Executer(*clients, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("charge connectés 64 en"))) << sortie.toStdString();
}

TEST_F(TraverseeRelais, AClientGetsItsIdentOnlyOnceItsInsideConnectionExistsAndMayLeaveBefore) {
    // Eight times the first client's patience: a slow machine still sees
    // it give up first.
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--retard-connexion-fille"), QStringLiteral("4000")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    // It gives up before the data server made its connection: no ident came.
    auto presse = ClientRelais({QStringLiteral("--attente"), QStringLiteral("500")});
    QString sortie;
    EXPECT_EQ(Executer(*presse, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("connexion sans réponse"))) << sortie.toStdString();
    // The connection made for it afterwards is let go on the data server.
    const QRegularExpressionMatch fille = Serveur->ChercherLigne(QStringLiteral("^connexion #(\\d+) \\(demandeur [1-9]"));
    ASSERT_TRUE(fille.hasMatch()) << Serveur->Tout().toStdString();
    EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^déconnexion demandée #%1 cause 1$").arg(fille.captured(1))).hasMatch())
        << Serveur->Tout().toStdString();
    // A patient one gets it, and logs in.
    auto patient = ClientRelais(Login(5) + QStringList{QStringLiteral("--attente"), QStringLiteral("20000")});
    EXPECT_EQ(Executer(*patient, sortie), 0) << sortie.toStdString();
}

TEST_F(TraverseeRelais, DisconnectionsInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--panne"), QStringLiteral("fermer"), QStringLiteral("--panne-apres"),
                                      QStringLiteral("2")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    // A client that leaves: its inside connection goes on the data server.
    auto partant = ClientRelais(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    QString sortie;
    ASSERT_EQ(Executer(*partant, sortie), 0) << sortie.toStdString();
    const QRegularExpressionMatch fille =
        Serveur->ChercherLigne(QStringLiteral("^connexion #(\\d+) \\(demandeur %1\\)$").arg(Ident(sortie)));
    ASSERT_TRUE(fille.hasMatch());
    EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^déconnexion demandée #%1 cause 1$").arg(fille.captured(1))).hasMatch())
        << Serveur->Tout().toStdString();

    // The data server closing its links: every outside client is told the
    // server stopped (cause 4); the relay lives on and looks for the data
    // server again.
    auto temoin = ClientRelais(Login(7) + AttendreDiffusions());
    ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 7")).hasMatch()) << temoin->Tout().toStdString();
    auto declencheur = ClientRelais(Login(9) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    EXPECT_EQ(Executer(*declencheur, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("déconnexion cause 4"))) << sortie.toStdString();
    EXPECT_EQ(Executer(*temoin, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("déconnexion cause 4"))) << sortie.toStdString();
    EXPECT_EQ(Relais->Terminer(1000), -1) << Relais->Tout().toStdString();
}

TEST_F(TraverseeRelais, ASilentDataServerNeitherHangsTheRelayNorItsClients) {
    // Listening, never answering: the relay never goes in service, and
    // still stops at once when told.
    QTcpServer muet;
    ASSERT_TRUE(muet.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    PortTcp = QString::number(muet.serverPort());
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    Relais = LancerRelais();
    ASSERT_TRUE(muet.waitForNewConnection(TProcessusEssai::kAttenteMax)) << Relais->Tout().toStdString();
    EXPECT_FALSE(Relais->AttendreLigne(QStringLiteral("En service : "), 2000).hasMatch());
    Relais->Arreter();
    EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();

    // Silent on orders: the client's wait ends, the relay goes on serving.
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--panne"), QStringLiteral("silence")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    // Each of its waits long enough for a slow machine's login.
    auto client = ClientRelais(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("1"), QStringLiteral("--attente"),
                                                      QStringLiteral("6000")});
    QString sortie;
    EXPECT_EQ(Executer(*client, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("écho 1 en échec"))) << sortie.toStdString();
    auto suivant = ClientRelais(Login(6));
    EXPECT_EQ(Executer(*suivant, sortie), 0) << sortie.toStdString();
}

TEST_F(TraverseeRelais, ABroadcastReachesEveryLoggedInClient) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    auto attente = ClientRelais(Login(7) + AttendreDiffusions());
    ASSERT_TRUE(attente->AttendreLigne(QStringLiteral("^login utilisateur 7")).hasMatch()) << attente->Tout().toStdString();
    auto demande = ClientRelais(Login(13) + QStringList{QStringLiteral("--diffusion")});
    QString sortie;
    EXPECT_EQ(Executer(*demande, sortie), 0) << sortie.toStdString();
    EXPECT_EQ(Executer(*attente, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("diffusion reçue utilisateur 20")));
}

TEST_F(TraverseeRelais, DiscoveryAnswersTheExactApplicationNameOnly) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--sans-udp")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Udp = true}));
    VerifierDecouverte(PortUdpRelais);
}

// Datagrams that answer a burst of presence requests from one socket.
int ReponsesARafale(quint16 port, int demandes) {
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0)) return -1;
    QByteArray corps(12, '\0');
    corps[0] = 3;  // a client
    corps[1] = 3;
    corps.replace(2, 3, "ZEB");
    const QByteArray datagramme = QByteArray::fromHex(EssaiOutilsReseau::Trame(0x1, 0, corps).toLatin1());
    for (int i = 0; i < demandes; ++i) socket.writeDatagram(datagramme, QHostAddress(QStringLiteral("127.0.0.1")), port);
    // Until a second passes without an answer.
    int reponses = 0;
    while (socket.waitForReadyRead(1000))
        while (socket.hasPendingDatagrams()) {
            socket.receiveDatagram();
            ++reponses;
        }
    return reponses;
}

TEST_F(TraverseeRelais, AFloodOfPresenceRequestsIsCappedAsTheSecurityLevelSays) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--sans-udp")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Udp = true, .Niveau = 4}));
    const quint16 port = quint16(PortUdpRelais.toUInt());
    const int uneSeule = ReponsesARafale(port, 1);
    ASSERT_GE(uneSeule, 1);
    // 50 a second at the strictest level, then a pause of 30 s: a burst of
    // 300 gets the answers of about the first 50 only.
    const int rafale = ReponsesARafale(port, 300);
    EXPECT_GE(rafale, uneSeule) << Relais->Tout().toStdString();
    EXPECT_LE(rafale, 52 * uneSeule) << Relais->Tout().toStdString();
    // Within the pause, even one request is not answered.
    EXPECT_EQ(ReponsesARafale(port, 1), 0);
}

// The exit from the black-list after its delay (ten minutes at this level,
// which no setting shortens) is a test of the relay's halves on fake links.
TEST_F(TraverseeRelais, ThreeWrongPasswordsAtTheStrictestLevelBlackListTheAddress) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 4}));
    auto devin = ClientRelais(Login(5, QStringLiteral("FAUX")) + QStringList{QStringLiteral("--essais-login"), QStringLiteral("3")});
    QString sortie;
    EXPECT_EQ(Executer(*devin, sortie), 1);
    EXPECT_EQ(sortie.count(QStringLiteral("résultat 3")), 3) << sortie.toStdString();
    // Refused on arrival, before anything it sends is read; another address is not.
    EXPECT_TRUE(Refuse(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(Refuse(QStringLiteral("127.0.0.2")));
}

TEST_F(TraverseeRelais, MalformedFramesAreScoredAndCutNothingReachesTheDataServerOthersGoOn) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    auto temoin = ClientRelais(Login(9) + AttendreDiffusions());
    ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 9")).hasMatch()) << temoin->Tout().toStdString();
    const QString inconnu = Trame(0x7777777, 0, {});
    const QString horsBornes = Trame(0x40001, 0, QByteArray(3, '\0'));  // a login request is 8 bytes
    const struct {
        const char* nom;
        QStringList ecritures;
        bool parOctet;
    } cas[] = {
        {"bad version", {QStringLiteral("0200040000000000000000")}, false},
        {"bad format", {QStringLiteral("0109040000000000000000")}, false},
        {"length beyond the protocol", {QStringLiteral("0100ffffffff")}, false},
        {"corrupt zlib", {QStringLiteral("010008000000deadbeefdeadbeef")}, false},
        {"body out of range", {horsBornes}, false},
        {"unknown order", {inconnu}, false},
        {"split byte by byte", {inconnu}, true},
        {"two frames in one segment", {inconnu + horsBornes}, false},
    };
    int adresse = 20;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString locale = QStringLiteral("127.0.0.%1").arg(++adresse);
        auto brut = Brut(locale, c.ecritures, c.parOctet);
        QString sortie;
        EXPECT_EQ(Executer(*brut, sortie), 0) << sortie.toStdString();
        // Scored as a malformed exchange, which black-lists its address.
        EXPECT_TRUE(Refuse(locale)) << Relais->Tout().toStdString();
    }
    // None of it reached the data server, where no frame was malformed.
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("^malformée"), 0).hasMatch()) << Serveur->Tout().toStdString();
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("0x7777777"), 0).hasMatch());
    // The other client goes on and hears the broadcast.
    auto demande = ClientRelais(Login(15) + QStringList{QStringLiteral("--diffusion")});
    QString sortie;
    EXPECT_EQ(Executer(*demande, sortie), 0) << sortie.toStdString();
    EXPECT_EQ(Executer(*temoin, sortie), 0) << sortie.toStdString();
}

TEST_F(TraverseeRelais, ForgedIdentsAndEarlyMessagesAreDroppedAndScored) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--retard-connexion-fille"), QStringLiteral("1000")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    auto temoin = ClientRelais(Login(9) + AttendreDiffusions());
    const QRegularExpressionMatch connecte = temoin->AttendreLigne(QStringLiteral("^connecté #(\\d+)$"));
    ASSERT_TRUE(connecte.hasMatch()) << temoin->Tout().toStdString();
    const qint32 identTemoin = connecte.captured(1).toInt();
    ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 9")).hasMatch()) << temoin->Tout().toStdString();
    const QByteArray identification(73, '\0');
    const struct {
        const char* nom;
        QString trame;
    } cas[] = {
        // Under the other client's ident.
        {"forged ident", Trame(0x40101, identTemoin, identification)},
        // Before the data server made its inside connection.
        {"early message", Trame(0x40101, 0, identification)},
    };
    int adresse = 40;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString locale = QStringLiteral("127.0.0.%1").arg(++adresse);
        auto brut = Brut(locale, {c.trame});
        QString sortie;
        EXPECT_EQ(Executer(*brut, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(Refuse(locale)) << Relais->Tout().toStdString();
    }
    // Only the identifications of the relay and of the witness reached the data server.
    const QStringList identifications =
        Serveur->Lignes().filter(QRegularExpression(QStringLiteral("^trame tcp #\\d+ CM_DEMANDER_IDENTIFICATION")));
    EXPECT_EQ(identifications.size(), 2) << Serveur->Tout().toStdString();
    auto demande = ClientRelais(Login(15) + QStringList{QStringLiteral("--diffusion")});
    QString sortie;
    EXPECT_EQ(Executer(*demande, sortie), 0) << sortie.toStdString();
    EXPECT_EQ(Executer(*temoin, sortie), 0) << sortie.toStdString();
}

// A reply far above the streaming threshold goes down through the relay's
// worker threads and reaches its client whole, while a client beside it is
// served.
TEST_F(TraverseeRelais, ALargeReplyCrossesTheRelayAsAStreamWhileAnotherClientIsServed) {
    const qint64 taille = 20 * 1024 * 1024;
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--echo-enorme"), QStringLiteral("64"),
                                             QStringLiteral("--taille-enorme"), QString::number(taille)}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    UnGrosEchangeAupresDUnVoisin({QStringLiteral("--charge"), QStringLiteral("1"), QStringLiteral("--duree"),
                                  QStringLiteral("1"), QStringLiteral("--taille"), QStringLiteral("64"),
                                  QStringLiteral("--taille-reponse"), QString::number(taille)},
                                 QStringLiteral("1 réponses"));
}

// An order far above the streaming threshold goes up through the relay's
// worker threads, and its echo down, whole, while a client beside it is
// served: on the one link up, only its own frames wait behind it.
TEST_F(TraverseeRelais, ALargeOrderCrossesTheRelayAsAStreamWhileAnotherClientIsServed) {
    const QString taille = QString::number(8 * 1024 * 1024);
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    UnGrosEchangeAupresDUnVoisin({QStringLiteral("--echos"), QStringLiteral("1"), QStringLiteral("--taille"), taille},
                                 QStringLiteral("échos 1 de %1 octets reçus intacts").arg(taille));
}

}  // namespace
