#include "Plateforme/Reseau/Sockets.h"
#include "Plateforme/Reseau/SocketUdpQt.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QPointer>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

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
            if (!FFermeture) Appeler(FEvenements.Lisible);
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
    qint64 OctetsEnAttente() override { return FSocket->bytesAvailable(); }
    qint64 Recevoir(char* donnees, qint64 taille) override {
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
        FServeur.close();
        return FServeur.listen(QHostAddress(qFromBigEndian(quint32(adresse.sin_addr.s_addr))),
                               qFromBigEndian(adresse.sin_port));
    }
    quint16 Port() const override { return FServeur.isListening() ? FServeur.serverPort() : 0; }
    void Fermer() override { FServeur.close(); }

private:
    QTcpServer FServeur;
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
