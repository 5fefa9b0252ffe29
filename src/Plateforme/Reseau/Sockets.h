#pragma once
// Stream sockets behind small interfaces, so that the transports run over
// the platform's sockets in the program and over fakes in tests.
//
// Events reach the owner from the event loop, one callback per kind; none is
// called from inside a call the owner makes (Fermer, Envoyer...), and a
// callback may destroy the socket. A callback must not raise.
//
// A socket takes at most a bounded number of bytes that it has not yet
// written out: Envoyer may take fewer bytes than offered, or none, and
// Ecrivable tells when it has room again. So no queue grows without bound
// below the transport, which keeps its own capped queue of the rest.

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <netinet/in.h>

// The kind of a socket error, as its message names it.
enum class TypeErreurSocket : quint8 { Generale, Envoi, Lecture, Connexion, Deconnexion, Acceptation, Inconnue };

struct TEvenementsSocket {
    std::function<void()> Connecte;  // an outgoing connection is established
    std::function<void()> Lisible;   // bytes wait to be received
    std::function<void()> Ecrivable; // pending bytes were written out: there is room again
    std::function<void()> Ferme;     // the link ended (peer, error or our close); once
    std::function<void(TypeErreurSocket type, qint32 code)> Erreur;
};

class ISocketTcp {
public:
    virtual ~ISocketTcp() = default;
    virtual void DefinirEvenements(TEvenementsSocket evenements) = 0;
    // Starts connecting to a host name or dotted address: Connecte, or
    // Erreur then Ferme, follows.
    virtual void Connecter(const QString& hote, quint16 port) = 0;
    virtual bool EstConnecte() const = 0;
    // Bytes waiting to be received.
    virtual qint64 OctetsEnAttente() = 0;
    // The most one read may take now: the bytes waiting, or a bound on them
    // where telling them would cost a call to the system; 0 when none wait.
    virtual qint64 LecturePossible() { return OctetsEnAttente(); }
    // Bytes received into `donnees` (at most `taille`); negative on failure.
    virtual qint64 Recevoir(char* donnees, qint64 taille) = 0;
    // Stops (true) or resumes (false) reading: while stopped the socket
    // shows no bytes waiting, receives none, calls no Lisible and takes
    // nothing more from the peer beyond a small bounded read-ahead, so the
    // peer's sending stalls. After a resumption Lisible follows, from the
    // event loop, when bytes wait.
    virtual void SuspendreLecture(bool suspendre) = 0;
    virtual bool LectureSuspendue() const = 0;
    // Bytes taken (0 to `taille`); negative on failure.
    virtual qint64 Envoyer(const char* donnees, qint64 taille) = 0;
    // The same, when more bytes of the same write follow at once: the system
    // may hold these to put them in one segment with the next.
    virtual qint64 EnvoyerAvantSuite(const char* donnees, qint64 taille) { return Envoyer(donnees, taille); }
    // Bytes taken and not yet written out.
    virtual qint64 OctetsNonEcrits() const = 0;
    // Closes once the bytes taken are written out and the peer has them
    // (bounded in time); Ferme follows. Destroying a connected socket
    // closes it so too, after its owner has gone.
    virtual void Fermer() = 0;
    // Closes at once, dropping what is not written; Ferme follows.
    virtual void Abandonner() = 0;
    // The peer's address, zero when not connected.
    virtual sockaddr_in AdresseDistante() const = 0;
};

class IServeurTcp {
public:
    virtual ~IServeurTcp() = default;
    // Each accepted connection, handed over.
    virtual void DefinirSurConnexion(std::function<void(std::unique_ptr<ISocketTcp>)> surConnexion) = 0;
    // Listens on the address and port (port 0: one the system chooses);
    // false when they cannot be opened.
    virtual bool Ecouter(const sockaddr_in& adresse) = 0;
    // The port listened on, 0 when not listening.
    virtual quint16 Port() const = 0;
    virtual void Fermer() = 0;
    // The descriptors the process may hold, 0 when unbounded.
    virtual qint64 DescripteursMax() const = 0;
    // Asked when a connection arrives with the descriptors at their reserve:
    // true when the owner closed a link to make room (the connection is
    // then handed over), false to have it closed at once.
    virtual void DefinirSurSaturation(std::function<bool()> faireDeLaPlace) = 0;
};

// The codes of the datagram socket's errors that the transport tells apart.
enum : qint32 {
    kErreurUdpBloquante = 10035,       // the operation would block: nothing to do
    kErreurUdpAdresseUtilisee = 10048,  // the address and port are taken
    kErreurUdpNomSansAdresse = 11004,   // the name has no address
};

struct TEvenementsSocketUdp {
    std::function<void()> Lisible;  // datagrams wait to be read
    std::function<void(qint32 code)> Erreur;
};

// A datagram socket, broadcasting allowed.
class ISocketUdp {
public:
    virtual ~ISocketUdp() = default;
    virtual void DefinirEvenements(TEvenementsSocketUdp evenements) = 0;
    // Binds to the address and port (port 0: one the system chooses), which
    // no other socket may share; false when they cannot be bound
    // (DerniereErreur says why).
    virtual bool Lier(const sockaddr_in& adresse) = 0;
    // The port bound, 0 when none.
    virtual quint16 Port() const = 0;
    virtual bool DatagrammeEnAttente() = 0;
    // Reads the next datagram, at most `taille` bytes of it (the rest of a
    // longer one is lost), and its source; negative when none or on failure.
    virtual qint64 Recevoir(char* donnees, qint64 taille, sockaddr_in& source) = 0;
    // Sends one datagram; false on failure (DerniereErreur says why).
    virtual bool Envoyer(QByteArrayView datagramme, const sockaddr_in& destination) = 0;
    virtual void Fermer() = 0;
    // The last error's code (kErreurUdp..., else the platform's), 0 when none.
    virtual qint32 DerniereErreur() const = 0;
    virtual void EffacerErreur() = 0;
    // Whether the address is one of this machine's.
    virtual bool EstAdresseLocale(const sockaddr_in& adresse) const = 0;
};

class IFabriqueSockets {
public:
    virtual ~IFabriqueSockets() = default;
    virtual std::unique_ptr<ISocketTcp> CreerSocketTcp() = 0;
    virtual std::unique_ptr<IServeurTcp> CreerServeurTcp() = 0;
    virtual std::unique_ptr<ISocketUdp> CreerSocketUdp() = 0;
};

// The platform's sockets on the event loop: stream sockets on epoll
// (SocketsEpoll.h), datagram sockets on Qt Network.
IFabriqueSockets& FabriqueSocketsSysteme();
// The same whose stream sockets connect from that local address (host
// order): a test's client stands for another machine on the loopback network.
std::unique_ptr<IFabriqueSockets> CreerFabriqueSocketsDepuis(quint32 adresseLocale);
// The closes of the platform's sockets still writing out (each bounded in
// time): a program that stops lets them end before it leaves.
qint32 FermeturesSocketsEnCours();

// An IPv4 socket address from an address in host order and a port.
sockaddr_in AdresseSocket(quint32 adresseHote, quint16 port);
