#!/usr/bin/env bash
# Builds the release (the relay, the stand-in data server, the scripted
# client) and runs the relay.
#
#   run.sh                 the stand-in data server with its made-up user
#                          base, and the relay in the foreground against it;
#                          Ctrl-C stops both
#   run.sh ADRESSE PORT    the relay against that data server, in the terminal
#                          (the password of "SPR" is asked there)
#   run.sh --essai         as without arguments, then the scripted client
#                          through the relay; stops both; 0 only when all of
#                          it worked
#
# Every wait is bounded; no process is left behind.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="$racine/build/release"
relais="$build/src/Quenta/_Razide/_ZeB/RazideZEB"
serveur="$build/tools/serveur_donnees/serveur_donnees"
client="$build/tools/client_essai/client_essai"
# The made-up base's supervisor and the user the scripted client logs in as.
mdp_spr="MDP 1"
login_essai="LOGIN 5"
mdp_essai="MDP 5"
attente_ecoute=60  # s, for each program to listen

usage() {
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
}

essai=0
case "${1-}" in
    -h | --help) usage; exit 0 ;;
    --essai) [ $# -eq 1 ] || { usage >&2; exit 2; }; essai=1 ;;
    "") ;;
    *) [ $# -eq 2 ] || { usage >&2; exit 2; } ;;
esac

"$racine/scripts/dependances.sh"
# Unity batches and lld, as the test command builds: a cold build in minutes.
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_TESTS=OFF \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
cmake --build "$build" --target RazideZEB serveur_donnees client_essai ecrire_base_utilisateurs

if [ $# -eq 2 ]; then
    exec "$relais" --terminal "$1" "$2"
fi

temp="$(mktemp -d)"
pid_serveur=""
pid_relais=""
arreter() {
    # SIGTERM first, then SIGKILL after 10 s; each process by its id.
    local pid
    for pid in "$pid_relais" "$pid_serveur"; do
        [ -n "$pid" ] || continue
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pid_relais=""
    pid_serveur=""
}
trap 'arreter; rm -rf "$temp"' EXIT
trap 'echo; echo "Arrêt."; exit 130' INT TERM

# The first line of that file matching the pattern, waiting for it while the
# process lives; empty when the wait ends first.
attendre_ligne() {
    local fichier="$1" motif="$2" pid="$3" ligne=""
    for _ in $(seq $((attente_ecoute * 10))); do
        ligne="$(grep -m1 -E "$motif" "$fichier" 2>/dev/null || true)"
        [ -n "$ligne" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    printf '%s' "$ligne"
}

# The stand-in data server on ephemeral ports, its made-up base of 20 users.
# The relay's address is privileged there, as on any data server behind a
# relay: it scores the relay's clients under (relay, client's address) and
# would refuse them past its share of such pairs (62 addresses), which the
# relay would then cut.
"$serveur" --adresse 127.0.0.1 --port-tcp 0 --port-udp 0 --utilisateurs 20 --adresse-privilegiee 127.0.0.1 \
    >"$temp/serveur.out" 2>"$temp/serveur.err" &
pid_serveur=$!
ecoute="$(attendre_ligne "$temp/serveur.out" '^écoute udp [0-9]+ tcp [0-9]+$' "$pid_serveur")"
if [ -z "$ecoute" ]; then
    echo "Le serveur de données de substitution n'écoute pas :" >&2
    cat "$temp/serveur.err" >&2
    exit 1
fi
port_donnees="${ecoute##* }"
echo "Serveur de données de substitution : 127.0.0.1, port TCP $port_donnees."

dossier="$(dirname "$relais")"
if [ "$essai" -eq 1 ]; then
    # A copy of the relay in a folder of its own, on ephemeral ports: the
    # proof runs beside anything already listening.
    dossier="$temp/relais"
    "$racine/scripts/installer_relais.sh" "$relais" "$dossier"
fi

# The relay, its journal on the terminal, the supervisor's password piped.
printf '%s\n' "$mdp_spr" | "$dossier/RazideZEB" --terminal 127.0.0.1 "$port_donnees" >"$temp/relais.out" &
pid_relais=$!
service="$(attendre_ligne "$temp/relais.out" '^En service : port TCP [0-9]+, port UDP ' "$pid_relais")"
if [ -z "$service" ]; then
    echo "Le relais ne s'est pas mis en service dans les ${attente_ecoute} s." >&2
    exit 1
fi
port_relais="$(sed -E 's/^En service : port TCP ([0-9]+),.*/\1/' <<<"$service")"
commande=("$client" --adresse 127.0.0.1 --port "$port_relais" --base-avant-login --login "$login_essai"
          --mot-de-passe "$mdp_essai" --echos 3 --taille 1024 --diffusion --message Bonjour --attente 10000)
echo
echo "$service"
echo "Les clients extérieurs se connectent à ce poste, port TCP $port_relais."
printf 'Client scripté à travers le relais :\n '
printf ' %q' "${commande[@]}"
echo
echo

if [ "$essai" -eq 0 ]; then
    echo "Ctrl-C arrête le relais et le serveur de données."
    set +e
    wait "$pid_relais"
    code=$?
    pid_relais=""
    exit "$code"
fi

set +e
timeout 120 "${commande[@]}" >"$temp/client.out" 2>&1
code_client=$?
set -e
echo "Ce que le client a reçu :"
sed 's/^/  /' "$temp/client.out"
kill -TERM "$pid_relais"
code_relais=124
for _ in $(seq 100); do kill -0 "$pid_relais" 2>/dev/null || break; sleep 0.1; done
if ! kill -0 "$pid_relais" 2>/dev/null; then
    set +e
    wait "$pid_relais"
    code_relais=$?
    set -e
    pid_relais=""
fi
arreter
echo
if [ "$code_client" -eq 0 ] && [ "$code_relais" -eq 0 ] && grep -q '^fin réussie$' "$temp/client.out"; then
    echo "Essai réussi : le relais a servi le client scripté et s'est arrêté proprement."
    exit 0
fi
echo "Essai en échec : client $code_client, relais $code_relais." >&2
exit 1
