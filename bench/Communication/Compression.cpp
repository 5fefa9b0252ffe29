/*
 * Registers deflate benchmarks that pair the codec's compressor with libdeflate at level 1, and
 * the short raw deflate TDeflateurCourt with a zlib stream. Each cold case goes through
 * Compresser: the body is joined to the same 15-byte head by Assembler, then compressed by the
 * side's Compresser method, while cache cooling and the change to the body stay outside the timed
 * part. Short pairs are registered only for messages below the codec's whole-stream threshold. Hot
 * cases call the deflater directly on a message that already holds its head.
 */
#include "Compression.h"

#include "Lancement.h"
#include "RapportRatios.h"
#include "Relais.h"

#include "Communication/Trames/CompressionTrames.h"
#include "Communication/Trames/DeflateurCourt.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

// The 15-byte head every message starts with.
const QByteArray kEntete(15, char(0x11));

// The message, head and body, put together as the codec does.
void Assembler(QByteArray& message, const QByteArray& corps) {
    // The buffer is resized, not rebuilt, so its capacity is reused from one call to the next; a
    // 64-byte body gives a 79-byte message.
    message.resize(kEntete.size() + corps.size());
    std::memcpy(message.data(), kEntete.constData(), size_t(kEntete.size()));
    std::memcpy(message.data() + kEntete.size(), corps.constData(), size_t(corps.size()));
}

struct TCompresseurLibdeflate {
    // The deleter is libdeflate_free_compressor, so the level-1 compressor is freed with the
    // struct.
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> Compresseur{
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor};
    QByteArray Assemblage;
    QByteArray Sortie;

    qsizetype Compresser(const QByteArray& corps) {
        Assembler(Assemblage, corps);
        // The output is sized to libdeflate's bound for this input, so the compression cannot run
        // out of room.
        Sortie.resize(qsizetype(libdeflate_zlib_compress_bound(Compresseur.get(), size_t(Assemblage.size()))));
        // The answer is the size of the zlib-wrapped stream written into Sortie.
        return qsizetype(libdeflate_zlib_compress(Compresseur.get(), Assemblage.constData(), size_t(Assemblage.size()),
                                                  Sortie.data(), size_t(Sortie.size())));
    }
};

struct TCompresseurProjet {
    TCompresseurZlib Compresseur;
    QByteArray Sortie;

    // Head and body are passed apart, and the codec's compressor joins them itself.
    qsizetype Compresser(const QByteArray& corps) { return Compresseur.Compresser(kEntete, corps, Sortie, 0); }
};

// Written between two messages: more than the first two cache levels
// hold, which the message's tables then come back to from further away.
void RefroidirCaches() {
    // Static, so the 16 MiB are allocated once and reused by every iteration of every case.
    static std::vector<char> memoire(16 * 1024 * 1024);
    // One write every 64 bytes touches each 64-byte cache line once.
    for (size_t i = 0; i < memoire.size(); i += 64) memoire[i] = char(memoire[i] + 1);
    // Keeps the compiler from dropping the writes, which nothing reads.
    benchmark::ClobberMemory();
}

template <class Cote>
void Compresser(benchmark::State& etat, QByteArray corps) {
    Cote cote;
    qsizetype taille = 0;
    for (auto _ : etat) {
        // The pause covers the cooling and the byte change, so only the compression is timed.
        etat.PauseTiming();
        RefroidirCaches();
        // The body is this benchmark's own copy, so the change is not seen by other cases; the
        // byte wraps around when char overflows.
        corps[corps.size() - 1] = char(corps[corps.size() - 1] + 1);
        etat.ResumeTiming();
        taille = cote.Compresser(corps);
        benchmark::DoNotOptimize(taille);
    }
    // The size kept is the last iteration's.
    etat.counters["octets"] = double(taille);
    // Only the body counts here, not the 15-byte head.
    etat.SetBytesProcessed(qint64(etat.iterations()) * corps.size());
}

// A short message's raw deflate alone: by zlib at level 1 with a
// 4096-entry hash table, the codec's former short stream (the baseline),
// and by TDeflateurCourt.
struct TDeflateurZlibCourt {
    z_stream Flux{};

    // Window bits of -15 give raw deflate with no zlib wrapper; memory level 5 gives zlib a
    // 2^(5+7) = 4096-entry hash table.
    TDeflateurZlibCourt() { deflateInit2(&Flux, 1, Z_DEFLATED, -15, 5, Z_DEFAULT_STRATEGY); }
    ~TDeflateurZlibCourt() { deflateEnd(&Flux); }
    qsizetype Deflater(QByteArrayView message, char* sortie, qsizetype place) {
        // The reset keeps the allocated state, so each message pays no allocation.
        deflateReset(&Flux);
        Flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(message.data()));
        Flux.avail_in = uInt(message.size());
        Flux.next_out = reinterpret_cast<Bytef*>(sortie);
        Flux.avail_out = uInt(place);
        // 0 when the stream does not end within `place` bytes.
        return deflate(&Flux, Z_FINISH) == Z_STREAM_END ? place - qsizetype(Flux.avail_out) : 0;
    }
};

template <class Deflateur>
struct TCourt {
    Deflateur Court;
    QByteArray Message;
    // One 8192-byte output buffer, allocated once and written over by every call.
    QByteArray Sortie = QByteArray(8192, Qt::Uninitialized);

    qsizetype Compresser(const QByteArray& corps) {
        Assembler(Message, corps);
        return Court.Deflater(Message, Sortie.data(), Sortie.size());
    }
};

// Nothing: what an iteration with caches cooled costs besides the deflate
// (the pause and the timers' reads), to read the cold cases against.
struct TRien {
    // The body's size stands in for a compressed size, so the iteration holds only the pause, the
    // cooling and the byte change.
    qsizetype Compresser(const QByteArray& corps) { return corps.size(); }
};

// The same message again and again, caches hot.
template <class Deflateur>
void DeflaterChaud(benchmark::State& etat, const QByteArray& message) {
    TCourt<Deflateur> cote;
    qsizetype taille = 0;
    for (auto _ : etat) {
        // No Assembler here: the message given already holds its head.
        taille = cote.Court.Deflater(message, cote.Sortie.data(), cote.Sortie.size());
        benchmark::DoNotOptimize(taille);
    }
    etat.counters["octets"] = double(taille);
    etat.SetBytesProcessed(qint64(etat.iterations()) * message.size());
}

// A body of the load: its varied head, then its filler.
QByteArray MessageCharge(qsizetype taille) {
    // Only the first 80 bytes vary; a 1111-byte body has 1031 bytes of filler.
    QByteArray message(taille, 'c');
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < 80; ++i) {
        // Three xorshift steps per byte; char(x) keeps its low 8 bits.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        message[i] = char(x);
    }
    return message;
}

}  // namespace

std::string EnregistrerBancsCompression() {
    const struct {
        const char* Nom;
        QByteArray Corps;
    } cas[] = {
        {"order/64B", CorpsBanc(64)},
        {"order/1KiB", CorpsBanc(1024)},
        {"order/1.4KiB", CorpsBanc(1400)},
        {"order/2KiB", CorpsBanc(2048)},
        {"order/8KiB", CorpsBanc(8 * 1024)},
        {"order/64KiB", CorpsBanc(64 * 1024)},
        {"filler/64B", QByteArray(64, 'c')},
        {"filler/1KiB", QByteArray(1024, 'c')},
        {"filler/1.4KiB", QByteArray(1400, 'c')},
        {"load/1.1KiB", MessageCharge(1111)},
        {"filler/64KiB", QByteArray(64 * 1024, 'c')},
    };
    for (const auto& un : cas) {
        const std::string nom = std::string("deflate/") + un.Nom;
        const QByteArray corps = un.Corps;
        EnregistrerCote(nom, TRapportRatios::kProjet, [corps](benchmark::State& etat) {
            Compresser<TCompresseurProjet>(etat, corps);
        })->Unit(benchmark::kMicrosecond)->Iterations(1000);
        EnregistrerCote(nom, TRapportRatios::kReference, [corps](benchmark::State& etat) {
            Compresser<TCompresseurLibdeflate>(etat, corps);
        })->Unit(benchmark::kMicrosecond)->Iterations(1000);
        // 1126 is 1111 plus the 15-byte head, so the hot load message has the cold load case's
        // full length.
        if (kEntete.size() + corps.size() >= TCompresseurZlib::kTailleMinEntiere) continue;
        const std::string court = std::string("deflate/short/") + un.Nom;
        EnregistrerCote(court, TRapportRatios::kProjet, [corps](benchmark::State& etat) {
            Compresser<TCourt<TDeflateurCourt>>(etat, corps);
        })->Unit(benchmark::kMicrosecond)->Iterations(1000);
        EnregistrerCote(court, TRapportRatios::kReference, [corps](benchmark::State& etat) {
            Compresser<TCourt<TDeflateurZlibCourt>>(etat, corps);
        })->Unit(benchmark::kMicrosecond)->Iterations(1000);
    }
    // Both sides run the same code, so their ratio is near 1 and either time can be read against
    // the others.
    for (const char* cote : {TRapportRatios::kProjet, TRapportRatios::kReference})
        EnregistrerCote("deflate/floor", cote, [](benchmark::State& etat) {
            // CorpsBanc(1024) is built once per run, before the timed loop.
            Compresser<TRien>(etat, CorpsBanc(1024));
        })->Unit(benchmark::kMicrosecond)->Iterations(1000);
    const struct {
        const char* Nom;
        QByteArray Message;
    } chauds[] = {
        {"deflate/hot/load1.1KiB", MessageCharge(1126)},
        {"deflate/hot/order1KiB", kEntete + CorpsBanc(1024)},
    };
    for (const auto& un : chauds) {
        const QByteArray message = un.Message;
        // No iteration count: the library chooses it, as no caches are cooled.
        EnregistrerCote(un.Nom, TRapportRatios::kProjet, [message](benchmark::State& etat) {
            DeflaterChaud<TDeflateurCourt>(etat, message);
        })->Unit(benchmark::kMicrosecond);
        EnregistrerCote(un.Nom, TRapportRatios::kReference, [message](benchmark::State& etat) {
            DeflaterChaud<TDeflateurZlibCourt>(etat, message);
        })->Unit(benchmark::kMicrosecond);
    }
    return {};
}
