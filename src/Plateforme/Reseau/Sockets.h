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
    // Bytes received into `donnees` (at most `taille`); negative on failure.
    virtual qint64 Recevoir(char* donnees, qint64 taille) = 0;
    // Bytes taken (0 to `taille`); negative on failure.
    virtual qint64 Envoyer(const char* donnees, qint64 taille) = 0;
    // Bytes taken and not yet written out.
    virtual qint64 OctetsNonEcrits() const = 0;
    // Closes once the bytes taken are written out; Ferme follows.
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
};

class IFabriqueSockets {
public:
    virtual ~IFabriqueSockets() = default;
    virtual std::unique_ptr<ISocketTcp> CreerSocketTcp() = 0;
    virtual std::unique_ptr<IServeurTcp> CreerServeurTcp() = 0;
};

// The platform's sockets (Qt Network) on the event loop.
IFabriqueSockets& FabriqueSocketsSysteme();

// An IPv4 socket address from an address in host order and a port.
sockaddr_in AdresseSocket(quint32 adresseHote, quint16 port);
