// Benchmarks of the network library, each case beside a hand-written
// baseline in the same run: the frame codec (the relay's work on each frame
// it forwards: decode, i.e. decipher and inflate, then re-encode with the
// destination ident rewritten, i.e. deflate and encipher, by the codec and
// by the bare zlib and OpenSSL calls on the same bytes, for bodies of 64 B
// to 1 MiB in clear (format 1) and enciphered (format 2) frames), the TCP
// server's routing of a frame from one connection to another among 1 to
// 10,000 (beside the codec alone), the black-listing under a flood of
// security events, the two refusals of an envelope (bad padding, bad
// digest), which should cost the same, and large frames passed on as a
// stream beside the whole decode and encode. Google Benchmark options apply
// (--benchmark_filter, --benchmark_repetitions, ...); the ratio table follows
// its output.

#include "BlackListage.h"
#include "EnvoiOrdre.h"
#include "RefusEnveloppe.h"
#include "Relais.h"
#include "Routage.h"
#include "TranscodageFlux.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

template <class Cote>
void Relayer(benchmark::State& etat, TypeFormatTrame format, qsizetype taille) {
    TCoteProjet source(format);
    const QByteArray trame = source.TrameEntrante(CorpsBanc(taille));
    Cote cote(format);
    for (auto _ : etat) benchmark::DoNotOptimize(cote.Relayer(trame).data());
    etat.SetBytesProcessed(qint64(etat.iterations()) * taille);
}

std::string EnregistrerBancsRelais() {
    const struct {
        qsizetype Taille;
        const char* Nom;
    } tailles[] = {{64, "64B"}, {1024, "1KiB"}, {64 * 1024, "64KiB"}, {kTailleMaxCorpsBanc, "1MiB"}};
    for (const TypeFormatTrame format : {FT_Clair, FT_Chiffre}) {
        for (const auto& taille : tailles) {
            std::string ecart = VerifierRelais(format, taille.Taille);
            if (!ecart.empty()) return ecart;
            const std::string cas = std::string("relay/format") + std::to_string(int(format)) + "/" + taille.Nom;
            const qsizetype octets = taille.Taille;
            EnregistrerCote(cas, TRapportRatios::kProjet, [format, octets](benchmark::State& etat) {
                Relayer<TCoteProjet>(etat, format, octets);
            })->Unit(benchmark::kMicrosecond);
            EnregistrerCote(cas, TRapportRatios::kReference, [format, octets](benchmark::State& etat) {
                Relayer<TCoteReference>(etat, format, octets);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    const int resultat = LancerBancs(argc, argv, [] {
        std::string ecart = EnregistrerBancsRelais();
        if (ecart.empty()) ecart = EnregistrerBancsRoutage();
        if (ecart.empty()) ecart = EnregistrerBancsBlackListage();
        if (ecart.empty()) ecart = EnregistrerBancsRefusEnveloppe();
        if (ecart.empty()) ecart = EnregistrerBancsTranscodageFlux();
        return ecart.empty() ? EnregistrerBancsEnvoiOrdre() : ecart;
    });
    FinaliserObjets();
    return resultat;
}
