#pragma once
// The deflate and inflate of a codec's messages, their state kept from
// message to message instead of being set up again (which costs a quarter
// of a megabyte per call). Compression, chosen by measurement on the
// messages relayed, both ends' cost counted:
// - shorter than kTailleMinEntiere: TDeflateurCourt (zlib's level-1 parse,
//   codes built from the symbols used alone, stored, fixed or dynamic as
//   zlib chooses), a byte shorter than zlib at level 1 and, caches cold,
//   1.9 times as fast on a 1 KiB order body and on the load's 1.1 KiB
//   message (6.0 us against 11.6, 4.2 against 7.9, the benchmark's 1 us in
//   each); hot, 1.9 and 2.8 times. zlib spent two thirds of a short
//   message building its trees with a heap; libdeflate clears 128 KiB per
//   message; ISA-L writes dynamic codes for every block, which the peers
//   spent more reading than was saved, its fixed codes 11 to 37 % more;
// - up to kTailleEntiere: put together and compressed whole by ISA-L at
//   level 1, from 1.3 to 18 times as fast as libdeflate at level 1 from
//   2 KiB to 64 KiB, within 3 % of its size;
// - longer: zlib in its two parts, without a copy.
// Any zlib stream is a valid payload: peers read either. A body of
// kTailleCorpsGarde bytes or more is deflated apart from its message's head
// (the head in a stored block before it), and the last one is kept: a body
// sent again under another head (the same user base to each client that
// logs in) is compared, not compressed again.
// Decompression reads exactly the bytes asked for: a message up to
// kTailleEntiere whole by libdeflate, anything longer (or a stream holding
// more than the message) into memory that grows with what the stream really
// yields, never ahead of it. Inflation stops at the message's last byte: the
// stream's checksum is checked when the stream ends there, and whatever lies
// past the message, its checksum included, is ignored, never inflated, and
// looked at no further than kRegardFin bytes of input (Terminer; the stream
// road, TTranscodeurFlux, reads the same frames). A stream that takes more
// input than EntreeMax for its message (its stored form and a slack) is
// refused: empty blocks cost nothing to send and only time to read. A
// decompressor may keep the last body it read from a stream of that shape
// (head in a stored block, body deflated apart): the same deflated body
// under another head is then compared, not inflated (the relay passing the
// same user base down to each client that logs in).

#include "Communication/Trames/DeflateurCourt.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <zlib.h>

ORVO_CHAINE_RESSOURCE(CompressionTrames, EchecCompression_D, u"Échec de la compression (%d)")
ORVO_CHAINE_RESSOURCE(CompressionTrames, FluxCorrompu_D, u"Flux compressé corrompu (%d)")
ORVO_CHAINE_RESSOURCE(CompressionTrames, MessageTronque, u"Message compressé tronqué")

struct isal_zstream;
struct libdeflate_decompressor;

class TCompresseurZlib {
public:
    // Messages in this range are compressed whole by ISA-L; shorter ones by
    // the short stream.
    static constexpr qsizetype kTailleMinEntiere = 1536;
    static constexpr qsizetype kTailleEntiere = 256 * 1024;
    // Bodies from this size up to kTailleEntiere are deflated apart and kept.
    static constexpr qsizetype kTailleCorpsGarde = 16 * 1024;

    TCompresseurZlib();
    ~TCompresseurZlib();
    TCompresseurZlib(const TCompresseurZlib&) = delete;
    TCompresseurZlib& operator=(const TCompresseurZlib&) = delete;

    // The most bytes compressing `taille` bytes gives.
    static qsizetype TailleMax(qsizetype taille);
    // Compresses the concatenation of the parts, as one stream, into
    // `destination` from `position` on (grown as needed); answers the
    // compressed size. Raises Exception when zlib fails.
    qsizetype Compresser(QByteArrayView premier, QByteArrayView second, QByteArray& destination, qsizetype position);

private:
    // The head, then the body deflated apart (the kept one when it is the
    // same); 0 when that would pass TailleMax, which the caller then uses.
    qsizetype CompresserCorpsGarde(QByteArrayView entete, QByteArrayView corps, QByteArray& destination,
                                   qsizetype position);
    // ISA-L's deflate of `source` in one call into `sortie`, a zlib stream
    // or raw deflate; its size, or 0 when it does not fit in `place`.
    qsizetype DeflaterEntier(QByteArrayView source, char* sortie, qsizetype place, bool zlib);
    // A message shorter than kTailleMinEntiere, by TDeflateurCourt.
    qsizetype CompresserCourt(QByteArrayView message, QByteArray& destination, qsizetype position);
    // A message longer than kTailleEntiere, by zlib's default stream, its
    // parts without a copy.
    qsizetype CompresserFlux(QByteArrayView premier, QByteArrayView second, QByteArray& destination,
                             qsizetype position);

    z_stream FFlux{};  // messages longer than kTailleEntiere
    TDeflateurCourt FDeflateurCourt;  // messages shorter than kTailleMinEntiere
    std::unique_ptr<isal_zstream> FEntier;  // with its level 1 buffer, made when first needed
    QByteArray FNiveau;
    QByteArray FAssemblage;  // a message put together
    // The last body deflated apart: its bytes, its raw deflate, its Adler-32.
    QByteArray FCorpsGarde;
    QByteArray FCorpsGardeCompresse;
    uLong FAdlerCorpsGarde = 0;
};

class TDecompresseurZlib {
public:
    // Input looked at past a message's last byte to tell whether the stream
    // ends there: what remains of its block, a few empty blocks (a flush),
    // the final one and the checksum.
    static constexpr qsizetype kRegardFin = 64;

    TDecompresseurZlib();
    ~TDecompresseurZlib();
    TDecompresseurZlib(const TDecompresseurZlib&) = delete;
    TDecompresseurZlib& operator=(const TDecompresseurZlib&) = delete;

    // The most input, from the stream's start, that a message of `taille`
    // bytes may take: its stored form (zlib's head, 5 bytes per block of
    // 65,535, the checksum), 1 KiB and a 1024th of the message. Measured on
    // random data and small messages: zlib at levels 0 to 9 under each
    // strategy, with or without a sync or full flush before the end, takes
    // at most 23 bytes more than the stored form below 64 KiB and 15 bytes
    // more per 64 KiB above (its stored blocks hold 16 KiB); libdeflate at
    // levels 0 to 12 and ISA-L at levels 1 to 3 at most 70 bytes in all;
    // before its 15th byte, any of them at most 108 bytes more than the
    // stored form of 15. ISA-L's level 0 as a stream writes no stored block
    // and swells bytes its codes do not expect by a third: no peer writes
    // it.
    static qsizetype EntreeMax(qsizetype taille);

    // Starts a stream over `source`, which stays borrowed until the next
    // one; until Borner, the message is its 15-byte head.
    void Commencer(QByteArrayView source);
    // The message's size, its head read: the stream may take up to
    // EntreeMax of it.
    void Borner(qsizetype taille);
    // Inflates on into `destination`, whose first `presents` bytes are there
    // already, until it holds at least `minimum` bytes, and at most
    // `maximum`, never past the message; answers how many it holds (its
    // size). Its size grows in steps with what the stream really yields,
    // doubling it at most and never past `maximum`, so that an announced
    // size the stream does not hold allocates no more than twice what the
    // stream gives. Raises Exception when the stream is corrupt, takes more
    // input than the message may, or ends before `minimum`; bad data met
    // once the room is full lies past it and is raised only by a call
    // asking for more.
    qsizetype Lire(QByteArray& destination, qsizetype presents, qsizetype minimum, qsizetype maximum);
    // The stream's bytes inflate was given since Commencer.
    qsizetype EntreeLue() const { return qsizetype(FFlux.total_in); }
    // The whole stream into `destination`, which gets exactly `taille`
    // bytes; false (nothing raised) when the stream does not hold exactly
    // that many within EntreeMax of its input, or is corrupt: the caller
    // then reads it with Lire, which tells why. Independent of Commencer.
    bool LireEntier(QByteArrayView source, QByteArray& destination, qsizetype taille);
    // Whether LireEntier keeps the last body it read by its parts (off by
    // default: the kept body costs its memory for as long as the object).
    void GarderCorps(bool garder);
    // The message ends at what Lire gave: learns, from at most kRegardFin
    // bytes of input further, whether the stream ends there too (past block
    // ends and empty blocks), inflating at most one byte more, into a byte
    // of its own. If so its checksum is checked: raises Exception when it is
    // wrong, or when the stream's input ends first (cut). A stream going on
    // past the message, failing past its last byte before its last block
    // ends, or not ended within those bytes is read no further.
    void Terminer();

private:
    // A stream of zlib's head, a stored block that is not the last (the
    // head), the body deflated apart and the Adler-32 of both, read by its
    // parts: the body is the kept one when its deflate is, else inflated
    // alone (and kept). False, `destination` of no use, for any other shape
    // or any fault, which the whole stream's reading then meets as before:
    // what is read here is exactly what reading it whole gives.
    bool LireParParties(QByteArrayView source, QByteArray& destination, qsizetype taille);

    // Gives inflate the source's bytes up to `limite` (from its start).
    void Alimenter(qsizetype limite);

    z_stream FFlux{};
    QByteArrayView FSource;
    qsizetype FFinMessage = 0;  // the message's size, once known; its head until then
    qsizetype FLimite = 0;      // the input it may take
    bool FFini = false;
    libdeflate_decompressor* FEntier = nullptr;
    bool FGarderCorps = false;
    // The last body read by its parts: its raw deflate, its bytes, its Adler-32.
    QByteArray FCorpsGardeCompresse;
    QByteArray FCorpsGarde;
    uLong FAdlerCorpsGarde = 0;
};
