// A datagram client and server over real sockets, on the loopback network
// only (broadcasts to 127.255.255.255), their timers on a manual clock,
// every wait bounded.

#include "Communication/Adresses/ExceptionsReseau.h"
#include "Communication/Udp/EssaiUdp.h"

#include "Communication/ApplicationEssai.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Bound in milliseconds of real time, as QElapsedTimer::elapsed counts it; past it Attendre gives
// up and returns false instead of hanging the test.
constexpr qint64 kAttenteBoucleUdp = 10000;

// Members are built in declaration order, so Horloge exists before Minuteurs, which is built on
// it, and both exist before Services, which points at the system socket factory and these manual
// timers.
struct BoucleLocaleUdp : ::testing::Test {
    std::unique_ptr<QCoreApplication> Application;
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    TServicesTransport Services{&FabriqueSocketsSysteme(), &Minuteurs};
    Possede<TCommunicationUdpServeur> Serveur;
    Possede<TCommunicationUdpClient> Client;

    void SetUp() override {
        Application = ApplicationEssai();
        Serveur.reset(Creer<TCommunicationUdpServeur>(Services));
        Serveur->SetNomApplication(QStringLiteral("ZEB"));
        // Any local address: a socket bound to 127.0.0.1 receives no broadcast.
        Serveur->AdresseLocale = QStringLiteral("0.0.0.0");
        // Port 0 lets the system choose a free port; PortLie reports it once bound, and the next
        // check makes sure one was given.
        Serveur->PortLocal = QStringLiteral("0");
        // The server fills its host record with a file name and a TCP port, which the first test
        // expects to find on the client's side.
        Serveur->SurRemplirHostServeur = [](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) {
            host.NomFichier = TypeChaineCourte50Ansi(QStringLiteral("Ecole.zeb"));
            host.PortTCP = 49600;
        };
        ASSERT_TRUE(Serveur->Activer());
        ASSERT_NE(Serveur->PortLie(), 0);
        Client.reset(Creer<TCommunicationUdpClient>(Services));
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->AdresseLocale = QStringLiteral("127.0.0.1");
        Client->PortLocal = QStringLiteral("0");
        // The client aims at the port the server actually bound, known only after activation, so
        // the server must be activated first.
        Client->PortServeur = QString::number(Serveur->PortLie());
        // Broadcasting to the loopback network keeps discovery on this machine. The client is left
        // inactive here: each test decides whether to activate it.
        Client->AdresseDiffusion = QStringLiteral("127.255.255.255");
        Client->SurRemplirHostClient = [](TCommunicationIp&, qint32, TypeEnvoiHostClient& host) {
            host.Genre = GP_Client;
            host.Host = TypeChaineCourte31Ansi(QStringLiteral("poste"));
        };
    }
    // Both transports are released before the application they ran under.
    void TearDown() override {
        Client.reset();
        Serveur.reset();
        Application.reset();
    }
    // Runs the event loop and the posted work until the condition holds,
    // within a bound of real time.
    bool Attendre(const std::function<bool()>& condition) {
        // The condition is tested before any waiting, so one that already holds returns at once;
        // each pass waits up to 20 ms for events, then runs the manual timers that are due.
        QElapsedTimer ecoule;
        ecoule.start();
        while (!condition()) {
            if (ecoule.elapsed() > kAttenteBoucleUdp) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            Minuteurs.Executer();
        }
        return true;
    }
    // Reads entry number 1 of the client's server table and ignores whether it exists, so a
    // missing entry gives a default TypeServeurIP.
    TypeServeurIP ServeurVu() {
        quint32 numero = 0;
        TypeServeurIP serveur;
        Client->LireServeur(1, numero, serveur);
        return serveur;
    }
    TypeClientIP ClientVu() {
        quint32 numero = 0;
        TypeClientIP client;
        Serveur->LireClient(1, numero, client);
        return client;
    }
};

// Waits until discovery has gone both ways: the client sees the server as visible, and the server
// knows the client's host name "poste".
TEST_F(BoucleLocaleUdp, AClientFindsTheServerTheyExchangeHostRecordsAndTheServerExpires) {
    int changements = 0;
    Client->SurChangementServeursPresents = [&](TCommunicationUdpClient&) { ++changements; };
    ASSERT_TRUE(Client->Activer());
    ASSERT_TRUE(Attendre([&] { return ServeurVu().Visible && ClientVu().Host == QStringLiteral("poste"); }));
    EXPECT_EQ(ServeurVu().Fichier, "Ecole.zeb");
    EXPECT_EQ(ServeurVu().PortTCPEcoute, 49600);
    // The address the client recorded for the server carries the port the server bound (ntohs
    // turns it from network order).
    EXPECT_EQ(ntohs(ServeurVu().Adresse.EnSockAddrIn().sin_port), Serveur->PortLie());
    EXPECT_EQ(ClientVu().GenreClient, GP_Client);
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 1u);

    // The server goes silent: 20 s after its last datagram it is gone.
    Serveur->Desactiver(MDA_Aucun);
    // On the manual clock the boundary is exact: one millisecond short of kDelaiExpiration keeps
    // the server, and the next millisecond removes it with exactly one change notice.
    const int avant = changements;
    Minuteurs.Avancer(TCommunicationUdp::kDelaiExpiration - 1);
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 1u);
    Minuteurs.Avancer(1);
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 0u);
    EXPECT_EQ(changements, avant + 1);
}

// A second server asks for the exact port the first one already holds; activation throws
// EActivationImpossible and leaves it inactive.
TEST_F(BoucleLocaleUdp, APortTakenAlreadyCannotBeActivated) {
    Possede<TCommunicationUdpServeur> second(Creer<TCommunicationUdpServeur>(Services));
    second->AdresseLocale = QStringLiteral("127.0.0.1");
    second->PortLocal = QString::number(Serveur->PortLie());
    EXPECT_THROW(second->Activer(), EActivationImpossible);
    EXPECT_FALSE(second->EstActif());
}

}  // namespace
