#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: first every seed of its
# corpus, then new inputs, which go to a work folder emptied first (the
# seeds' folder is never written; a target without seeds yet starts from
# nothing). A crash, a leak or a sanitizer report leaves the input that
# caused it in the work folder and fails the run.
#     lancer.sh <target> <seconds> <seeds folder> <work folder>
set -euo pipefail
cible="$1" secondes="$2" graines="$3" travail="$4"
rm -rf "$travail"
mkdir -p "$travail"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
dossiers=("$travail")
[ -d "$graines" ] && dossiers+=("$graines")
# No names of newly covered functions: printing them starts a symbolizer
# process, which could outlive the run. A crash report is still symbolized.
exec "$cible" -max_total_time="$secondes" -timeout=10 -print_final_stats=1 -print_funcs=0 \
    -artifact_prefix="$travail/" "${dossiers[@]}"
