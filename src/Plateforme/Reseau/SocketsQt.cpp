#include "Plateforme/Reseau/Sockets.h"
#include "Plateforme/Reseau/SocketUdpQt.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bytes a socket takes beyond what it has written out, and bytes it reads
// ahead of its owner: both bound the memory a connection holds below us.
constexpr qint64 kOctetsNonEcritsMax = 256 * 1024;
constexpr qint64 kLectureAnticipeeMax = 64 * 1024;
// Longest a closing socket keeps writing out what it took, and the pace at
// which it looks whether the peer has it all.
constexpr qint64 kDelaiFermetureMax = 5000;
constexpr int kPasFermeture = 10;

qint32 gFermeturesEnCours = 0;

TypeErreurSocket Genre(QAbstractSocket::SocketError erreur) {
    switch (erreur) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        return TypeErreurSocket::Connexion;
    case QAbstractSocket::RemoteHostClosedError:
        return TypeErreurSocket::Deconnexion;
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketResourceError:
        return TypeErreurSocket::Generale;
    case QAbstractSocket::DatagramTooLargeError:
        return TypeErreurSocket::Envoi;
    default:
        return TypeErreurSocket::Inconnue;
    }
}

// Closes a connected socket without losing what it took: Qt's buffer is
// written out, then the sending half is shut, so that the peer reads it all
// and then the end of the stream; what the peer still sends is read and
// dropped meanwhile. Closing a socket whose input is unread resets the link
// and drops what the system has not sent yet: the socket is closed only
// once the peer has acknowledged every byte, or has closed, or the delay
// has run out. A child of the socket; once its owner has gone (Detacher),
// it deletes the socket when done.
class TFermetureSocket : public QObject {
public:
    explicit TFermetureSocket(QTcpSocket* socket) : QObject(socket), FSocket(socket) {
        ++gFermeturesEnCours;
        FDepuis.start();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { Jeter(); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this] { Avancer(); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { Finir(); });
        QObject::connect(&FPas, &QTimer::timeout, this, [this] { Avancer(); });
        FPas.start(kPasFermeture);
        Jeter();
        // Not at once: the owner is told the close from the event loop.
        QTimer::singleShot(0, this, [this] { Avancer(); });
    }
    ~TFermetureSocket() override { Terminer(); }
    void Detacher() {
        FDetachee = true;
        if (FFinie) FSocket->deleteLater();
    }

private:
    void Jeter() {
        char poubelle[4096];
        while (FSocket->bytesAvailable() > 0 && FSocket->read(poubelle, sizeof poubelle) > 0) {}
    }
    void Avancer() {
        if (FFinie) return;
        if (FSocket->state() != QAbstractSocket::ConnectedState || FDepuis.elapsed() >= kDelaiFermetureMax) {
            Finir();
            return;
        }
        const int descripteur = int(FSocket->socketDescriptor());
        if (FSocket->bytesToWrite() > 0) return;
        if (!FDemiFermee) {
            FDemiFermee = true;
            ::shutdown(descripteur, SHUT_WR);
        }
        int nonAcquittes = 0;
        if (::ioctl(descripteur, SIOCOUTQ, &nonAcquittes) != 0 || nonAcquittes == 0) Finir();
    }
    void Finir() {
        if (FFinie) return;
        Terminer();
        FSocket->abort();
        if (FDetachee) FSocket->deleteLater();
    }
    void Terminer() {
        if (FFinie) return;
        FFinie = true;
        FPas.stop();
        --gFermeturesEnCours;
    }

    QTcpSocket* FSocket;
    QTimer FPas;
    QElapsedTimer FDepuis;
    bool FDemiFermee = false;
    bool FFinie = false;
    bool FDetachee = false;
};

class TSocketTcpQt : public ISocketTcp {
public:
    explicit TSocketTcpQt(QTcpSocket* socket) : FSocket(socket), FContexte(std::make_unique<QObject>()) {
        FSocket->setParent(nullptr);
        FSocket->setReadBufferSize(kLectureAnticipeeMax);
        // Through a context object of our own: destroying it drops the calls
        // still queued, so none reaches a destroyed owner.
        QObject* c = FContexte.get();
        // Each frame leaves when written: held back until the previous one is
        // acknowledged (Nagle's algorithm), the small frames of a busy link
        // wait for the peer's delayed acknowledgements, which halved what a
        // relay's one link to its server carried. Accepted sockets are
        // connected already; the others are set once they are.
        if (FSocket->state() == QAbstractSocket::ConnectedState) SansDelai();
        QObject::connect(FSocket, &QTcpSocket::connected, c, [this] {
            SansDelai();
            Appeler(FEvenements.Connecte);
        });
        QObject::connect(FSocket, &QTcpSocket::readyRead, c, [this] {
            if (!FFermeture && !FSuspendue) Appeler(FEvenements.Lisible);
        });
        QObject::connect(FSocket, &QTcpSocket::bytesWritten, c, [this] { Appeler(FEvenements.Ecrivable); });
        QObject::connect(FSocket, &QTcpSocket::disconnected, c, [this] { SignalerFerme(); }, Qt::QueuedConnection);
        QObject::connect(
            FSocket, &QTcpSocket::errorOccurred, c,
            [this](QAbstractSocket::SocketError erreur) {
                // The end of a close we asked for is no error.
                if (FFermeture) return;
                // A failed connection attempt reports no disconnection.
                const bool sansConnexion = FSocket->state() == QAbstractSocket::UnconnectedState;
                // The owner may destroy us inside: a copy runs, and we are
                // touched again only while our context lives.
                const QPointer<QObject> vivant = FContexte.get();
                const auto surErreur = FEvenements.Erreur;
                if (surErreur) Appeler([&] { surErreur(Genre(erreur), qint32(erreur)); });
                if (vivant && sansConnexion) PosterFerme();
            },
            Qt::QueuedConnection);
    }
    ~TSocketTcpQt() override {
        // Our calls go with the context; the close's own stay.
        FContexte.reset();
        QTcpSocket* socket = FSocket;
        // Its owner gone, the application holds it until its deferred
        // deletion: a close still running when the program ends, or a
        // deletion the event loop never reached, goes with the application.
        socket->setParent(QCoreApplication::instance());
        // What it took still leaves, within a bound, whoever goes first.
        if (!FFermeture && socket->state() == QAbstractSocket::ConnectedState) FFermeture = new TFermetureSocket(socket);
        if (FFermeture) {
            FFermeture->Detacher();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }

    void DefinirEvenements(TEvenementsSocket evenements) override { FEvenements = std::move(evenements); }
    void Connecter(const QString& hote, quint16 port) override {
        FFermeSignale = false;
        if (FFermeture) FFermeture->deleteLater();
        FFermeture = nullptr;
        FSocket->connectToHost(hote, port);
    }
    bool EstConnecte() const override { return FSocket->state() == QAbstractSocket::ConnectedState; }
    qint64 OctetsEnAttente() override { return FSuspendue ? 0 : FSocket->bytesAvailable(); }
    qint64 Recevoir(char* donnees, qint64 taille) override {
        if (FSuspendue) return 0;
        // Taken whole, the block of Qt's read buffer is handed over rather
        // than kept (16 KiB per socket for good), and goes with the copy.
        const qint64 disponibles = FSocket->bytesAvailable();
        if (disponibles <= 0 || disponibles > taille) return FSocket->read(donnees, taille);
        const QByteArray bloc = FSocket->read(disponibles);
        std::memcpy(donnees, bloc.constData(), size_t(bloc.size()));
        return bloc.size();
    }
    qint64 Envoyer(const char* donnees, qint64 taille) override {
        if (!EstConnecte() || FFermeture) return -1;
        // Straight to the system while Qt holds nothing of ours (order kept):
        // Qt's write buffer, once used, keeps 32 KiB per socket for good, the
        // most of an idle connection's memory. It takes only what the system
        // does not.
        const qint64 directs = FSocket->bytesToWrite() == 0 ? EnvoyerDirectement(donnees, taille) : 0;
        if (directs == taille) return taille;
        const qint64 place = qMax<qint64>(0, kOctetsNonEcritsMax - FSocket->bytesToWrite());
        const qint64 pris = place == 0 ? 0 : FSocket->write(donnees + directs, qMin(place, taille - directs));
        return pris < 0 ? (directs > 0 ? directs : -1) : directs + pris;
    }
    void SuspendreLecture(bool suspendre) override {
        if (FSuspendue == suspendre) return;
        FSuspendue = suspendre;
        // A read buffer of one byte: Qt stops reading from the system once
        // it holds it, so the peer's sending stalls.
        FSocket->setReadBufferSize(suspendre ? 1 : kLectureAnticipeeMax);
        if (!suspendre)
            QMetaObject::invokeMethod(
                FContexte.get(),
                [this] {
                    if (!FSuspendue && !FFermeture && FSocket->bytesAvailable() > 0) Appeler(FEvenements.Lisible);
                },
                Qt::QueuedConnection);
    }
    bool LectureSuspendue() const override { return FSuspendue; }
    qint64 OctetsNonEcrits() const override { return FSocket->bytesToWrite(); }
    void Fermer() override {
        if (FFermeture) return;
        if (FSocket->state() == QAbstractSocket::ConnectedState) {
            // Ferme follows the socket's disconnection, when the close ends.
            FFermeture = new TFermetureSocket(FSocket);
            return;
        }
        FSocket->abort();
        PosterFerme();
    }
    void Abandonner() override {
        FSocket->abort();
        PosterFerme();
    }
    sockaddr_in AdresseDistante() const override {
        bool ipv4 = false;
        const quint32 adresse = FSocket->peerAddress().toIPv4Address(&ipv4);
        return ipv4 ? AdresseSocket(adresse, FSocket->peerPort()) : sockaddr_in{};
    }

private:
    // What the system takes at once, without waiting; 0 when it takes
    // nothing or fails (Qt then writes, and tells the error its way).
    qint64 EnvoyerDirectement(const char* donnees, qint64 taille) {
        const qintptr descripteur = FSocket->socketDescriptor();
        if (descripteur < 0 || taille <= 0) return 0;
        ssize_t envoyes;
        do envoyes = ::send(int(descripteur), donnees, size_t(taille), MSG_DONTWAIT | MSG_NOSIGNAL);
        while (envoyes < 0 && errno == EINTR);
        return envoyes > 0 ? qint64(envoyes) : 0;
    }
    void SansDelai() { FSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1); }
    static void Appeler(std::function<void()> evenement) {  // a copy: the owner may destroy us inside
        if (evenement) ExecuterDepuisBoucle("socket", evenement);
    }
    void SignalerFerme() {
        if (FFermeSignale) return;
        FFermeSignale = true;
        Appeler(FEvenements.Ferme);
    }
    void PosterFerme() {
        QMetaObject::invokeMethod(FContexte.get(), [this] { SignalerFerme(); }, Qt::QueuedConnection);
    }

    QTcpSocket* FSocket;  // owned; deleted later, since we may be inside one of its signals
    // The close under way (a child of the socket), nil before Fermer.
    QPointer<TFermetureSocket> FFermeture;
    std::unique_ptr<QObject> FContexte;
    TEvenementsSocket FEvenements;
    bool FFermeSignale = false;
    bool FSuspendue = false;
};

// The listening socket at the process's descriptor limit. Descriptors stay
// in reserve for what the program opens besides its connections (its link
// to the data server, journals, the settings file, reports): a connection
// that would take one of them is closed as soon as accepted, so its peer
// learns at once, and the next ones are accepted as soon as descriptors
// free up. Should accepting fail all the same (descriptors taken elsewhere),
// a spare descriptor, given up for the time of it, accepts and closes the
// waiting connections: the listening socket would else stay readable and
// the event loop spin on it, or Qt stop accepting for good.
class TEcouteQt : public QTcpServer {
public:
    static constexpr qint64 kDescripteursReserves = 64;
    // Most waiting connections closed in one pass, so the event loop stays responsive.
    static constexpr int kRefusesParPasse = 256;
    // The pause when even the spare does not get a descriptor.
    static constexpr int kPauseSaturation = 100;

    TEcouteQt() {
        connect(this, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError erreur) {
            // Qt stopped accepting: this is where it starts again. After a
            // peer gone before its turn, at once; for want of descriptors,
            // once the waiting connections are refused; otherwise, or
            // without the spare, after a pause, so a lasting failure does
            // not spin.
            const bool aussitot = erreur == QAbstractSocket::NetworkError ||
                                  (erreur == QAbstractSocket::SocketResourceError && RefuserEnAttente());
            if (aussitot)
                Reprendre();
            else
                QTimer::singleShot(kPauseSaturation, this, [this] { Reprendre(); });
        });
    }
    ~TEcouteQt() override { FermerReserve(); }

    bool Ecouter(const QHostAddress& adresse, quint16 port) {
        close();
        if (FReserve < 0) FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        FDescripteursInitiaux = DescripteursOuverts();
        return listen(adresse, port);
    }
    void Fermer() {
        close();
        FermerReserve();
    }

protected:
    void incomingConnection(qintptr descripteur) override {
        if (Sature(descripteur)) {
            ::close(int(descripteur));
            return;
        }
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descripteur)) {
            delete socket;
            ::close(int(descripteur));
            return;
        }
        new TCompteAccepte(socket);
        addPendingConnection(socket);
    }

private:
    // Accepted sockets not yet destroyed, in the whole process: the limit is the process's.
    static qint64& AcceptesVivants() {
        static qint64 vivants = 0;
        return vivants;
    }
    // Counts its socket while it lives: a child object, since the socket's
    // signals are disconnected before it goes.
    struct TCompteAccepte : QObject {
        explicit TCompteAccepte(QObject* socket) : QObject(socket) { ++AcceptesVivants(); }
        ~TCompteAccepte() override { --AcceptesVivants(); }
    };
    static qint64 DescripteursOuverts() {
        return qint64(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    }
    // Whether the connection just accepted on that descriptor eats into the
    // reserve: the system gives the lowest free number, so one at or above
    // the bound leaves fewer free than the reserve; and the count of the
    // accepted ones alive on top of what was open when listening began
    // catches the numbers freed below by departed peers.
    bool Sature(qintptr descripteur) const {
        rlimit limite{};
        if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return false;
        const qint64 borne = qint64(limite.rlim_cur) - kDescripteursReserves;
        return qint64(descripteur) >= borne || FDescripteursInitiaux + AcceptesVivants() >= borne;
    }
    // Closes the connections waiting, through the spare; false when it was
    // not there or accepting still failed for want of descriptors.
    bool RefuserEnAttente() {
        if (FReserve < 0) FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (FReserve < 0) return false;
        FermerReserve();
        int erreur = 0;
        for (int i = 0; i < kRefusesParPasse; ++i) {
            const int connexion = ::accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
            if (connexion < 0) {
                erreur = errno;
                if (erreur == EINTR || erreur == ECONNABORTED) continue;
                break;
            }
            ::close(connexion);
        }
        FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        return erreur != EMFILE && erreur != ENFILE && erreur != ENOBUFS && erreur != ENOMEM;
    }
    void Reprendre() {
        if (isListening()) resumeAccepting();
    }
    void FermerReserve() {
        if (FReserve >= 0) ::close(FReserve);
        FReserve = -1;
    }

    int FReserve = -1;
    qint64 FDescripteursInitiaux = 0;
};

class TServeurTcpQt : public IServeurTcp {
public:
    TServeurTcpQt() {
        QObject::connect(&FServeur, &QTcpServer::newConnection, &FServeur, [this] {
            while (QTcpSocket* socket = FServeur.nextPendingConnection()) {
                auto connexion = std::make_unique<TSocketTcpQt>(socket);
                if (FSurConnexion)
                    ExecuterDepuisBoucle("connexion acceptée", [&] { FSurConnexion(std::move(connexion)); });
            }
        });
    }
    void DefinirSurConnexion(std::function<void(std::unique_ptr<ISocketTcp>)> surConnexion) override {
        FSurConnexion = std::move(surConnexion);
    }
    bool Ecouter(const sockaddr_in& adresse) override {
        return FServeur.Ecouter(QHostAddress(qFromBigEndian(quint32(adresse.sin_addr.s_addr))),
                                qFromBigEndian(adresse.sin_port));
    }
    quint16 Port() const override { return FServeur.isListening() ? FServeur.serverPort() : 0; }
    void Fermer() override { FServeur.Fermer(); }

private:
    TEcouteQt FServeur;
    std::function<void(std::unique_ptr<ISocketTcp>)> FSurConnexion;
};

class TFabriqueSocketsQt : public IFabriqueSockets {
public:
    std::unique_ptr<ISocketTcp> CreerSocketTcp() override { return std::make_unique<TSocketTcpQt>(new QTcpSocket); }
    std::unique_ptr<IServeurTcp> CreerServeurTcp() override { return std::make_unique<TServeurTcpQt>(); }
    std::unique_ptr<ISocketUdp> CreerSocketUdp() override { return CreerSocketUdpQt(); }
};

}  // namespace

qint32 FermeturesSocketsEnCours() { return gFermeturesEnCours; }

IFabriqueSockets& FabriqueSocketsSysteme() {
    static TFabriqueSocketsQt fabrique;
    return fabrique;
}

sockaddr_in AdresseSocket(quint32 adresseHote, quint16 port) {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = qToBigEndian(port);
    adresse.sin_addr.s_addr = qToBigEndian(adresseHote);
    return adresse;
}
