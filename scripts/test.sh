#!/usr/bin/env bash
# Installs the dependencies, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; non-zero on any failure.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON -DORVO_TESTS=ON
cmake --build "$racine/build/asan"
cd "$racine/build/asan"
ctest --output-on-failure -j"$(nproc)"
