// What an outsider may reach before its login, what an intermediary may take
// and make others pay, and whose name a message carries: the relay program
// and the stand-in data server attacked from outside, each a process of its
// own on 127.0.0.1.

#include "EssaiOutilsReseau.h"

#include "Communication/Razide/ServeurRazide.h"

#include <QSet>

namespace {

struct AttaqueAcces : EssaiOutilsReseau {
    // The data server trusts the relay, and the outside clients that reach
    // it straight come from the relay's address: only the relay's
    // black-listing is under test.
    void DemarrerDonnees() { Demarrer(RelaisPrivilegie()); }

    // The two servers an outside client may reach.
    std::vector<std::pair<const char*, QString>> Cibles() const {
        return {{"through the relay", PortTcpRelais}, {"at the data server", PortTcp}};
    }

    // The sessions tool's end, however long it takes while it goes on:
    // each thousand sessions it tells has a bound of its own, so a slow
    // machine passes and a relay that stops serving them fails (-1).
    static int TerminerSessions(TProcessusEssai& sessions) {
        constexpr int kParMillier = 60000;  // ms; 8 s at a load of 18 on 8 cores
        const QRegularExpression progres(QStringLiteral("^sessions finies \\d+$"));
        qsizetype millier = 0;
        for (;;) {
            if (const int code = sessions.Terminer(kParMillier); code != -1) return code;
            const qsizetype vus = sessions.Lignes().filter(progres).size();
            if (vus == millier) return -1;
            millier = vus;
        }
    }

    // The connections the relay asked of the data server for its clients
    // that are still there, by the data server's trace; waits (bounded) for
    // them to go.
    QStringList FillesRestantes(int attente = 30000) {
        const QRegularExpression creation(QStringLiteral("^connexion #(\\d+) \\(demandeur [1-9]\\d*\\)$"));
        const QRegularExpression depart(QStringLiteral("^départ #(\\d+)$"));
        QSet<QString> filles;
        qsizetype lues = 0;
        QElapsedTimer chrono;
        chrono.start();
        for (;;) {
            const QStringList& lignes = Serveur->Lignes();
            for (; lues < lignes.size(); ++lues) {
                if (const QRegularExpressionMatch m = creation.match(lignes[lues]); m.hasMatch())
                    filles.insert(m.captured(1));
                else if (const QRegularExpressionMatch d = depart.match(lignes[lues]); d.hasMatch())
                    filles.remove(d.captured(1));
            }
            if (filles.isEmpty() || chrono.elapsed() >= attente) return filles.values();
            // Whatever came so far is read; then the next departure, or a while.
            Serveur->AttendreLigne(QStringLiteral("(?!)"), 0);
            Serveur->AttendreLigne(QStringLiteral("^départ #"), 500);
        }
    }
};

// The whole user base holds every password, scrambled reversibly.
TEST_F(AttaqueAcces, BeforeLoginNoOneGetsTheWholeUserBase) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    for (const auto& [nom, port] : Cibles()) {
        SCOPED_TRACE(nom);
        auto voleur = Client({QStringLiteral("--base-complete-avant-login")}, true, port);
        QString sortie;
        EXPECT_EQ(Executer(*voleur, sortie), 1) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("base complète avant login refusée"))) << sortie.toStdString();
        // The partial base still comes before the login, without a user.
        auto client = Client(QStringList{QStringLiteral("--base-avant-login")} + Login(5), true, port);
        EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("base avant login : profils [1-9]\\d* utilisateurs 0\\n"))))
            << sortie.toStdString();
    }
}

// Each session takes an inside connection on the data server, which must go
// with it: the data server grants the relay a bounded number at once.
TEST_F(AttaqueAcces, TwentyThousandSessionsLeaveNoInsideConnectionBehindAndUsersAreStillServed) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    // Without black-list: 20,000 connections that never log in would end in it.
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    constexpr int kSessions = 20000;
    // Each session waits long for its ident: on a loaded machine the relay
    // is slow, not silent.
    auto sessions = ClientRelais({QStringLiteral("--sessions"), QString::number(kSessions), QStringLiteral("--simultanees"),
                                  QStringLiteral("64"), QStringLiteral("--attente"), QStringLiteral("30000")});
    EXPECT_EQ(TerminerSessions(*sessions), 0) << sessions->Tout().toStdString();
    EXPECT_TRUE(sessions->Tout().contains(QStringLiteral("sessions %1 ouvertes %1 sans réponse 0").arg(kSessions)))
        << sessions->Tout().toStdString();
    auto utilisateur = ClientRelais(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    QString sortie;
    EXPECT_EQ(Executer(*utilisateur, sortie), 0) << sortie.toStdString();
    const QStringList restantes = FillesRestantes();
    EXPECT_TRUE(restantes.isEmpty()) << restantes.size() << " connexions restantes, dont #"
                                     << restantes.value(0).toStdString();
}

// An intermediary logged in through the relay announces as many children as
// it likes: it gets a bounded share of the relay's inside connections, the
// others are still served, and its children go when it goes.
TEST_F(AttaqueAcces, AnIntermediaryTakesABoundedShareOfTheRelaysConnectionsAndTheyGoWithIt) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    constexpr int kAnnonces = int(TCommunicationTcpServeur::kEnfantsMax);
    auto intermediaire = ClientRelais(Login(5) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"),
                                                             QString::number(kAnnonces), QStringLiteral("--garder"),
                                                             QStringLiteral("600000")});
    const QRegularExpressionMatch accordes =
        intermediaire->AttendreLigne(QStringLiteral("^enfants accordés (\\d+) sur %1$").arg(kAnnonces), 120000);
    ASSERT_TRUE(accordes.hasMatch()) << intermediaire->Tout().toStdString();
    EXPECT_GT(accordes.captured(1).toInt(), 0);
    EXPECT_LE(accordes.captured(1).toInt(), THvServeurRazide::kEnfantsParIntermediaire);
    ASSERT_TRUE(intermediaire->AttendreLigne(QStringLiteral("^tenue$")).hasMatch()) << intermediaire->Tout().toStdString();
    auto pendant = ClientRelais(Login(7) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    QString sortie;
    EXPECT_EQ(Executer(*pendant, sortie), 0) << sortie.toStdString();
    // It goes as a process that dies: its link simply closes.
    intermediaire->Arreter();
    intermediaire->Terminer();
    const QStringList restantes = FillesRestantes();
    EXPECT_TRUE(restantes.isEmpty()) << restantes.size() << " connexions restantes, dont #"
                                     << restantes.value(0).toStdString();
    auto apres = ClientRelais(Login(9) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    EXPECT_EQ(Executer(*apres, sortie), 0) << sortie.toStdString();
}

// A logged-in user names another (the supervisor) as its message's sender.
TEST_F(AttaqueAcces, AMessageIsSignedByItsSendersOwnUserNeverByWhomItNames) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    for (const auto& [nom, port] : Cibles()) {
        SCOPED_TRACE(nom);
        auto destinataire = Client(Login(5) + QStringList{QStringLiteral("--attendre-message"), QStringLiteral("bonjour")},
                                   true, port);
        ASSERT_TRUE(destinataire->AttendreLigne(QStringLiteral("^login utilisateur 5 ")).hasMatch())
            << destinataire->Tout().toStdString();
        auto faussaire = Client(Login(7) + QStringList{QStringLiteral("--message-a"), QStringLiteral("LOGIN 5"),
                                                       QStringLiteral("--texte-message"), QStringLiteral("bonjour"),
                                                       QStringLiteral("--emetteur"), QStringLiteral("SPR")},
                                true, port);
        QString sortie;
        EXPECT_EQ(Executer(*faussaire, sortie), 0) << sortie.toStdString();
        EXPECT_EQ(Executer(*destinataire, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("message reçu « bonjour » de « LOGIN 7 »"))) << sortie.toStdString();
    }
}

}  // namespace
