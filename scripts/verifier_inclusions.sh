#!/usr/bin/env bash
# Fails when a source file includes a header from a folder that stands above
# its own in the layering. The order is the numbered table of
# docs/ARCHITECTURE.md, lowest first; a folder may include itself and any
# folder listed before it. Tests are not checked.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

mapfile -t ordre < <(grep -E '^\| *[0-9]+ *\| *`[^`]+/`' docs/ARCHITECTURE.md | sed -E 's/^[^`]*`([^`]+)\/`.*/\1/')
[ ${#ordre[@]} -gt 0 ] || { echo "no folder order found in docs/ARCHITECTURE.md" >&2; exit 1; }

# Rank of the listed folder holding a path (longest prefix), or -1.
rang() {
    local chemin="$1" meilleur=-1 longueur=0 i
    for i in "${!ordre[@]}"; do
        local d="${ordre[$i]}"
        if [[ "$chemin" == "$d"/* && ${#d} -gt $longueur ]]; then meilleur=$i; longueur=${#d}; fi
    done
    echo "$meilleur"
}

fautes=0
while IFS= read -r fichier; do
    relatif="${fichier#src/}"
    r=$(rang "$relatif")
    if [ "$r" -lt 0 ]; then echo "$fichier: its folder is not in the order of docs/ARCHITECTURE.md"; fautes=1; continue; fi
    while IFS= read -r inclus; do
        ri=$(rang "$inclus")
        if [ "$ri" -lt 0 ] || [ "$ri" -gt "$r" ]; then
            echo "$fichier (${ordre[$r]}) includes $inclus, which stands above it"; fautes=1
        fi
    done < <(sed -nE 's/^[[:space:]]*#include "([^"]+\/[^"]+)".*/\1/p' "$fichier")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)
[ "$fautes" -eq 0 ] && echo "includes follow the layering (${#ordre[@]} folders)"
exit "$fautes"
