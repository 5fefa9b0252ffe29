#pragma once
// A large frame passed on as a stream: its payload (format 1, or format 2
// under the link's reception entry) is deciphered and inflated block by
// block, its 15-byte message head read and replaced, its body deflated as it
// comes and the frame built enciphered under the emission entry. The
// inflated body is never held: the memory is the payload, the frame built
// (its compressed size) and fixed blocks, whatever the body's size.
//
// Any zlib stream is a valid payload, so the frame built carries the same
// message as the direct road's, not the same bytes (the stream is written by
// ISA-L's deflate, the fastest here on large bodies).
//
// Inflation stops at the message's end, as on the direct road: a stream
// ending there has its checksum checked, anything past the message is
// ignored, and the stream may take no more input than the direct road lets
// it (TDecompresseurZlib::EntreeMax). ISA-L inflates (the fastest), fed by
// slices of kTranche bytes, but decodes ahead of what it gives: when it
// fails, crosses a whole slice without yielding, or cannot tell within
// kRegardFin further bytes how the stream ends, the stream is read again
// from its start as the direct road reads it (libdeflate for a message of
// bounded size that the stream holds exactly, else zlib).
//
// Steps: LireEntete and Destiner on the main thread (they read the head and
// take what the link's state gives: keys, vector); Transcoder then holds no
// shared state and may run on a worker thread (pure codec work). Whatever
// fails, the frame gives nothing: a digest checked at the end that does not
// match throws away everything built.

#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/EnteteTrame.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <openssl/types.h>

struct inflate_state;
struct isal_zstream;
class TDecompresseurZlib;

enum class TypeEchecFlux : quint8 {
    Aucun,
    Malforme,        // the stream, its sizes or the frame built are wrong
    Indechiffrable,  // wrong key or altered envelope: the frame alone is dropped
};

// Counts the memory a frame in transcoding holds (a transport's memory
// budget): told on the main thread, let go when destroyed with the frame.
class ICompteMemoire {
public:
    virtual ~ICompteMemoire() = default;
    virtual void Definir(qint64 octets) = 0;
};

class TTranscodeurFlux {
public:
    // Frames whose payload or announced body reaches this size take this
    // road; smaller ones cost less decoded whole.
    static constexpr qsizetype kSeuil = 256 * 1024;
    // The fixed blocks: clear bytes fed to inflate, bytes inflated (fewer
    // when the message is shorter).
    static constexpr qsizetype kTailleBloc = 64 * 1024;

    // Takes the payload (the bytes after the 6-byte frame head).
    TTranscodeurFlux(QByteArray charge, TypeFormatTrame format, const TypeEntreeFluxDonnees& reception);
    ~TTranscodeurFlux();
    TTranscodeurFlux(const TTranscodeurFlux&) = delete;
    TTranscodeurFlux& operator=(const TTranscodeurFlux&) = delete;

    // Deciphers and inflates as far as the message head. False when the
    // payload does not go that far (Echec, Raison say why); the head is
    // not yet vouched for by the digest, which is checked at the end.
    bool LireEntete(TypeEnteteMessage& entete);
    // Then the body's first bytes, as far as `taille` (or the whole body):
    // false when the stream does not go that far. Not vouched for either.
    bool LirePrefixe(qsizetype taille);
    QByteArrayView Prefixe() const { return FPrefixe; }
    quint32 TailleCorps() const { return FTailleCorps; }
    // Bytes written in place of the prefix, of its size exactly (a field
    // the frame's new destination rewrites).
    void RemplacerPrefixe(QByteArray octets);
    // The head the frame leaves with (its body size unchanged) and the
    // emission entry it is written under.
    void Destiner(const TypeEnteteMessage& entete, const TypeEntreeFluxDonnees& emission);
    // The rest, on any one thread: true with the frame built; false, with
    // nothing built, on any failure.
    bool Transcoder() noexcept;

    // The frame to write (6-byte head included) once Transcoder succeeded.
    QByteArrayView Trame() const;
    TypeEchecFlux Echec() const { return FEchec; }
    const QString& Raison() const { return FRaison; }
    // The stream's bytes given to its inflaters (the most one was given).
    qsizetype EntreeLue() const;
    // Memory held by the transcoder itself: payload, frame built and blocks.
    qsizetype MemoireTenue() const;
    // Who counts the bytes of the frame from now on (main thread): told at
    // once (its payload), and again at Recompter, on the main thread once
    // transcoded (the frame built; nothing when it failed), as a link's
    // queues are counted. Nothing when a count is already set.
    void Compter(std::unique_ptr<ICompteMemoire> compte);
    void Recompter();

private:
    // The input ISA-L is given at a time: what it may cross past the
    // message's end before the end is looked at.
    static constexpr qsizetype kTranche = 8 * 1024;

    // Raise Exception (the stream) or report a failure of the envelope.
    void DechiffrerJusqua(qsizetype clairs);
    // Clear bytes of the zlib stream available to inflate.
    qsizetype FluxDisponible() const;
    // Inflates into the block, never past the message (its head until the
    // head is read); answers the bytes produced (0 at the end of the stream
    // or of the message). Raises on a corrupt or cut stream.
    qsizetype Inflater();
    // One call of ISA-L's inflate into the block, `place` bytes of room, its
    // input fed as the clear bytes come: the bytes it gave, or -1 when it
    // failed or can give nothing more (zlib then judges).
    qsizetype PasIsal(qsizetype place);
    // The stream's clear bytes (those deciphered so far, when enciphered).
    QByteArrayView FluxClair() const;
    // Hands the stream over to the direct road's reader, read again as far
    // as the bytes already given; raises when it refuses them.
    void Replier();
    // Once handed over and the head read: the message whole by libdeflate,
    // as the direct road reads one of bounded size; false when the stream
    // does not hold exactly it, left to zlib.
    bool LireEntierRepli();
    // At the message's end, as the direct road: the stream's checksum is
    // checked when the stream ends there, anything past it ignored.
    void FinirFlux();
    void Deflater(const char* octets, qsizetype taille, bool fin);
    // Deciphers what remains and compares the digest.
    bool VerifierEmpreinte();
    void Chiffrer();
    void Echouer(TypeEchecFlux echec, const QString& raison) noexcept;
    // Runs a reading step: false, the frame failed as malformed, when it raises.
    bool Essayer(const std::function<void()>& etape);

    QByteArray FCharge;
    TypeFormatTrame FFormat;
    // Format 2: the envelope's cipher, its clear size, what is deciphered,
    // and where the inner frame's zlib stream lies in the clear bytes.
    std::unique_ptr<TChiffreurAES128> FDechiffreur;
    EVP_MD_CTX* FHachage = nullptr;
    const EVP_MD* FMd5 = nullptr;  // fetched on the main thread
    qsizetype FClairs = 0;       // clear bytes in the envelope
    qsizetype FDechiffres = 0;   // deciphered so far (in place), whole blocks
    qsizetype FHaches = 0;       // digested so far
    qsizetype FDebutFlux = 0;    // the zlib stream in the clear (or the payload)
    qsizetype FFinFlux = 0;
    qsizetype FLus = 0;          // stream bytes given to inflate
    qsizetype FLimiteEntree = 0; // the most it may be given
    qsizetype FLuEntier = 0;     // given to libdeflate, once handed over
    std::unique_ptr<inflate_state> FInflate;
    bool FFiniInflate = false;
    std::unique_ptr<TDecompresseurZlib> FRepli;  // once ISA-L could not tell
    QByteArray FMessageEntier;   // the message, when read whole once handed over
    qsizetype FSortis = 0;       // bytes inflated, the message's head included
    qsizetype FFinMessage = kTailleEnteteMessage;  // where inflation stops
    bool FEnteteLue = false;
    QByteArray FBloc;            // inflated bytes
    qsizetype FDansBloc = 0;     // bytes of the block not yet deflated
    qsizetype FPositionBloc = 0;
    quint32 FTailleCorps = 0;
    QByteArray FPrefixe;         // the body's first bytes, as they leave
    // The frame built: room for both heads, then the deflated stream.
    std::unique_ptr<isal_zstream> FDeflate;
    QByteArray FNiveau;          // deflate's working memory
    QByteArray FSortie;
    qsizetype FDebutTrame = 0;
    qsizetype FTailleTrame = 0;
    TypeEnteteMessage FEntete;
    TypeEntreeFluxDonnees FEmission;
    std::unique_ptr<TChiffreurAES128> FChiffreur;
    TChiffreurAES128::TypeVecteur FVecteur{};
    TypeEchecFlux FEchec = TypeEchecFlux::Aucun;
    QString FRaison;
    std::unique_ptr<ICompteMemoire> FCompte;  // let go first
};
