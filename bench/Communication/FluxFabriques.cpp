/*
 * Measures crafted deflate frames of about 10 MB against normal ones of the same size, by the
 * codec reading a frame whole and by the stream transcoder passing it on. Fabriquer builds each
 * frame: Tete writes a message head, Ouvert deflates with a chosen flush, and Trame puts the route
 * head for a clear frame before the stream. Crafted frames put 8,000,000 empty blocks from
 * BlocsVides between a flushed start and their end. Each of the three crafted frames is paired
 * with each of the two normal ones, by both routes, giving twelve cases.
 */
#include "FluxFabriques.h"

#include "Relais.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/DeuxRoutes.h"
#include "Communication/Trames/FluxFabriques.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace {

// The order id written in every head and registered with the codec, so the codec routes each body
// to THoteBanc::Traiter.
constexpr quint32 kOrdreBanc = 0x7003;
constexpr qsizetype kBlocsVides = 8'000'000;
constexpr qsizetype kTailleTrame = 10'000'000;

// The head is serialised field by field from TypeEnteteMessage's layout into kTailleEnteteMessage
// bytes.
QByteArray Tete(quint32 taille) {
    TypeEnteteMessage entete;
    entete.OrdreID = kOrdreBanc;
    entete.Destination = {7, GE_Unique};
    entete.TailleCorps = taille;
    QByteArray octets(kTailleEnteteMessage, '\0');
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &entete, octets.data(), kTailleEnteteMessage);
    return octets;
}

// zlib's head and the bytes deflated up to `flush`: after a sync flush,
// blocks may follow.
QByteArray Ouvert(const QByteArray& octets, int flush) {
    z_stream flux{};
    deflateInit(&flux, Z_DEFAULT_COMPRESSION);
    // deflateBound plus 64 spare bytes; one deflate call then writes the whole input into it.
    QByteArray sortie(qsizetype(deflateBound(&flux, uLong(octets.size()))) + 64, '\0');
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.constData()));
    flux.avail_in = uInt(octets.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = uInt(sortie.size());
    // With Z_SYNC_FLUSH the stream is left unfinished, with no trailer; with Z_FINISH it ends with
    // zlib's checksum.
    deflate(&flux, flush);
    // Trimmed to the bytes deflate wrote.
    sortie.truncate(qsizetype(flux.total_out));
    deflateEnd(&flux);
    return sortie;
}

QByteArray Trame(const QByteArray& flux) { return TeteTrameRoutes(FT_Clair, flux.size()) + flux; }

enum class TypeTrame { Aleatoire, Ordres, Queue, Dedans, DedansBorne };

QByteArray Fabriquer(TypeTrame type) {
    // An 8-byte body, matching the size its head declares.
    const QByteArray court = Tete(8) + QByteArray("corps...");
    switch (type) {
    case TypeTrame::Aleatoire: {
        QByteArray corps(kTailleTrame, Qt::Uninitialized);
        quint32 graine = 1;
        for (char& octet : corps) {
            // A linear congruential generator from seed 1: each byte is the top 8 bits of the
            // state, the same bytes each run.
            graine = graine * 1103515245u + 12345u;
            octet = char(graine >> 24);
        }
        return Trame(Ouvert(Tete(quint32(corps.size())) + corps, Z_FINISH));
    }
    case TypeTrame::Ordres: {
        // As many serialised orders as deflate to the same size.
        const qsizetype echantillon = qsizetype(1) << 20;
        // Integer division: were 1 MiB to deflate to 104,858 bytes, taux is 10 and the body
        // 100,000,000 bytes.
        const qsizetype taux = echantillon / Ouvert(CorpsBanc(echantillon), Z_FINISH).size();
        const QByteArray corps = CorpsBanc(kTailleTrame * taux);
        return Trame(Ouvert(Tete(quint32(corps.size())) + corps, Z_FINISH));
    }
    case TypeTrame::Queue:
        // The short message flushed open, the empty blocks, then the single byte 0x07.
        return Trame(Ouvert(court, Z_SYNC_FLUSH) + BlocsVides(kBlocsVides) + QByteArray(1, 0x07));
    case TypeTrame::Dedans:
        // The message's last byte is held back from the flushed start; FinStockee(court) follows
        // the empty blocks.
        return Trame(Ouvert(court.chopped(1), Z_SYNC_FLUSH) + BlocsVides(kBlocsVides) + FinStockee(court));
    case TypeTrame::DedansBorne: {
        // 10 << 20 is 10,485,760 zero bytes, the size the head declares.
        const QByteArray zeros = Tete(10 << 20) + QByteArray(10 << 20, '\0');
        return Trame(Ouvert(zeros.chopped(1), Z_SYNC_FLUSH) + BlocsVides(kBlocsVides) + FinStockee(zeros));
    }
    }
    // Not reached for any of the five kinds; the switch covers them all.
    return {};
}

class THoteBanc : public IHoteCodec {
public:
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        // Each reception context takes kTailleMaxTrame as its body limit, the same bound the order
        // is registered with.
        contexte.TailleMaxCorps = kTailleMaxTrame;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}
    bool Traiter(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView corps) {
        benchmark::DoNotOptimize(corps.data());
        return true;
    }
};

// The codec reading the frame whole.
void Directe(benchmark::State& etat, TypeTrame type) {
    // The frame is built once, before the timed loop.
    const QByteArray trame = Fabriquer(type);
    THoteBanc hote;
    TCodecTrames codec(hote);
    codec.EnregistrerOrdre(kOrdreBanc, QStringLiteral("BANC"), 0, kTailleMaxTrame,
                           TypeTraitementOrdre::De<&THoteBanc::Traiter>(&hote));
    // One buffer for the run: each iteration puts the whole frame in and lets the codec consume
    // it.
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception contexte;
    for (auto _ : etat) {
        buffer->Put(trame);
        codec.TraiterDonneesRecues(*buffer, contexte);
    }
    // The count holds the whole frame, route head included.
    etat.SetBytesProcessed(qint64(etat.iterations()) * trame.size());
}

// The transcoder passing it on.
void EnFlux(benchmark::State& etat, TypeTrame type) {
    const QByteArray trame = Fabriquer(type);
    for (auto _ : etat) {
        // The route head is sliced off, and a new transcoder reads each iteration.
        TTranscodeurFlux transcodeur(trame.sliced(kTailleEnteteTrame), FT_Clair, TypeEntreeFluxDonnees());
        TypeEnteteMessage entete;
        // An unreadable head leaves the iteration empty, but it is still counted.
        if (!transcodeur.LireEntete(entete)) continue;
        transcodeur.Destiner(entete, TypeEntreeFluxDonnees());
        benchmark::DoNotOptimize(transcodeur.Transcoder());
    }
    etat.SetBytesProcessed(qint64(etat.iterations()) * trame.size());
}

}  // namespace

std::string EnregistrerBancsFluxFabriques() {
    const struct {
        TypeTrame Type;
        const char* Nom;
    } fabriquees[] = {{TypeTrame::Queue, "tail"},
                      {TypeTrame::Dedans, "inside"},
                      {TypeTrame::DedansBorne, "inside_bounded"}},
      normales[] = {{TypeTrame::Aleatoire, "random"}, {TypeTrame::Ordres, "orders"}};
    for (const auto& fabriquee : fabriquees) {
        for (const auto& normale : normales) {
            for (const bool flux : {false, true}) {
                // The route is chosen as a function pointer, so both sides of a case share it.
                const auto route = flux ? &EnFlux : &Directe;
                // For example "crafted/stream/tail10MB/vs_random".
                const std::string nom = std::string("crafted/") + (flux ? "stream/" : "direct/") + fabriquee.Nom +
                                        "10MB/vs_" + normale.Nom;
                const TypeTrame type = fabriquee.Type;
                const TypeTrame reference = normale.Type;
                // The project side reads the crafted frame and the reference side the normal one,
                // by the same route.
                EnregistrerCote(nom, TRapportRatios::kProjet, [route, type](benchmark::State& etat) {
                    route(etat, type);
                })->Unit(benchmark::kMillisecond);
                EnregistrerCote(nom, TRapportRatios::kReference, [route, reference](benchmark::State& etat) {
                    route(etat, reference);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    return {};
}
