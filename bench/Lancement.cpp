/*
 * Names each benchmark "<case>/<side>" and forwards the body. It starts Google Benchmark, rejects
 * unknown options, registers, and returns 1 on an error answer or exception. Otherwise it runs the
 * cases through TRapportRatios and prints the ratios.
 */
#include "Lancement.h"

#include "RapportRatios.h"

#include <iostream>

benchmark::internal::Benchmark* EnregistrerCote(const std::string& cas, const char* cote,
                                                std::function<void(benchmark::State&)> corps) {
    return benchmark::RegisterBenchmark((cas + "/" + cote).c_str(),
                                        [corps = std::move(corps)](benchmark::State& etat) { corps(etat); });
}

int LancerBancs(int argc, char** argv, const std::function<std::string()>& enregistrer) {
    benchmark::Initialize(&argc, argv);
    // Unknown options end the program before anything is registered.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string erreur;
    try {
        erreur = enregistrer();
    } catch (const std::exception& e) {
        // A thrown exception becomes the error text, printed like an error answer.
        erreur = e.what();
    }
    if (!erreur.empty()) {
        std::cerr << erreur << '\n';
        return 1;
    }
    TRapportRatios rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    rapport.ImprimerRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
