#!/usr/bin/env bash
# Installs the dependencies, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then builds the fuzz
# targets with clang and runs each briefly over its seeds, as a regression
# (scripts/fuzz.sh runs them for longer). Non-zero on any failure.
# Libraries and test programs are built as unity builds (batches, see
# cmake/Orvo.cmake) and linked by lld, which keeps the run within CI's time.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_SANITIZE=ON -DORVO_TESTS=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
cmake --build "$racine/build/asan"
cd "$racine/build/asan"
ctest --output-on-failure -j"$(nproc)"

cmake -S "$racine" -B "$racine/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DORVO_FUZZ=ON -DORVO_TESTS=OFF -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
cmake --build "$racine/build/fuzz" --target fuzz
cd "$racine/build/fuzz"
ctest --output-on-failure -j"$(nproc)"
