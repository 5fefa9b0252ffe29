#pragma once
// The encipherment of whole frames under a connection's stream settings. A
// format-2 frame is a 6-byte head (version 1, format 2, m) and the envelope
// of a whole format-1 frame, m = TailleApresChiffrement of its size.
//
// One cipher per direction is kept and given the key of each frame's entry:
// the key of a key text is derived once while it is among the last ones met
// (a server sends under every client's key in turn). The enciphered frame
// and the clear content live in the object's memory, reused from frame to
// frame.

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Chiffrement/InfosFluxDonnees.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <array>
#include <memory>

// Buffers kept from frame to frame up to this size; larger ones are given
// back once their frame is done with.
inline constexpr qsizetype kTailleTamponGarde = qsizetype(1) << 20;

inline void RendreTampon(QByteArray& tampon) noexcept {
    if (tampon.capacity() > kTailleTamponGarde) QByteArray().swap(tampon);
}

class TChiffrementTrames {
public:
    TChiffrementTrames();
    ~TChiffrementTrames();
    TChiffrementTrames(const TChiffrementTrames&) = delete;
    TChiffrementTrames& operator=(const TChiffrementTrames&) = delete;

    // The frame to write for a format-1 frame under an emission entry: the
    // frame itself for format 1, else the enciphered frame, valid until the
    // next call. A failure raises, leaving nothing to free.
    QByteArrayView ChiffrerTrame(QByteArrayView trame, const TypeEntreeFluxDonnees& emission);
    // The clear content (a whole format-1 frame) of the payload of a format-2
    // frame, valid until the next call. False when the entry is not format
    // 2, or the envelope does not decipher or match its digest; an envelope
    // whose sizes do not agree with its length raises EExceptionChiffrement.
    bool DechiffrerTrame(QByteArrayView enveloppe, const TypeEntreeFluxDonnees& reception, QByteArrayView& clair);

    // Give back the buffer of one direction when it grew past
    // kTailleTamponGarde, ending the view it gave.
    void RendreMemoireEmission() noexcept { RendreTampon(FTrame); }
    void RendreMemoireReception() noexcept { RendreTampon(FClair); }

private:
    struct TCle {
        std::array<unsigned char, sizeof(TypeEntreeFluxDonnees::Cle)> Octets{};
        std::unique_ptr<TChiffreurClientServeur> Chiffreur;
    };
    // Key texts whose keys are kept, at most.
    static constexpr qsizetype kClesGardees = 1024;

    TChiffreurClientServeur& Chiffreur(TCle& cle, const TypeEntreeFluxDonnees& entree);

    TCle FEmission;
    TCle FReception;
    QHash<QByteArray, TChiffreurAES128::TypeCle> FCles;  // by the entry's key bytes
    QByteArray FTrame;
    QByteArray FClair;
};
