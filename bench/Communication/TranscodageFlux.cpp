/*
 * Times a large frame passed on by the streaming transcoder against the project codec's whole
 * decode and re-encode, for 1 and 20 MiB bodies in clear and enciphered frames. TCoteFlux makes a
 * new TTranscodeurFlux for each frame. It reads the header, points it at kIdentSortant, then
 * transcodes the payload. Verifier reads that output back with TCoteProjet for every format and
 * size before the case is registered. Passer builds the incoming frame once and relays that same
 * frame in every iteration.
 */
#include "TranscodageFlux.h"

#include "Relais.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/Trames/TranscodeurFlux.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

namespace {

class TCoteFlux {
public:
    explicit TCoteFlux(TypeFormatTrame format) {
        FEntree.Format = format;
        FEntree.SetTexteCle(kCleRelais);
    }
    // The frame received, to the frame sent; empty when it fails.
    QByteArrayView Relayer(QByteArrayView trame) {
        // The payload copied out of the queue, as the codec hands it over.
        FTranscodeur = std::make_unique<TTranscodeurFlux>(trame.sliced(kTailleEnteteTrame).toByteArray(),
                                                          TypeFormatTrame(quint8(trame[1])), FEntree);
        TypeEnteteMessage entete;
        // An unreadable header gives an empty view.
        if (!FTranscodeur->LireEntete(entete)) return {};
        entete.Destination.IdentConnexion = kIdentSortant;
        FTranscodeur->Destiner(entete, FEntree);
        // The view comes from the transcoder, which the next call replaces.
        return FTranscodeur->Transcoder() ? FTranscodeur->Trame() : QByteArrayView();
    }
    // Zero before the first relay. Afterwards, it is the memory held by the most recent
    // transcoder.
    qsizetype Memoire() const { return FTranscodeur ? FTranscodeur->MemoireTenue() : 0; }

private:
    TypeEntreeFluxDonnees FEntree;
    std::unique_ptr<TTranscodeurFlux> FTranscodeur;
};

std::string Verifier(TypeFormatTrame format, qsizetype taille) {
    TCoteProjet projet(format);
    TCoteFlux flux(format);
    const QByteArray corps = CorpsBanc(taille);
    // The default order id is the one the header's check expects, CM_ENVOYER_OrdreReseau.
    const QByteArray sortie = flux.Relayer(projet.TrameEntrante(corps)).toByteArray();
    qint32 ident = 0;
    // An empty output counts as a failure, as do a wrong body or ident.
    if (sortie.isEmpty() || projet.Corps(sortie, ident) != corps || ident != kIdentSortant)
        return "stream, format " + std::to_string(int(format)) + ", " + std::to_string(taille) +
               " B: the frame sent reads wrong";
    return {};
}

// One side passing the same frame again and again.
template <class Cote>
void Passer(benchmark::State& etat, TypeFormatTrame format, qsizetype octets) {
    TCoteProjet source(format);
    // The incoming frame is built with the project's codec, so both sides receive identical bytes.
    const QByteArray trame = source.TrameEntrante(CorpsBanc(octets));
    Cote cote(format);
    for (auto _ : etat) benchmark::DoNotOptimize(cote.Relayer(trame).data());
    etat.SetBytesProcessed(qint64(etat.iterations()) * octets);
    // Only the streaming side reports held memory, taken from its last transcoder once the loop
    // ends.
    if constexpr (std::is_same_v<Cote, TCoteFlux>) etat.counters["held_KiB"] = double(cote.Memoire()) / 1024;
}

}  // namespace

std::string EnregistrerBancsTranscodageFlux() {
    const struct {
        qsizetype Taille;
        const char* Nom;
    } tailles[] = {{qsizetype(1) << 20, "1MiB"}, {qsizetype(20) << 20, "20MiB"}};
    for (const TypeFormatTrame format : {FT_Clair, FT_Chiffre}) {
        for (const auto& taille : tailles) {
            // The first format and size whose output reads wrong stops registration and returns
            // the message.
            std::string ecart = Verifier(format, taille.Taille);
            if (!ecart.empty()) return ecart;
            const std::string cas = std::string("stream/format") + std::to_string(int(format)) + "/" + taille.Nom;
            const qsizetype octets = taille.Taille;
            EnregistrerCote(cas, TRapportRatios::kProjet, [format, octets](benchmark::State& etat) {
                Passer<TCoteFlux>(etat, format, octets);
            })->Unit(benchmark::kMillisecond);
            EnregistrerCote(cas, TRapportRatios::kReference, [format, octets](benchmark::State& etat) {
                Passer<TCoteProjet>(etat, format, octets);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return {};
}
