// Benchmarks of the network library, each case beside a hand-written
// baseline in the same run: the frame codec (the relay's work on each frame
// it forwards: decode, i.e. decipher and inflate, then re-encode with the
// destination ident rewritten, i.e. deflate and encipher, by the codec and
// by the bare zlib and OpenSSL calls on the same bytes, for bodies of 64 B
// to 1 MiB and for the request and reply of one echo order of the network
// load, in clear (format 1) and enciphered (format 2) frames), the TCP
// server's routing of a frame from one connection to another among 1 to
// 10,000 (beside the codec alone), the black-listing under a flood of
// security events, the two refusals of an envelope (bad padding, bad
// digest), which should cost the same, and large frames passed on as a
// stream beside the whole decode and encode, the deflate of one message
// beside libdeflate's, and crafted streams beside a real frame of their size
// on both roads. Google Benchmark options apply
// (--benchmark_filter, --benchmark_repetitions, ...); the ratio table follows
// its output.

#include "BlackListage.h"
#include "Compression.h"
#include "EnvoiOrdre.h"
#include "FluxFabriques.h"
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
#include <vector>

namespace {

// Each iteration relays every frame of the case once.
template <class Cote>
void Relayer(benchmark::State& etat, TypeFormatTrame format, const std::vector<TCorpsRelaye>& corps) {
    TCoteProjet source(format);
    std::vector<QByteArray> trames;
    qint64 octets = 0;
    for (const TCorpsRelaye& relaye : corps) {
        trames.push_back(source.TrameEntrante(relaye.Corps, relaye.OrdreId));
        octets += relaye.Corps.size();
    }
    Cote cote(format);
    for (auto _ : etat)
        for (const QByteArray& trame : trames) benchmark::DoNotOptimize(cote.Relayer(trame).data());
    etat.SetBytesProcessed(qint64(etat.iterations()) * octets);
}

std::string EnregistrerBancsRelais() {
    const struct {
        std::vector<TCorpsRelaye> Corps;
        const char* Nom;
    } cas[] = {{{{CM_ENVOYER_OrdreReseau, CorpsBanc(64)}}, "64B"},
               {{{CM_ENVOYER_OrdreReseau, CorpsBanc(1024)}}, "1KiB"},
               {{{CM_ENVOYER_OrdreReseau, CorpsBanc(64 * 1024)}}, "64KiB"},
               {{{CM_ENVOYER_OrdreReseau, CorpsBanc(kTailleMaxCorpsBanc)}}, "1MiB"},
               // One relayed order of the network load: its request and its reply.
               {CorpsEcho(1024), "echo1KiB"}};
    for (const TypeFormatTrame format : {FT_Clair, FT_Chiffre}) {
        for (const auto& un : cas) {
            for (const TCorpsRelaye& relaye : un.Corps) {
                std::string ecart = VerifierRelais(format, relaye);
                if (!ecart.empty()) return ecart;
            }
            const std::string nom = std::string("relay/format") + std::to_string(int(format)) + "/" + un.Nom;
            const std::vector<TCorpsRelaye> corps = un.Corps;
            EnregistrerCote(nom, TRapportRatios::kProjet, [format, corps](benchmark::State& etat) {
                Relayer<TCoteProjet>(etat, format, corps);
            })->Unit(benchmark::kMicrosecond);
            EnregistrerCote(nom, TRapportRatios::kReference, [format, corps](benchmark::State& etat) {
                Relayer<TCoteReference>(etat, format, corps);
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
        if (ecart.empty()) ecart = EnregistrerBancsCompression();
        if (ecart.empty()) ecart = EnregistrerBancsFluxFabriques();
        return ecart.empty() ? EnregistrerBancsEnvoiOrdre() : ecart;
    });
    FinaliserObjets();
    return resultat;
}
