// The scripted client against the stand-in data server, each in a process
// of its own on 127.0.0.1: what the client gets and what the server's trace
// shows.

#include "EssaiOutilsReseau.h"

#include <QFileInfo>

namespace {

using ServeurEtClient = EssaiOutilsReseau;

// Each program is given a bad command line and must exit with code 2, printing an error that
// starts with its own file name and " : ". The cases cover an unknown option, a TCP port above
// 65535, an option missing its value, a fault name the server does not know, a malformed number of
// echoes or a bad hex string, and a word without dashes. A three-part --version is refused here,
// while a four-part one is accepted in AServerOfAnotherVersionIsRefused. Afterwards --help must
// exit with 0.
TEST_F(ServeurEtClient, ExitCodeTwoAndAClearErrorOnAWrongCommandLine) {
    // Each case pairs a program path, given by a build macro, with the arguments it must reject.
    const struct {
        const char* programme;
        QStringList arguments;
    } cas[] = {
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--inconnue")}},
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--port-tcp"), QStringLiteral("70000")}},
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--port-tcp")}},
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--panne"), QStringLiteral("explosion")}},
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--version"), QStringLiteral("20.0.1")}},
        {ORVO_SERVEUR_DONNEES, {QStringLiteral("--base"), QStringLiteral("x"), QStringLiteral("--utilisateurs"), QStringLiteral("3")}},
        {ORVO_CLIENT_ESSAI, {QStringLiteral("--echos"), QStringLiteral("-1")}},
        {ORVO_CLIENT_ESSAI, {QStringLiteral("--login"), QStringLiteral("LOGIN 3")}},
        {ORVO_CLIENT_ESSAI, {QStringLiteral("--brut-hex"), QStringLiteral("zz")}},
        {ORVO_CLIENT_ESSAI, {QStringLiteral("sans-tirets")}},
        {ORVO_ECRIRE_BASE, {QStringLiteral("--graine")}},
        {ORVO_ECRIRE_BASE, {QStringLiteral("--utilisateurs"), QStringLiteral("-3")}},
    };
    // Each program is started directly, with no server running, because it must stop while reading
    // its arguments. Terminer waits for the process and returns its exit code.
    for (const auto& c : cas) {
        // The trace holds the whole command line, so a failure names its case.
        SCOPED_TRACE((QString::fromLatin1(c.programme) + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString());
        TProcessusEssai p(QString::fromLatin1(c.programme), c.arguments);
        EXPECT_EQ(p.Terminer(), 2);
        const QString sortie = p.Tout();
        // QFileInfo::fileName removes the directory, so the check still holds when the macro is a
        // full path.
        EXPECT_TRUE(sortie.contains(QFileInfo(QString::fromLatin1(c.programme)).fileName() + QStringLiteral(" : ")))
            << sortie.toStdString();
    }
    // The help text of each program must list the --help option itself.
    for (const char* programme : {ORVO_SERVEUR_DONNEES, ORVO_CLIENT_ESSAI, ORVO_ECRIRE_BASE}) {
        TProcessusEssai aide(QString::fromLatin1(programme), {QStringLiteral("--help")});
        EXPECT_EQ(aide.Terminer(), 0);
        EXPECT_TRUE(aide.AttendreLigne(QStringLiteral("--help")).hasMatch());
    }
}

// Each size (empty, 1 KiB, 1 MiB) gets a new client against the same server. Each client logs in
// as user 5, sends three echoes, and must get them back unchanged.
TEST_F(ServeurEtClient, HandshakeLoginFetchAndEchoesOfEverySize) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    for (const int taille : {0, 1024, 1024 * 1024}) {
        SCOPED_TRACE(taille);
        auto client = Client(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("3"), QStringLiteral("--taille"),
                                                    QString::number(taille)});
        QString sortie;
        // ASSERT stops the loop at the first client that fails, because the checks below read that
        // client's output.
        ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("login utilisateur 5 statut")));
        EXPECT_TRUE(sortie.contains(QStringLiteral("échos 3 de %1 octets reçus intacts").arg(taille)));
    }
    // These checks run after all three clients, so any one of them may have produced the traced
    // echo order and the OrdreReseau frame.
    EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^ordre #\\d+ TOrdreEcho$")).hasMatch());
    EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^trame tcp #\\d+ CM_ENVOYER_OrdreReseau")).hasMatch());
}

// Before login, a client may fetch only part of the user base. With --base-avant-login it gets 1
// profile and 0 users, and an echo is refused, so the client exits with 1. After login, the same
// fetch returns all 20 users and the echo runs.
TEST_F(ServeurEtClient, BeforeItsLoginAClientMayFetchTheUserBaseOnly) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    const QString avant = QStringLiteral("--base-avant-login");
    const struct {
        const char* nom;
        QStringList etapes;
        int code;
        const char* attendu;
    } cas[] = {
        // What a relay does before it logs in: parameters and profiles only.
        {"partial fetch", {avant}, 0, "base avant login : profils 1 utilisateurs 0"},
        {"an echo", {QStringLiteral("--echos"), QStringLiteral("1")}, 1, "Réponse forcée sur requete non autorisée"},
        // Logged in, the whole base comes with the login, then any order runs.
        {"login", Login(5) + QStringList{avant, QStringLiteral("--echos"), QStringLiteral("1")}, 0,
         "base après login : profils 1 utilisateurs 20"},
    };
    // The cases share one server, so the refusal trace checked below comes from the "an echo"
    // case.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto client = Client(c.etapes);
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), c.code) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QString::fromUtf8(c.attendu))) << sortie.toStdString();
    }
    // The server must log the refused echo, but must never log the user-base fetch as refused
    // before login.
    EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^ordre refusé avant login #\\d+ TOrdreEcho$")).hasMatch())
        << Serveur->Tout().toStdString();
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("^ordre refusé avant login #\\d+ TCommandeRecupererBaseUtilisateurs"), 0)
                     .hasMatch());
}

// Each step runs in its own client logged in as user 11. The server's own message must show an
// empty sender between the guillemets.
TEST_F(ServeurEtClient, UnknownOrderBroadcastAndServerMessage) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    const struct {
        QStringList etape;
        const char* attendu;
    } cas[] = {
        {{QStringLiteral("--ordre-inconnu")}, "ordre inconnu refusé : "},
        {{QStringLiteral("--diffusion")}, "diffusion reçue utilisateur 20"},
        // The server's own message names no sender.
        {{QStringLiteral("--message"), QStringLiteral("Bonjour")}, "message reçu « Bonjour » de «  »"},
    };
    for (const auto& c : cas) {
        // The trace uses the expected text, because the steps are lists.
        SCOPED_TRACE(c.attendu);
        auto client = Client(Login(11) + c.etape);
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QString::fromUtf8(c.attendu))) << sortie.toStdString();
    }
}

// The waiting client must report its login before the broadcast is asked for. Otherwise it could
// connect too late and never hear the broadcast.
TEST_F(ServeurEtClient, ABroadcastReachesEveryLoggedInClient) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto attente = Client(Login(7) + AttendreDiffusions());
    ASSERT_TRUE(attente->AttendreLigne(QStringLiteral("^login utilisateur 7")).hasMatch()) << attente->Tout().toStdString();
    auto demande = Client(Login(13) + QStringList{QStringLiteral("--diffusion")});
    QString sortie;
    EXPECT_EQ(Executer(*demande, sortie), 0) << sortie.toStdString();
    // The waiting client exits only once it has received the broadcast, which names user 20.
    EXPECT_EQ(Executer(*attente, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("diffusion reçue utilisateur 20")));
}

// Each of the three tries with the wrong password gets result 3, and none gets result 0. The
// client exits with 1.
TEST_F(ServeurEtClient, WrongPasswordsAreRefused) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto client = Client(Login(5, QStringLiteral("FAUX")) + QStringList{QStringLiteral("--essais-login"), QStringLiteral("3")});
    QString sortie;
    EXPECT_EQ(Executer(*client, sortie), 1);
    EXPECT_EQ(sortie.count(QStringLiteral("résultat 3")), 3) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("résultat 0")));
}

// VerifierDecouverte checks the server's UDP discovery reply on the port the fixture opened.
TEST_F(ServeurEtClient, DiscoveryAnswersTheExactApplicationNameOnly) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    VerifierDecouverte(PortUdp);
}

TEST_F(ServeurEtClient, MalformedFramesAreScoredAndTheirAddressCutWithoutDisturbingOthers) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto temoin = Client(Login(9) + AttendreDiffusions());
    ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 9")).hasMatch()) << temoin->Tout().toStdString();
    // Scored from another loopback address: its score black-lists it, not the others.
    const struct {
        const char* nom;
        QStringList arguments;
    } cas[] = {
        {"split byte by byte", {QStringLiteral("--brut-hex"), QStringLiteral("0200040000000000000000"), QStringLiteral("--brut-par-octet")}},
        {"bad format", {QStringLiteral("--brut-hex"), QStringLiteral("0109040000000000000000")}},
        {"length beyond the protocol", {QStringLiteral("--brut-hex"), QStringLiteral("0100ffffffff")}},
        {"corrupt zlib", {QStringLiteral("--brut-hex"), QStringLiteral("010008000000deadbeefdeadbeef")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto brut = Client(QStringList{QStringLiteral("--attente"), QStringLiteral("3000"), QStringLiteral("--adresse-locale"),
                                       QStringLiteral("127.0.0.2")} + c.arguments);
        QString sortie;
        EXPECT_EQ(Executer(*brut, sortie), 0) << sortie.toStdString();
        // Only the first case is checked in the trace. Its header starts with version byte 2 and
        // is sent one byte at a time, so the server must rebuild it before it can call it
        // malformed.
        if (&c == &cas[0]) {
            EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^malformée tcp #\\d+ : Version 2")).hasMatch())
                << Serveur->Tout().toStdString();
        }
    }
    // Their scores black-listed the address: it is cut on arrival.
    auto refuse = Client(QStringList{QStringLiteral("--attente"), QStringLiteral("3000"), QStringLiteral("--adresse-locale"),
                                     QStringLiteral("127.0.0.2"), QStringLiteral("--brut-hex"), QStringLiteral("00")});
    QString coupe;
    EXPECT_EQ(Executer(*refuse, coupe), 0);
    EXPECT_TRUE(coupe.contains(QStringLiteral("brut coupé par le serveur"))) << coupe.toStdString();
    // The client of the other address still works and hears the broadcast.
    auto demande = Client(Login(15) + QStringList{QStringLiteral("--diffusion")});
    QString sortie;
    EXPECT_EQ(Executer(*demande, sortie), 0) << sortie.toStdString();
    EXPECT_EQ(Executer(*temoin, sortie), 0) << sortie.toStdString();
}

// Three load clients run for a duration of 500 at a rate of 50. The summary must show at least one
// reply and zero errors, plus a line of latency percentiles.
TEST_F(ServeurEtClient, LoadModePrintsItsPercentiles) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto charge = Client({QStringLiteral("--charge"), QStringLiteral("3"), QStringLiteral("--duree"), QStringLiteral("500"),
                          QStringLiteral("--debit"), QStringLiteral("50")});
    QString sortie;
    EXPECT_EQ(Executer(*charge, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("charge 3 clients, [1-9]\\d* réponses .* erreurs 0"))))
        << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("latence µs p50 \\d+ p90 \\d+ p99 \\d+ max \\d+"))));
}

TEST_F(ServeurEtClient, LoadModeChecksEveryReplyAndItsOrder) {
    // The server answers any 64-byte echo with a 100000-byte reply. The second and third cases
    // depend on this.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--echo-enorme"), QStringLiteral("64"), QStringLiteral("--taille-enorme"),
                                      QStringLiteral("100000")}));
    // Unlike the earlier tables, each expected text here is a regular expression.
    const struct {
        QStringList arguments;
        int code;
        const char* attendu;
    } cas[] = {
        // Orders in flight on one link come back in order.
        {{QStringLiteral("--charge"), QStringLiteral("2"), QStringLiteral("--en-vol"), QStringLiteral("8"),
          QStringLiteral("--duree"), QStringLiteral("300")},
         0, "charge 2 clients, [1-9]\\d* réponses .* erreurs 0, hors d'ordre 0, altérées 0, sans réponse 0"},
        // The server's huge reply to one size of echo, expected...
        {{QStringLiteral("--charge"), QStringLiteral("1"), QStringLiteral("--taille"), QStringLiteral("64"),
          QStringLiteral("--taille-reponse"), QStringLiteral("100000"), QStringLiteral("--duree"), QStringLiteral("200")},
         0, "altérées 0"},
        // ... or not: the reply is counted altered.
        {{QStringLiteral("--charge"), QStringLiteral("1"), QStringLiteral("--taille"), QStringLiteral("64"),
          QStringLiteral("--duree"), QStringLiteral("200")},
         1, "altérées [1-9]"},
        // Idle clients, several on one user.
        {{QStringLiteral("--charge"), QStringLiteral("3"), QStringLiteral("--logins"), QStringLiteral("1"),
          QStringLiteral("--inactif"), QStringLiteral("--duree"), QStringLiteral("100")},
         0, "charge connectés 3 en \\d+ ms"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        auto client = Client(c.arguments);
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), c.code) << sortie.toStdString();
        // The expected text is compiled as a regular expression, so "[1-9]" requires at least one
        // reply or altered count.
        EXPECT_TRUE(sortie.contains(QRegularExpression(QString::fromUtf8(c.attendu)))) << sortie.toStdString();
    }
}

// A client that never logs in floods the server's UDP port with 500 presence requests over a
// duration of 1000.
TEST_F(ServeurEtClient, AFloodOfPresenceRequestsIsMostlyUnanswered) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto client = Client({QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port-udp"), PortUdp,
                          QStringLiteral("--inondation"), QStringLiteral("500"), QStringLiteral("--duree"),
                          QStringLiteral("1000")},
                         false);
    QString sortie;
    ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    // The first capture is the number of requests sent and the second the number of answers.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("inondation envoyées (\\d+) réponses (\\d+)")).match(sortie);
    ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
    // The server's limiter answers a few in its first second, then none.
    EXPECT_GE(m.captured(1).toInt(), 400);
    // At least 400 requests must go out, yet only between 1 and 20 may be answered.
    EXPECT_GE(m.captured(2).toInt(), 1);
    EXPECT_LE(m.captured(2).toInt(), 20);
}

TEST_F(ServeurEtClient, AServerOfAnotherVersionIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--version"), QStringLiteral("21.0.0.1")}));
    auto client = Client(Login(5) + QStringList{QStringLiteral("--version-attendue"), QStringLiteral("20.0.1.11")});
    QString sortie;
    EXPECT_EQ(Executer(*client, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("version serveur 21.0.0.1"))) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("version refusée"))) << sortie.toStdString();
}

// Each case starts its own server with one fault. A client logged in as user 5 then sends two
// 16-byte echoes with a wait of 2000. The client must exit with 1 and write the expected text, and
// the server's trace must show its own line.
TEST_F(ServeurEtClient, TheServersFaultsAsTheClientSeesThem) {
    const struct {
        const char* nom;
        QStringList panne;
        const char* client;  // what the client writes
        const char* serveur;  // what the server's trace shows
    } cas[] = {
        {"link closed", {QStringLiteral("--panne"), QStringLiteral("fermer"), QStringLiteral("--panne-apres"), QStringLiteral("2")},
         "écho 2 en échec", "panne : fermeture des liaisons"},
        {"silent", {QStringLiteral("--panne"), QStringLiteral("silence")}, "écho 1 en échec", "panne : silence sur l'ordre 1"},
        {"malformed frame", {QStringLiteral("--panne"), QStringLiteral("trame-malformee")}, "écho 1 en échec",
         "panne : trame malformée vers #"},
        {"huge reply", {QStringLiteral("--panne"), QStringLiteral("reponse-enorme"), QStringLiteral("--taille-enorme"), QStringLiteral("3000000")},
         "écho 1 altéré : 3000000 octets reçus pour 16", "ordre #"},
        {"every login refused", {QStringLiteral("--refuser-logins")}, "résultat 8", "login #"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Demarrer(c.panne));
        auto client = Client(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("2"), QStringLiteral("--taille"),
                                                    QStringLiteral("16"), QStringLiteral("--attente"), QStringLiteral("2000")});
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), 1);
        EXPECT_TRUE(sortie.contains(QString::fromUtf8(c.client))) << sortie.toStdString();
        // The server text is escaped, so it is matched literally from the start of a line.
        EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^") + QRegularExpression::escape(QString::fromUtf8(c.serveur))).hasMatch())
            << Serveur->Tout().toStdString();
        // Releases this case's server before the next case starts its own server with a different
        // fault.
        Serveur.reset();
    }
}

}  // namespace
