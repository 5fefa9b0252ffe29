#pragma once
// A connection's queue of bytes, received or waiting to be sent: a chain of
// blocks with a read position that can be saved and
// rewound, so that an incomplete frame is read again when more bytes come.
// Every read sequence is bracketed: Sauver, one or more Get, then either
// ReInitSauvegarde (the bytes read are consumed and their blocks freed) or
// Restaurer (rewind). Blocks read are kept until the read is confirmed.
// An append goes to the last block while that block is not fully read and
// stays within kTailleBloc, else it starts a block of its own: a peer that
// trickles bytes costs a small constant per byte held, whatever its read
// sizes. Appending may move the last block's bytes, ending views into it.
//
// Counted: whoever processes a queue holds a reference for the time it does,
// since a handler may remove the connection that owns it. Main thread only.

#include "Communication/Trames/SocketTampon.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <deque>

class TBufferDynamique : public TObjetInterfacable {
    ORVO_CLASSE(TBufferDynamique, TObjetInterfacable)
public:
    // Bytes written to a socket per pass.
    static constexpr qint64 kTaillePasseEcriture = 1024;
    // Appends join the last block up to this size.
    static constexpr qint64 kTailleBloc = 16 * 1024;

    TBufferDynamique() : TObjetInterfacable(true) {}

    // Appends a copy (nothing for no bytes).
    bool Put(QByteArrayView octets);
    // Copies `taille` bytes out and advances, or answers false and consumes nothing.
    bool Get(void* tampon, qint64 taille);
    // The next `taille` bytes: a view into their block when they lie in one,
    // else copied into `travail`. Valid until the queue changes. Empty and
    // nothing consumed when fewer are readable.
    QByteArrayView GetVue(qint64 taille, QByteArray& travail);
    // Readable bytes.
    qint64 GetSize() const { return FTaille; }
    static constexpr qint64 GetFreeSize() { return 0x7FFFFFE; }
    bool EstVide() const { return FTaille == 0; }

    void Sauver();
    // Rewinds to the saved position and forgets it; nothing without one.
    void Restaurer();
    // Frees the blocks read and forgets the saved position.
    void ReInitSauvegarde();
    void Clear();

    // Appends what waits on the socket, at most kTailleBloc bytes (within
    // its LecturePossible); false when nothing waits.
    bool LireSocket(ISocketTampon& socket);
    // Writes the queue to the socket in passes of kTaillePasseEcriture bytes,
    // as long as each pass is taken whole, every pass but the last telling
    // that more follows; what the socket took is consumed.
    // False when the socket failed.
    bool EcrireSocket(ISocketTampon& socket);

    // The positions agree with the blocks (diagnosis).
    bool Check() const;

private:
    void Avancer(qint64 taille);
    // The last block when `taille` more bytes may join it, else null.
    QByteArray* Queue(qint64 taille);

    std::deque<QByteArray> FBlocs;  // from the first still held
    size_t FPremier = 0;  // first block not fully read (FBlocs.size() when none)
    qint64 FSrc = 0;  // read offset in it
    qint64 FTaille = 0;  // readable bytes
    bool FSauve = false;
    size_t FSauvePremier = 0;
    qint64 FSauveSrc = -1;
    qint64 FSauveTaille = 0;
};
