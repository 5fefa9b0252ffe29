#pragma once
// One link of a TCP transport: its socket, its queue of unsent bytes and its
// queue of received bytes, owned together. The queues give their blocks back
// as they empty, so an idle link holds no buffer memory.

#include "Communication/Trames/BufferDynamique.h"
#include "Objets/Outils/Minuteurs.h"
#include "Plateforme/Reseau/Sockets.h"

#include <limits>
#include <memory>

// A socket as a byte queue writes to and reads from it, reading at most
// `limite` bytes at a time.
class TSocketTampon : public ISocketTampon {
public:
    explicit TSocketTampon(ISocketTcp& socket, qint64 limite = std::numeric_limits<qint64>::max())
        : FSocket(socket), FLimite(limite) {}
    qint64 OctetsEnAttente() override { return qMin(FSocket.OctetsEnAttente(), FLimite); }
    qint64 LecturePossible() override { return qMin(FSocket.LecturePossible(), FLimite); }
    qint64 Recevoir(char* donnees, qint64 taille) override { return FSocket.Recevoir(donnees, taille); }
    qint64 Envoyer(const char* donnees, qint64 taille) override { return FSocket.Envoyer(donnees, taille); }
    qint64 EnvoyerAvantSuite(const char* donnees, qint64 taille) override {
        return FSocket.EnvoyerAvantSuite(donnees, taille);
    }

private:
    ISocketTcp& FSocket;
    qint64 FLimite;
};

struct TConnexionTcp {
    // The transport's key of the link (a server's record ident).
    qint32 Cle = 0;
    std::unique_ptr<ISocketTcp> Socket;
    Ref<TBufferDynamique> Emission = CreerRef<TBufferDynamique>();
    Ref<TBufferDynamique> Reception = CreerRef<TBufferDynamique>();
    // Received bytes wait for the posted processing.
    bool TraitementPoste = false;
    // Frames gathered during a processing pass wait in Emission for its end.
    bool EcritureDifferee = false;
    // Close once the unsent bytes are written out (after a disconnection
    // message); the timer bounds the wait.
    bool FermerApresEnvoi = false;
    std::unique_ptr<IMinuteur> DelaiFermeture;
    // The link is being cut: nothing more is read or written.
    bool Coupee = false;
    // The memory budget stopped the socket's reading until it resumes the link.
    bool SuspendueParBudget = false;
    // Orders of the peer that await their reply; the timer frees them when
    // none comes back for long (an order dropped unanswered).
    qint32 OrdresEnVol = 0;
    std::unique_ptr<IMinuteur> DelaiOrdresEnVol;
};
