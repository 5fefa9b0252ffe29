#pragma once
// Google Benchmark's console output, keeping the time of every run so that
// each case's library/baseline ratio is printed once all have run.
// Benchmarks are named "<case>/<side>", the side being kProjet or kReference.

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

class TRapportRatios : public benchmark::ConsoleReporter {
public:
    static constexpr const char* kProjet = "project";
    static constexpr const char* kReference = "baseline";

    TRapportRatios() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // One line per case, in the order run: the median CPU time per iteration
    // of each side over its repetitions, and their ratio.
    void ImprimerRatios(std::ostream& sortie) const;

private:
    struct TTemps {
        std::vector<double> projet;
        std::vector<double> reference;
    };
    std::vector<std::string> FOrdre;
    std::map<std::string, TTemps> FTemps;
};
