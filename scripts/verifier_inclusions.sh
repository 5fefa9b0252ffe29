#!/usr/bin/env bash
# Fails when a source file includes a header from a folder that stands above
# its own in the layering. The order is the numbered table of
# docs/ARCHITECTURE.md, lowest first; a folder may include itself and any
# folder listed before it, except the pairs of its table "Doors" (a folder,
# then a folder it includes nothing of). Tests are not checked.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

mapfile -t ordre < <(grep -E '^\| *[0-9]+ *\| *`[^`]+/`' docs/ARCHITECTURE.md | sed -E 's/^[^`]*`([^`]+)\/`.*/\1/')
[ ${#ordre[@]} -gt 0 ] || { echo "no folder order found in docs/ARCHITECTURE.md" >&2; exit 1; }
# "folder<TAB>kept-from" per row of the doors' table.
mapfile -t portes < <(grep -E '^\| *`[^`]+/` *\| *`[^`]+/` *\|' docs/ARCHITECTURE.md |
    sed -E 's/^\| *`([^`]+)\/` *\| *`([^`]+)\/`.*/\1\t\2/')
[ ${#portes[@]} -gt 0 ] || { echo "no doors found in docs/ARCHITECTURE.md" >&2; exit 1; }

# One awk over every file (a shell loop forks per include and takes minutes
# under a loaded machine). The rank of a path is that of the listed folder
# holding it (longest prefix), or -1; every folder holding sources has its
# own row, so that a new sub-folder is placed, not ranked as its library.
find src -name '*.h' -o -name '*.cpp' | sort | awk -v ordre="$(IFS=$'\n'; echo "${ordre[*]}")" \
    -v portes="$(IFS=$'\n'; echo "${portes[*]}")" '
function rang(chemin,   i, meilleur, longueur) {
    meilleur = -1; longueur = 0
    for (i = 0; i < n; i++)
        if (index(chemin, dossiers[i] "/") == 1 && length(dossiers[i]) > longueur) { meilleur = i; longueur = length(dossiers[i]) }
    return meilleur
}
BEGIN {
    n = split(ordre, liste, "\n"); for (i = 1; i <= n; i++) dossiers[i - 1] = liste[i]
    np = split(portes, paires, "\n")
    for (i = 1; i <= np; i++) { split(paires[i], p, "\t"); depuis[i] = p[1]; interdit[i] = p[2] }
}
{
    fichier = $0
    r = rang(substr(fichier, 5))
    dossier = substr(fichier, 5); sub(/\/[^\/]*$/, "", dossier)
    if (r < 0 || dossiers[r] != dossier) { print fichier ": its folder is not in the order of docs/ARCHITECTURE.md"; fautes = 1; next }
    while ((getline ligne < fichier) > 0) {
        if (ligne !~ /^[ \t]*#include "[^"]+\/[^"]+"/) continue
        inclus = ligne; sub(/^[ \t]*#include "/, "", inclus); sub(/".*/, "", inclus)
        ri = rang(inclus)
        if (ri < 0 || ri > r) { print fichier " (" dossiers[r] ") includes " inclus ", which stands above it"; fautes = 1 }
        for (i = 1; i <= np; i++)
            if (index(substr(fichier, 5), depuis[i] "/") == 1 && index(inclus, interdit[i] "/") == 1) {
                print fichier " includes " inclus ": " depuis[i] " reaches " interdit[i] " only through its door (docs/ARCHITECTURE.md, Doors)"
                fautes = 1
            }
    }
    close(fichier)
}
END { if (!fautes) print "includes follow the layering (" n " folders, " np " doors)"; exit fautes }'
