// The platform's stream sockets on the process's one epoll descriptor:
// thousands of idle connections beside a busy one, the peer's end of stream
// told only once what came before it has been read, bytes left or arriving
// after a full read told again, and reading suspended.

#include "Objets/Outils/Minuteurs.h"
#include "Plateforme/Reseau/Sockets.h"

#include "Communication/ApplicationEssai.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 kAttenteSocketsEpoll = 20000;

struct SocketsEpoll : ::testing::Test {
    std::unique_ptr<QCoreApplication> Application = ApplicationEssai();
    IFabriqueMinuteurs& Minuteurs = FabriqueMinuteursSysteme();
    // A socket of ours connected to a Qt peer, and what it tells.
    std::unique_ptr<ISocketTcp> Socket;
    bool Connecte = false;
    int Lisibles = 0;
    bool LireALisible = false;  // else the owner holds back
    QByteArray Recus;
    QStringList Evenements;

    void TearDown() override {
        Socket.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Attendre(const std::function<bool()>& condition) { return Minuteurs.AttendreQue(condition, kAttenteSocketsEpoll); }
    // A few turns of the event loop, for what must not happen.
    void Tourner() { Minuteurs.AttendreQue([] { return false; }, 200); }
    std::unique_ptr<QTcpSocket> ConnecterA(QTcpServer& ecoute, IFabriqueSockets& fabrique = FabriqueSocketsSysteme()) {
        Socket = fabrique.CreerSocketTcp();
        TEvenementsSocket e;
        e.Connecte = [this] { Connecte = true; };
        e.Lisible = [this] {
            ++Lisibles;
            if (LireALisible) Lire(*Socket, Recus);
        };
        e.Erreur = [this](TypeErreurSocket type, qint32) {
            Evenements << (type == TypeErreurSocket::Deconnexion ? QStringLiteral("déconnexion") : QStringLiteral("erreur"));
        };
        e.Ferme = [this] { Evenements << QStringLiteral("fermé"); };
        Socket->DefinirEvenements(std::move(e));
        Socket->Connecter(QStringLiteral("127.0.0.1"), ecoute.serverPort());
        if (!Attendre([&] { return Connecte && ecoute.hasPendingConnections(); })) return nullptr;
        return std::unique_ptr<QTcpSocket>(ecoute.nextPendingConnection());
    }
    // Reads what waits, one read-ahead at a time, as the socket tells it
    // or (`borne`) as the bound it tells without asking the system.
    static void Lire(ISocketTcp& socket, QByteArray& recu, bool borne = false) {
        const auto possible = [&] { return borne ? socket.LecturePossible() : socket.OctetsEnAttente(); };
        while (socket.EstConnecte() && possible() > 0) {
            QByteArray bloc(possible(), Qt::Uninitialized);
            EXPECT_LE(bloc.size(), 64 * 1024);
            const qint64 n = socket.Recevoir(bloc.data(), bloc.size());
            if (n <= 0) return;
            recu += bloc.first(n);
        }
    }
};

// The descriptors a test may open: the soft limit raised to the hard one.
qint64 DescripteursPermis() {
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0) return 0;
    if (limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limite);
        ::getrlimit(RLIMIT_NOFILE, &limite);
    }
    return limite.rlim_cur == RLIM_INFINITY ? 1 << 20 : qint64(limite.rlim_cur);
}

TEST_F(SocketsEpoll, ThousandsOfIdleConnectionsLeaveABusyOneServedWholeAndInOrder) {
    // Both ends of each connection are ours: two descriptors apiece, beside
    // the listening socket's reserve.
    const qint64 inactives = qMin<qint64>(3000, (DescripteursPermis() - 200) / 2 - 1);
    ASSERT_GE(inactives, 500) << "descriptor limit too low";
    std::unique_ptr<IServeurTcp> ecoute = FabriqueSocketsSysteme().CreerServeurTcp();
    std::vector<std::unique_ptr<ISocketTcp>> acceptees;
    ecoute->DefinirSurConnexion([&](std::unique_ptr<ISocketTcp> socket) { acceptees.push_back(std::move(socket)); });
    ASSERT_TRUE(ecoute->Ecouter(AdresseSocket(0x7F000001, 0)));
    std::vector<std::unique_ptr<ISocketTcp>> clients;
    qint64 connectes = 0;
    for (qint64 i = 0; i <= inactives; ++i) {
        clients.push_back(FabriqueSocketsSysteme().CreerSocketTcp());
        TEvenementsSocket evenements;
        evenements.Connecte = [&] { ++connectes; };
        clients.back()->DefinirEvenements(std::move(evenements));
        clients.back()->Connecter(QStringLiteral("127.0.0.1"), ecoute->Port());
    }
    ASSERT_TRUE(Attendre([&] { return connectes == inactives + 1 && qint64(acceptees.size()) == inactives + 1; }));

    // The last pair echoes numbered messages; the others stay silent.
    ISocketTcp& client = *clients.back();
    ISocketTcp& serveur = *acceptees.back();
    QByteArray recuServeur;
    QByteArray recuClient;
    TEvenementsSocket cote;
    cote.Lisible = [&] {
        const qsizetype avant = recuServeur.size();
        Lire(serveur, recuServeur);
        // Echoed as it comes; small enough for the system to take whole.
        const QByteArray nouveaux = recuServeur.sliced(avant);
        EXPECT_EQ(serveur.Envoyer(nouveaux.constData(), nouveaux.size()), nouveaux.size());
    };
    serveur.DefinirEvenements(std::move(cote));
    TEvenementsSocket autre;
    autre.Lisible = [&] { Lire(client, recuClient); };
    client.DefinirEvenements(std::move(autre));
    QByteArray envoyes;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray message = QByteArray::number(i) + ';';
        envoyes += message;
        ASSERT_EQ(client.Envoyer(message.constData(), message.size()), message.size());
        if (i % 100 == 99) {
            ASSERT_TRUE(Attendre([&] { return recuClient.size() == envoyes.size(); }));
        }
    }
    EXPECT_TRUE(recuServeur == envoyes);
    EXPECT_TRUE(recuClient == envoyes);
    for (qint64 i = 0; i < inactives; ++i) {
        EXPECT_TRUE(clients[size_t(i)]->EstConnecte());
        EXPECT_EQ(acceptees[size_t(i)]->OctetsEnAttente(), 0);
    }
}

TEST_F(SocketsEpoll, ThePeersEndIsToldOnceWhatCameBeforeItHasBeenRead) {
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    const QByteArray envoyes(200 * 1024, 'x');
    {
        const std::unique_ptr<QTcpSocket> pair = ConnecterA(ecoute);
        ASSERT_TRUE(pair);
        pair->write(envoyes);
        pair->disconnectFromHost();
        ASSERT_TRUE(Attendre([&] { return pair->state() == QAbstractSocket::UnconnectedState; }));
    }
    ASSERT_TRUE(Attendre([&] { return Lisibles > 0; }));
    Tourner();
    EXPECT_TRUE(Evenements.isEmpty());
    EXPECT_TRUE(Socket->EstConnecte());
    QByteArray recus;
    EXPECT_TRUE(Attendre([&] {
        Lire(*Socket, recus);
        return !Evenements.isEmpty();
    }));
    EXPECT_EQ(recus.size(), envoyes.size());
    EXPECT_EQ(Evenements, (QStringList{QStringLiteral("déconnexion"), QStringLiteral("fermé")}));
    EXPECT_FALSE(Socket->EstConnecte());
}

// A test's client stands for another machine: its sockets leave from the
// loopback address it names.
TEST_F(SocketsEpoll, ASocketOfAFactoryWithALocalAddressConnectsFromIt) {
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    const std::unique_ptr<IFabriqueSockets> fabrique = CreerFabriqueSocketsDepuis(0x7F000009);
    const std::unique_ptr<QTcpSocket> pair = ConnecterA(ecoute, *fabrique);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->peerAddress(), QHostAddress(QStringLiteral("127.0.0.9")));
}

// What the owner leaves in the socket is still told outside any event, and
// what arrives once it has read everything is told again: small and large
// arrivals (beyond one read-ahead), the owner reading one byte first.
TEST_F(SocketsEpoll, BytesLeftOrArrivingAfterAFullReadAreToldAgain) {
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    const std::unique_ptr<QTcpSocket> pair = ConnecterA(ecoute);
    ASSERT_TRUE(pair);
    for (const bool borne : {false, true})
    for (const qsizetype taille : {1, 2, 1000, 100 * 1024, 3}) {
        SCOPED_TRACE(QStringLiteral("%1 octets, %2").arg(taille).arg(borne ? "borne" : "compte").toStdString());
        const int avant = Lisibles;
        pair->write(QByteArray(taille, 'a'));
        ASSERT_TRUE(Attendre([&] { return Lisibles > avant; }));
        char octet = 0;
        ASSERT_EQ(Socket->Recevoir(&octet, 1), 1);
        QByteArray recus;
        EXPECT_TRUE(Attendre([&] {
            Lire(*Socket, recus, borne);
            return recus.size() == taille - 1;
        }));
        // A read that got less than it asked for took everything.
        EXPECT_EQ(Socket->LecturePossible(), 0);
        EXPECT_EQ(Socket->OctetsEnAttente(), 0);
    }
}

TEST_F(SocketsEpoll, ASocketWhoseReadingIsSuspendedStallsItsPeerAndTakesItUpWholeOnceResumed) {
    QTcpServer ecoute;
    ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
    const std::unique_ptr<QTcpSocket> pair = ConnecterA(ecoute);
    ASSERT_TRUE(pair);
    Socket->SuspendreLecture(true);
    EXPECT_TRUE(Socket->LectureSuspendue());
    // More than the system's buffers of both ends hold.
    QByteArray bloc(65521, Qt::Uninitialized);
    for (qsizetype i = 0; i < bloc.size(); ++i) bloc[i] = char(i * 7 % 253);
    const QByteArray envoyes = bloc.repeated(256);
    pair->write(envoyes);
    const qint64 restantsAvant = pair->bytesToWrite();
    ASSERT_TRUE(Attendre([&] { return pair->bytesToWrite() < restantsAvant; }));
    Tourner();
    EXPECT_EQ(Lisibles, 0);
    EXPECT_EQ(Socket->OctetsEnAttente(), 0);
    char octet = 0;
    EXPECT_EQ(Socket->Recevoir(&octet, 1), 0);
    EXPECT_GT(pair->bytesToWrite(), 0);  // the peer's sending stalled
    LireALisible = true;
    Socket->SuspendreLecture(false);
    EXPECT_EQ(Lisibles, 0);  // from the event loop, not inside the call
    EXPECT_TRUE(Attendre([&] { return Recus.size() >= envoyes.size(); }));
    EXPECT_TRUE(Recus == envoyes);
}

}  // namespace
