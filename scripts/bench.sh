#!/usr/bin/env bash
# Builds the serialisation benchmarks in Release and runs them; arguments go
# to the benchmark program (--benchmark_filter=..., --benchmark_repetitions=N).
# Each case runs beside a hand-written baseline and the ratio table is printed
# last: on a shared machine only ratios measured in one run mean anything.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BENCH=ON -DORVO_TESTS=OFF
cmake --build "$racine/build/bench" --target bench_Objets -j4
exec "$racine/build/bench/bench/bench_Objets" "$@"
