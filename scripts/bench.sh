#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the serialisation ones
# (bench_Objets), the record tables' (bench_Donnees), then the network
# library's: frame codec and black-listing (bench_Communication), and the
# framework's HTML event journal (bench_Cadre), and the toolkit's owner-driven
# list beside a QTableView, offscreen (bench_Ihm). Arguments
# go to every program (--benchmark_filter=..., --benchmark_repetitions=N).
# Last, the relay on the loopback network (scripts/bench_reseau.sh: latency
# added, throughput, head-of-line, flow control, memory per idle connection,
# logins per second, presence-request flood), which prints its own table.
# Each case runs beside a hand-written baseline and each program prints its
# ratio table last: on a shared machine only ratios measured in one run mean
# anything.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BENCH=ON -DORVO_TESTS=OFF
cmake --build "$racine/build/bench" --target bench_Objets bench_Donnees bench_Communication bench_Cadre bench_Ihm \
    serveur_donnees RazideZEB client_essai -j4
"$racine/build/bench/bench/bench_Objets" "$@"
"$racine/build/bench/bench/bench_Donnees" "$@"
"$racine/build/bench/bench/bench_Communication" "$@"
"$racine/build/bench/bench/bench_Cadre" "$@"
QT_QPA_PLATFORM=offscreen "$racine/build/bench/bench/bench_Ihm" "$@"
"$racine/scripts/bench_reseau.sh" "$racine/build/bench"
