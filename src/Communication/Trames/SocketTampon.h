#pragma once
// What a byte queue needs of a socket: how many bytes wait to be received,
// receiving them, and sending, which may take fewer bytes than offered.
// Transports adapt their sockets to it; tests fake it.

#include <QtGlobal>

class ISocketTampon {
public:
    // Bytes waiting to be received.
    virtual qint64 OctetsEnAttente() = 0;
    // The most one read may take now: OctetsEnAttente, or a bound on it
    // that costs the socket less to tell; 0 when none wait.
    virtual qint64 LecturePossible() { return OctetsEnAttente(); }
    // Bytes received into `donnees` (at most `taille`); negative on failure.
    virtual qint64 Recevoir(char* donnees, qint64 taille) = 0;
    // Bytes the socket took (0 to `taille`); negative on failure.
    virtual qint64 Envoyer(const char* donnees, qint64 taille) = 0;
    // The same, when more bytes follow at once (they may share a segment).
    virtual qint64 EnvoyerAvantSuite(const char* donnees, qint64 taille) { return Envoyer(donnees, taille); }

protected:
    ~ISocketTampon() = default;
};
