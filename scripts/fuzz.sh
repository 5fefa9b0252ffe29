#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs each for the given
# number of seconds (60 by default), one after the other, from its seeds
# (fuzz/corpus/<target>/, or the test folder fuzz/CMakeLists.txt names). New inputs and anything found go to
# build/fuzz/fuzz/travail/<target>/; each run ends with libFuzzer's figures
# (stat::number_of_executed_units is the number of executions).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
secondes="${1:-60}"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DORVO_FUZZ=ON -DORVO_TESTS=OFF
cmake --build "$racine/build/fuzz" --target fuzz -j4
while read -r nom fichier graines; do
    echo "=== $nom, $secondes s"
    "$racine/fuzz/lancer.sh" "$fichier" "$secondes" "$graines" "$racine/build/fuzz/fuzz/travail/$nom"
done < "$racine/build/fuzz/cibles_fuzz.txt"
