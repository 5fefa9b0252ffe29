#!/usr/bin/env bash
# Installs the dependencies, builds the relay in Release and runs it.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_TESTS=OFF
cmake --build "$racine/build/release" --target RazideZEB
exec "$racine/build/release/src/Quenta/_Razide/_ZeB/RazideZEB" "$@"
