// The relay program's own life against the stand-in data server, each a
// process of its own on 127.0.0.1: its start by hand and as a service, the
// data server lost and back, a data server of another version, its stop
// while clients are connected, and the listening ports it keeps.

#include "EssaiOutilsReseau.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUdpSocket>

namespace {

struct DemarrageRelais : EssaiOutilsReseau {
    using enum TypeLancement;

    // The relay's own connection on the data server ("connexion #n (demandeur 0)"
    // from the n-th of them on).
    QString ConnexionRelais(int rang = 1) {
        QString ident;
        const QRegularExpression motif(QStringLiteral("^connexion #(\\d+) \\(demandeur 0\\)$"));
        for (int i = 0; i < rang; ++i) {
            const QRegularExpressionMatch m = Serveur->AttendreLigne(motif.pattern());
            if (!m.hasMatch()) return {};
            ident = m.captured(1);
        }
        return ident;
    }
    // The rank among the data server's lines of the first that matches, -1 when none.
    qsizetype Rang(const QString& motif) {
        const QStringList& lignes = Serveur->Lignes();
        const QRegularExpression expression(motif);
        for (qsizetype i = 0; i < lignes.size(); ++i)
            if (expression.match(lignes[i]).hasMatch()) return i;
        return -1;
    }
    // A client through the relay logs in and gets its echo back.
    void VerifierRelaye(int utilisateur) {
        auto client = ClientRelais(Login(utilisateur) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString() << Relais->Tout().toStdString();
    }
    // Ports of the loopback network free a moment ago, below the system's
    // range of ephemeral ports: the many connections other tests open
    // meanwhile never take one as their own port before the relay binds it.
    static QString PortLibre(const std::function<bool(quint16)>& libre) {
        QFile plage(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
        int bas = 32768;
        if (plage.open(QIODevice::ReadOnly)) bas = qBound(2048, QString::fromLatin1(plage.readAll()).section(u'\t', 0, 0).toInt(), 65535);
        for (int essai = 0; essai < 1000; ++essai) {
            const quint16 port = quint16(1024 + QRandomGenerator::global()->bounded(bas - 1024));
            if (libre(port)) return QString::number(port);
        }
        return {};
    }
    static QString PortTcpLibre() {
        return PortLibre([](quint16 port) { return QTcpServer().listen(QHostAddress(QStringLiteral("127.0.0.1")), port); });
    }
    static QString PortUdpLibre() {
        return PortLibre([](quint16 port) { return QUdpSocket().bind(QHostAddress(QStringLiteral("127.0.0.1")), port); });
    }
};

TEST_F(DemarrageRelais, FetchLoginAsTheGuestExtendedByTheSupervisorWholeFetchInServiceThenClientsRelayed) {
    for (const TypeLancement mode : {PremierPlan, Service}) {
        SCOPED_TRACE(mode == Service ? "service" : "foreground");
        ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
        ASSERT_NO_FATAL_FAILURE(DemarrerRelais({}, mode));
        const QString n = ConnexionRelais();
        ASSERT_FALSE(n.isEmpty()) << Serveur->Tout().toStdString();
        // The partial fetch before the login, asked as a guest (7), granted;
        // the whole base once logged in.
        const qsizetype premiere = Rang(QStringLiteral("^ordre #%1 TCommandeRecupererBaseUtilisateurs$").arg(n));
        const qsizetype login = Rang(QStringLiteral("^login #%1 demande 7 statut 0 résultat 0$").arg(n));
        ASSERT_GE(premiere, 0) << Serveur->Tout().toStdString();
        ASSERT_GT(login, premiere) << Serveur->Tout().toStdString();
        const QStringList apres = Serveur->Lignes().mid(login);
        EXPECT_FALSE(apres.filter(QRegularExpression(QStringLiteral("^ordre #%1 TCommandeRecupererBaseUtilisateurs$").arg(n)))
                         .isEmpty())
            << Serveur->Tout().toStdString();
        EXPECT_EQ(PortUdpRelais, QStringLiteral("aucun"));
        VerifierRelaye(5);
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        Serveur.reset();
    }
}

TEST_F(DemarrageRelais, AWrongSupervisorPasswordNeverPutsTheRelayInService) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    // By hand: the refusal, then the end of the input, ends the run.
    Relais = DossierRelais->Lancer({QStringLiteral("--terminal"), QStringLiteral("127.0.0.1"), PortTcp}, "FAUX\n");
    EXPECT_EQ(Relais->Terminer(), 1) << Relais->Tout().toStdString();
    EXPECT_FALSE(Relais->ChercherLigne(QStringLiteral("En service : "), 0).hasMatch());
}

// The supervisor slow to type: the data server cuts the relay's link left
// without a login. The password typed then logs in on a fresh link, asked
// once, nothing said of the cut; when the data server is gone by then, what
// is said is that it cannot be reached.
TEST_F(DemarrageRelais, APasswordTypedAfterTheDataServerCutTheWaitingLinkLogsInOnAFreshOne) {
    for (const bool parti : {false, true}) {
        SCOPED_TRACE(parti ? "the data server gone" : "the data server there");
        // Long enough for a slow machine to log in on the fresh link before its own cut.
        ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--delai-login"), QStringLiteral("12")}));
        DossierRelais = std::make_unique<TDossierRelais>();
        ASSERT_TRUE(DossierRelais->Pret());
        Relais = DossierRelais->LancerEntreeOuverte({QStringLiteral("--terminal"), QStringLiteral("127.0.0.1"), PortTcp});
        const QString n = ConnexionRelais();
        ASSERT_FALSE(n.isEmpty()) << Serveur->Tout().toStdString();
        ASSERT_TRUE(Serveur->AttendreLigne(QStringLiteral("^départ #%1$").arg(n)).hasMatch()) << Serveur->Tout().toStdString();
        if (parti) {
            Serveur->Arreter();
            ASSERT_EQ(Serveur->Terminer(), 0) << Serveur->Tout().toStdString();
        }
        ASSERT_TRUE(Relais->Ecrire((kMotDePasseSPR + u'\n').toUtf8()));
        if (parti) {
            EXPECT_TRUE(Relais->AttendreLigne(QStringLiteral("Le serveur est introuvable")).hasMatch())
                << Relais->Tout().toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(AttendreEnService());
            const QString m = ConnexionRelais();
            EXPECT_TRUE(Serveur->ChercherLigne(QStringLiteral("^login #%1 demande 7 statut 0 résultat 0$").arg(m)).hasMatch())
                << Serveur->Tout().toStdString();
            VerifierRelaye(5);
        }
        const QString sortie = Relais->Tout();
        EXPECT_FALSE(sortie.contains(QStringLiteral("plus accessible"))) << sortie.toStdString();
        EXPECT_EQ(sortie.count(QStringLiteral("Mot de passe de SPR")), 1) << sortie.toStdString();
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        Serveur.reset();
    }
}

TEST_F(DemarrageRelais, WithoutADisplayTheTerminalAndTheServiceMakeNoWidget) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    // No display and no Qt platform named: a widget application could not
    // even start, so serving proves that none was made.
    const QStringList sansEcran{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")};
    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "service" : "terminal");
        DossierRelais = std::make_unique<TDossierRelais>();
        ASSERT_TRUE(DossierRelais->Pret());
        if (service)
            Relais = DossierRelais->Lancer({QStringLiteral("127.0.0.1"), PortTcp,
                                            TCryptageInternet::CryptageStringService(kMotDePasseSPR, true),
                                            QStringLiteral("-svc")},
                                           {}, sansEcran);
        else
            Relais = DossierRelais->Lancer({QStringLiteral("127.0.0.1"), PortTcp}, (kMotDePasseSPR + u'\n').toUtf8(),
                                           sansEcran);
        ASSERT_NO_FATAL_FAILURE(AttendreEnService());
        VerifierRelaye(5);
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
    }
}

TEST_F(DemarrageRelais, TheDataServerRestartedOnItsPortTheRelayReconnectsAndServesAgain) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({}, Service));
    auto temoin = ClientRelais(Login(7) + AttendreDiffusions());
    ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 7")).hasMatch()) << temoin->Tout().toStdString();
    const QString port = PortTcp;
    Serveur->Arreter();
    ASSERT_EQ(Serveur->Terminer(), 0) << Serveur->Tout().toStdString();
    // The outside client is told the server stopped; the relay lives on.
    QString sortie;
    EXPECT_EQ(Executer(*temoin, sortie), 1);
    EXPECT_TRUE(sortie.contains(QStringLiteral("déconnexion cause"))) << sortie.toStdString();
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie(), port));
    ASSERT_NO_FATAL_FAILURE(AttendreEnService(90000));
    EXPECT_FALSE(ConnexionRelais().isEmpty()) << Serveur->Tout().toStdString();
    VerifierRelaye(9);
    Relais->Arreter();
    EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
}

TEST_F(DemarrageRelais, ADataServerOfAnotherVersionIsLeftStartsNoUpdateAndIsTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer(RelaisPrivilegie() + QStringList{QStringLiteral("--version"), QStringLiteral("21.0.0.1")}));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    // By hand, where the journal is on the terminal too.
    Relais = LancerRelais();
    // Each time the relay leaves with the incompatible versions' cause (5).
    for (int essai = 1; essai <= 2; ++essai) {
        SCOPED_TRACE(essai);
        EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^déconnexion demandée #\\d+ cause 5$"), 60000).hasMatch())
            << Serveur->Tout().toStdString() << Relais->Tout().toStdString();
    }
    // Journalled each time; no update started, which would have ended the run.
    EXPECT_GE(Relais->Lignes().filter(QStringLiteral("Versions du serveur et du razide incompatibles")).size(), 2)
        << Relais->Tout().toStdString();
    EXPECT_EQ(Relais->Terminer(0), -1);
    EXPECT_FALSE(Relais->ChercherLigne(QStringLiteral("En service : "), 0).hasMatch());
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("^login #"), 0).hasMatch());
    Relais->Arreter();
    EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
}

TEST_F(DemarrageRelais, SigtermWhileClientsAreConnectedTellsThemAndTheDataServerThenExitsZero) {
    for (const TypeLancement mode : {PremierPlan, Service}) {
        SCOPED_TRACE(mode == Service ? "service" : "foreground");
        ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
        ASSERT_NO_FATAL_FAILURE(DemarrerRelais({}, mode));
        const QString n = ConnexionRelais();
        auto temoin = ClientRelais(Login(7) + AttendreDiffusions());
        ASSERT_TRUE(temoin->AttendreLigne(QStringLiteral("^login utilisateur 7")).hasMatch()) << temoin->Tout().toStdString();
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        QString sortie;
        EXPECT_EQ(Executer(*temoin, sortie), 1);
        EXPECT_TRUE(sortie.contains(QStringLiteral("déconnexion cause 4"))) << sortie.toStdString();
        // The relay's own link ends on the data server.
        EXPECT_TRUE(Serveur->AttendreLigne(QStringLiteral("^(départ|déconnexion demandée) #%1( |$)").arg(n)).hasMatch())
            << Serveur->Tout().toStdString();
        Serveur.reset();
    }
}

TEST_F(DemarrageRelais, TheListeningPortsStoredInTheSettingsFileAreHonouredAtEachStart) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    const QString tcp = PortTcpLibre(), udp = PortUdpLibre();
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.PortTcp = tcp, .PortUdp = udp, .Udp = true}));
    for (int depart = 1; depart <= 2; ++depart) {
        SCOPED_TRACE(depart);
        if (depart == 2) {
            // As the relay left its settings at its stop.
            Relais = LancerRelais();
            ASSERT_NO_FATAL_FAILURE(AttendreEnService());
        }
        EXPECT_EQ(PortTcpRelais, tcp);
        EXPECT_EQ(PortUdpRelais, udp);
        VerifierRelaye(5 + depart);
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        const QString parametres = DossierRelais->LireParametres();
        EXPECT_TRUE(parametres.contains(QStringLiteral("<PortTCP>%1</PortTCP>").arg(tcp))) << parametres.toStdString();
        EXPECT_TRUE(parametres.contains(QStringLiteral("<PortUDP>%1</PortUDP>").arg(udp))) << parametres.toStdString();
    }
}

}  // namespace
