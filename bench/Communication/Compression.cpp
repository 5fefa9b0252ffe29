#include "Compression.h"

#include "Lancement.h"
#include "RapportRatios.h"
#include "Relais.h"

#include "Communication/Trames/CompressionTrames.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>

namespace {

// The 15-byte head every message starts with.
const QByteArray kEntete(15, char(0x11));

struct TCompresseurLibdeflate {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> Compresseur{
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor};
    QByteArray Assemblage;
    QByteArray Sortie;

    qsizetype Compresser(const QByteArray& corps) {
        Assemblage.resize(kEntete.size() + corps.size());
        std::memcpy(Assemblage.data(), kEntete.constData(), size_t(kEntete.size()));
        std::memcpy(Assemblage.data() + kEntete.size(), corps.constData(), size_t(corps.size()));
        Sortie.resize(qsizetype(libdeflate_zlib_compress_bound(Compresseur.get(), size_t(Assemblage.size()))));
        return qsizetype(libdeflate_zlib_compress(Compresseur.get(), Assemblage.constData(), size_t(Assemblage.size()),
                                                  Sortie.data(), size_t(Sortie.size())));
    }
};

struct TCompresseurProjet {
    TCompresseurZlib Compresseur;
    QByteArray Sortie;

    qsizetype Compresser(const QByteArray& corps) { return Compresseur.Compresser(kEntete, corps, Sortie, 0); }
};

// Written between two messages: more than the first two cache levels
// hold, which the message's tables then come back to from further away.
void RefroidirCaches() {
    static std::vector<char> memoire(16 * 1024 * 1024);
    for (size_t i = 0; i < memoire.size(); i += 64) memoire[i] = char(memoire[i] + 1);
    benchmark::ClobberMemory();
}

template <class Cote>
void Compresser(benchmark::State& etat, QByteArray corps) {
    Cote cote;
    qsizetype taille = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        RefroidirCaches();
        corps[corps.size() - 1] = char(corps[corps.size() - 1] + 1);
        etat.ResumeTiming();
        taille = cote.Compresser(corps);
        benchmark::DoNotOptimize(taille);
    }
    etat.counters["octets"] = double(taille);
    etat.SetBytesProcessed(qint64(etat.iterations()) * corps.size());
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
        {"filler/1KiB", QByteArray(1024, 'c')},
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
    }
    return {};
}
