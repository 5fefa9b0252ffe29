// The platform's listening socket when the process has no descriptor left:
// a connection is closed at once rather than left waiting (or the socket
// spinning), and connections are handed over again once descriptors free.

#include "Objets/Outils/Minuteurs.h"
#include "Plateforme/Reseau/Sockets.h"

#include "Communication/ApplicationEssai.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kAttenteEcoute = 10000;

// A client socket made while descriptors remain, connected later.
struct TClientBrut {
    int Descripteur = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ~TClientBrut() {
        if (Descripteur >= 0) ::close(Descripteur);
    }
    bool Connecter(quint16 port) {
        const sockaddr_in adresse = AdresseSocket(0x7F000001, port);
        return ::connect(Descripteur, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0 ||
               errno == EINPROGRESS;
    }
    // The server closed its end (end of stream or reset).
    bool Ferme() {
        char octet;
        const ssize_t lus = ::recv(Descripteur, &octet, 1, MSG_DONTWAIT);
        return lus == 0 || (lus < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
};

// Every descriptor of the process taken, until the object goes.
class TDescripteursEpuises {
public:
    TDescripteursEpuises() {
        ::getrlimit(RLIMIT_NOFILE, &FAvant);
        int plusHaut = 0;
        for (const QString& nom : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            plusHaut = qMax(plusHaut, nom.toInt());
        rlimit reduite = FAvant;
        reduite.rlim_cur = rlim_t(plusHaut) + 32;
        FReduite = ::setrlimit(RLIMIT_NOFILE, &reduite) == 0;
        for (int d; FReduite && (d = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) FPris.push_back(d);
    }
    ~TDescripteursEpuises() {
        for (const int d : FPris) ::close(d);
        ::setrlimit(RLIMIT_NOFILE, &FAvant);
    }
    bool Epuises() const { return FReduite && errno == EMFILE; }

private:
    rlimit FAvant{};
    bool FReduite = false;
    std::vector<int> FPris;
};

TEST(EcouteDescripteurs, WithoutDescriptorsAConnectionIsClosedAtOnceThenAcceptedOnceTheyFree) {
    const auto application = ApplicationEssai();
    IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme();
    std::unique_ptr<IServeurTcp> serveur = FabriqueSocketsSysteme().CreerServeurTcp();
    std::vector<std::unique_ptr<ISocketTcp>> acceptees;
    serveur->DefinirSurConnexion([&](std::unique_ptr<ISocketTcp> socket) { acceptees.push_back(std::move(socket)); });
    ASSERT_TRUE(serveur->Ecouter(AdresseSocket(0x7F000001, 0)));
    // The raw clients are outside the event loop: it wakes to look at them.
    QTimer regard;
    regard.start(10);
    TClientBrut refuse, accepte;
    ASSERT_GE(refuse.Descripteur, 0);
    ASSERT_GE(accepte.Descripteur, 0);
    {
        TDescripteursEpuises epuises;
        ASSERT_TRUE(epuises.Epuises());
        ASSERT_TRUE(refuse.Connecter(serveur->Port()));
        // A plain loop: the sanitizers' checks of a virtual call want a descriptor.
        QElapsedTimer chrono;
        chrono.start();
        while (!refuse.Ferme() && chrono.elapsed() < kAttenteEcoute)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        EXPECT_TRUE(refuse.Ferme());
        EXPECT_TRUE(acceptees.empty());
    }
    ASSERT_TRUE(accepte.Connecter(serveur->Port()));
    EXPECT_TRUE(minuteurs.AttendreQue([&] { return !acceptees.empty(); }, kAttenteEcoute));
    EXPECT_FALSE(accepte.Ferme());
    acceptees.clear();
    serveur.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
