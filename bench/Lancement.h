#pragma once
// What every benchmark program shares besides its cases: benchmarks named
// "<case>/<side>", and a main that runs them with the ratio reporter and
// prints the ratio table last.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// Registers one side of a case (TRapportRatios::kProjet or kReference).
benchmark::internal::Benchmark* EnregistrerCote(const std::string& cas, const char* cote,
                                                std::function<void(benchmark::State&)> corps);

// Takes Google Benchmark's options (--benchmark_filter, --benchmark_repetitions,
// ...), calls `enregistrer`, runs what it registered and prints the ratios.
// A non-empty answer of `enregistrer` is an error: it is printed and nothing
// runs. Answers the program's exit code.
int LancerBancs(int argc, char** argv, const std::function<std::string()>& enregistrer);
