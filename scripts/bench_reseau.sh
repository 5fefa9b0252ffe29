#!/usr/bin/env bash
# The relay measured on the loopback network, as its users will run it: the
# stand-in data server, the relay program and the scripted clients, each a
# process on 127.0.0.1 with ephemeral ports, beside a plain TCP proxy doing no
# decoding (HAProxy in mode tcp, installed by the dependency step below) in
# front of the same data server, and beside the data server reached directly.
# The relay and the proxy are each pinned to one core, the data server to
# another, the clients to the rest (all within cores 2-7, 0 and 1 being left
# to other timing runs). Every case runs 3 times; each figure is the median
# of its runs with their spread [min-max], and each ratio is taken within
# one run, against its baseline measured in that same run.
#
#   scripts/bench_reseau.sh [BUILD_DIR [PART...]]   (default build/bench, built by
#   scripts/bench.sh; parts: tableau (the table, by default), logins (its rows of
#   the CPU per login alone), ordres (its rows of the CPU per order over the
#   client counts alone), bombes (the bombs and announced frames alone,
#   their RSS at the start and peak on standard error), saturation (its row
#   alone), flux, inondation, panneau (the relay in window mode on a private
#   X display, Xvfb and xdotool: 1,000 clients logging in over 10 s with the
#   connected-users panel shown, then with another panel: the relay's CPU and
#   the p99 of 50 other clients at 20 orders/s))
#
# Environment: BENCH_RESEAU_TOURS (runs, default 3), BENCH_RESEAU_CLIENTS
# (the client counts of the CPU per order, default "50 200 1000"),
# BENCH_RESEAU_INACTIFS (idle clients, default 2000), BENCH_RESEAU_CONNECTES
# (the clients already connected beside which the CPU per login is taken,
# default "100 4500": the data server takes at most 5,000 inside connections
# from one relay, and the last 500 measured end there; BENCH_RESEAU_LOGINS
# logins measured each time, default 500), BENCH_RESEAU_ARRIVEES (the clients
# logging in over 10 s of the panneau part, default 1000).
#
# Every process it starts is ended when it stops, failure included.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/bench}"
parties=" ${*:2} "
if [[ "$parties" == "  " ]]; then parties=" tableau "; fi
partie() { [[ "$parties" == *" $1 "* ]]; }
serveur="$construction/tools/serveur_donnees/serveur_donnees"
relais="$construction/src/Quenta/_Razide/_ZeB/RazideZEB"
client="$construction/tools/client_essai/client_essai"
banc="$construction/bench/bench_Communication"
programmes=("$serveur" "$relais" "$client")
if partie tableau; then programmes+=("$banc"); fi
for programme in "${programmes[@]}"; do
    [[ -x "$programme" ]] || { echo "bench_reseau : $programme manquant" >&2; exit 2; }
done
# The parts beside the TCP proxy.
avec_proxy=0
for p in tableau ordres bombes logins saturation; do if partie $p; then avec_proxy=1; fi; done
tours=${BENCH_RESEAU_TOURS:-3}
nombres_clients=${BENCH_RESEAU_CLIENTS:-"50 200 1000"}
nombre_inactifs=${BENCH_RESEAU_INACTIFS:-2000}
nombres_connectes=${BENCH_RESEAU_CONNECTES:-"100 4500"}
logins_mesures=${BENCH_RESEAU_LOGINS:-500}
arrivees_panneau=${BENCH_RESEAU_ARRIVEES:-1000}

# ---- Dependency step: the TCP proxy of the baseline.
if ((avec_proxy)) && ! command -v haproxy >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "bench_reseau : installation de haproxy" >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends haproxy >&2
fi

coeur_relais=2
coeur_proxy=3
coeur_serveur=4
coeurs_clients=5-7

# As many descriptors as allowed: the relay holds two per client.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
limite_fd=$(ulimit -n)
travail=$(mktemp -d)
processus=()

arreter() {  # pid...: TERM, then KILL after 5 s
    local pid
    for pid in "$@"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "$@"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
oublier() {  # pid...: no longer to be ended by nettoyer
    local pid garde=() p retenu
    for p in "${processus[@]}"; do
        retenu=1
        for pid in "$@"; do if [[ $p == "$pid" ]]; then retenu=0; fi; done
        if ((retenu)); then garde+=("$p"); fi
    done
    processus=("${garde[@]}")
}
nettoyer() {
    [[ ${#processus[@]} -gt 0 ]] && arreter "${processus[@]}"
    rm -rf "$travail"
}
trap nettoyer EXIT
trap 'exit 130' INT TERM

# attendre_ligne FICHIER MOTIF SECONDES: the first matching line, else fails.
attendre_ligne() {
    local fin=$((SECONDS + $3))
    while ((SECONDS <= fin)); do
        if grep -m1 -E "$2" "$1" 2>/dev/null; then return 0; fi
        sleep 0.05
    done
    echo "bench_reseau : « $2 » attendu dans $1 :" >&2
    cat "$1" >&2
    return 1
}
rss_ko() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_par_s=$(getconf CLK_TCK)
port_libre() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# ---- The three roads: the data server, the relay in front of it, the proxy.
# demarrer_serveur: a fresh data server over a made-up base of 402 users
# (each login fetches it; the load takes the odd ones among the first 200),
# whose echo of 64 bytes is answered with 20 MiB; sets pid_serveur, port_direct.
demarrer_serveur() {
    taskset -c $coeur_serveur "$serveur" --adresse 127.0.0.1 --port-udp 0 --port-tcp 0 --sans-udp --utilisateurs 402 \
        --limite-blacklistage 1000000000 --echo-enorme 64 --taille-enorme $((20 * 1024 * 1024)) \
        >"$travail/serveur.txt" 2>&1 &
    pid_serveur=$!
    processus+=("$pid_serveur")
    port_direct=$(attendre_ligne "$travail/serveur.txt" '^écoute' 30 | awk '{print $5}')
}
# demarrer_relais [NIVEAU]: a fresh relay at that security level (default 1:
# every client comes from 127.0.0.1, which is not black-listed then), from a
# folder of its own (scripts/installer_relais.sh), the supervisor's password
# on its input; sets pid_relais, port_relais, port_udp_relais. Each run of
# clients gets a fresh one: after clients have left, the next connection
# through the same relay may go unanswered (docs/ARCHITECTURE.md).
demarrer_relais() {
    local dossier="$travail/relais"
    rm -rf "$dossier"
    "$racine/scripts/installer_relais.sh" "$relais" "$dossier" "${1:-1}"
    printf '%s\n' "MDP 1" | taskset -c $coeur_relais "$dossier/RazideZEB" --terminal 127.0.0.1 "$port_direct" \
        >"$travail/relais.txt" 2>"$travail/journal.txt" &
    pid_relais=$!
    processus+=("$pid_relais")
    local ligne
    ligne=$(attendre_ligne "$travail/relais.txt" '^En service : ' 60) || { cat "$travail/journal.txt" >&2; return 1; }
    port_relais=$(sed -E 's/^En service : port TCP ([0-9]+), .*/\1/' <<<"$ligne")
    port_udp_relais=$(sed -E 's/.*, port UDP ([0-9]+|aucun)$/\1/' <<<"$ligne")
}
arreter_relais() {
    arreter "$pid_relais"
    oublier "$pid_relais"
}
# demarrer_proxy: HAProxy in mode tcp, one thread, in front of the data
# server; sets pid_proxy, port_proxy.
demarrer_proxy() {
    port_proxy=$(port_libre)
    cat >"$travail/haproxy.cfg" <<FIN
global
    maxconn 9000
    nbthread 1
defaults
    mode tcp
    timeout connect 5s
    timeout client 1h
    timeout server 1h
listen relais
    bind 127.0.0.1:$port_proxy
    server donnees 127.0.0.1:$port_direct
FIN
    taskset -c $coeur_proxy haproxy -db -f "$travail/haproxy.cfg" >"$travail/haproxy.txt" 2>&1 &
    pid_proxy=$!
    processus+=("$pid_proxy")
    local fin=$((SECONDS + 10))
    until (exec 3<>"/dev/tcp/127.0.0.1/$port_proxy") 2>/dev/null; do
        ((SECONDS <= fin)) || { cat "$travail/haproxy.txt" >&2; return 1; }
        sleep 0.05
    done
}
# The port and the process measured on each road (none directly).
port_de() { case $1 in relais) echo "$port_relais" ;; proxy) echo "$port_proxy" ;; direct) echo "$port_direct" ;; esac; }
pid_de() { case $1 in relais) echo "$pid_relais" ;; proxy) echo "$pid_proxy" ;; direct) echo 0 ;; esac; }
# saturer ROAD: 64 clients, 8 orders in flight each; rangee_saturation its row.
saturer() {
    charger "$1" "$travail/sat-$1" 64 --en-vol 8 --duree 4000 --taille 1024
    noter "sat-$1" "$debit_os"
    noter "satcpu-$1" "$cpu_pc"
}
rangee_saturation() {
    rangee "saturation (ordres/s), 64 clients × 8 en vol" "$(cellule sat-relais)" "$(cellule sat-proxy)" "$(cellule sat-direct)" \
        "relais/proxy $(rapport sat-relais sat-proxy) (cible ≥ 0,8) ; CPU relais $(cellule satcpu-relais) %, proxy $(cellule satcpu-proxy) %"
}

# ---- Measures, noted per run: $travail/m.KEY holds one line per run.
noter() { echo "$2" >>"$travail/m.$1"; }
tour=0

# charger ROAD FICHIER ARGS...: one load client on the clients' cores (its
# users the odd ones among the first 200), the CPU of the road's process
# taken over its orders alone, logins left out; sets cpu_us (CPU per reply,
# µs), cpu_pc (share of one core), p99_us, debit_os (replies per second).
charger() {
    local route=$1 sortie=$2 pid avant=0 duree_ticks
    shift 2
    pid=$(pid_de "$route")
    taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$(port_de "$route")" --attente 60000 \
        --logins 100 --charge "$@" >"$sortie" 2>&1 &
    local pc=$!
    processus+=("$pc")
    attendre_ligne "$sortie" '^charge démarrée' 900 >/dev/null
    local debut=$EPOCHREALTIME
    ((pid == 0)) || avant=$(cpu_ticks "$pid")
    attendre_ligne "$sortie" '^latence' 900 >/dev/null
    local cpu=0
    ((pid == 0)) || cpu=$(($(cpu_ticks "$pid") - avant))
    local fin=$EPOCHREALTIME
    wait "$pc" || { echo "bench_reseau : client en échec ($route $*) :" >&2; cat "$sortie" >&2; return 1; }
    oublier "$pc"
    local reponses
    reponses=$(sed -nE 's/^charge [0-9]+ clients, ([0-9]+) réponses.*/\1/p' "$sortie")
    cpu_us=$(awk -v c="$cpu" -v t="$ticks_par_s" -v n="$reponses" 'BEGIN {printf "%.1f", c * 1e6 / t / (n > 0 ? n : 1)}')
    cpu_pc=$(awk -v c="$cpu" -v t="$ticks_par_s" -v d="$debut" -v f="$fin" 'BEGIN {printf "%.0f", c * 100 / t / (f - d)}')
    p99_us=$(sed -nE 's/^latence µs p50 [0-9]+ p90 [0-9]+ p99 ([0-9]+) .*/\1/p' "$sortie")
    debit_os=$(sed -nE 's/^charge [0-9]+ clients, .*\(([0-9]+) ordres\/s\).*/\1/p' "$sortie")
}

# inactifs ROAD N FICHIER: N more idle clients logged in, in 8 processes
# added to pids_inactifs; sets logins_s (handshakes and logins per second
# over the slowest process, 0 when some did not log in within 10 minutes)
# and cpu_login_us (the road's process CPU over those logins, per login; 0
# directly).
inactifs() {
    local route=$1 n=$2 i fin=$((SECONDS + 600)) ms max=0 pid avant=0
    pid=$(pid_de "$route")
    ((pid == 0)) || avant=$(cpu_ticks "$pid")
    for i in $(seq 8); do
        taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$(port_de "$route")" --attente 60000 \
            --charge $(((n + 8 - i) / 8)) --logins 100 --inactif --duree 3600000 >"$3.$i" 2>&1 &
        pids_inactifs+=($!)
        processus+=($!)
    done
    for i in $(seq 8); do
        ms=$( (attendre_ligne "$3.$i" '^charge connectés|non connecté' $((fin > SECONDS ? fin - SECONDS : 0)) 2>/dev/null || true) |
            sed -nE 's/^charge connectés [0-9]+ en ([0-9]+) ms.*/\1/p')
        if [[ -z "$ms" ]]; then max=-1; elif ((max >= 0 && ms > max)); then max=$ms; fi
    done
    logins_s=$((max > 0 ? n * 1000 / max : 0))
    cpu_login_us=0
    if ((max < 0)); then
        echo "bench_reseau : des clients ne se sont pas connectés ($route, $3), CPU par login non noté" >&2
        return 0
    fi
    ((pid == 0)) || cpu_login_us=$(awk -v c="$(($(cpu_ticks "$pid") - avant))" -v t="$ticks_par_s" -v n="$n" \
        'BEGIN {printf "%.1f", c * 1e6 / t / n}')
}
pids_inactifs=()
fin_inactifs() {
    arreter "${pids_inactifs[@]}"
    oublier "${pids_inactifs[@]}"
    pids_inactifs=()
}

# echantillonner PID FICHIER: the largest RSS (KiB) seen until FICHIER exists.
echantillonner() {
    local max=0 r
    while [[ ! -e "$2" ]] && kill -0 "$1" 2>/dev/null; do
        r=$(rss_ko "$1")
        if ((r > max)); then max=$r; fi
        sleep 0.02
    done
    echo "$max"
}

# bombes ROAD MODE: 50 clients at 20/s while one client sends three frames
# of 150 MB of zeros (a few hundred KB each on the wire) after its login, or
# while three logged-in links announce 150 MB frames and never finish them;
# notes the road's CPU (ms), its peak RSS above the start (KiB) and the p99.
bombes() {
    local route=$1 mode=$2 pid fichier="$travail/bombe-$1-$2"
    pid=$(pid_de "$route")
    taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$(port_de "$route")" --attente 60000 \
        --logins 100 --charge 50 --debit 20 --duree 6000 --taille 1024 >"$fichier.charge" 2>&1 &
    local pc=$!
    processus+=("$pc")
    attendre_ligne "$fichier.charge" '^charge démarrée' 900 >/dev/null
    local rss0 cpu0 cpus0
    rss0=$(rss_ko "$pid")
    cpu0=$(cpu_ticks "$pid")
    cpus0=$(cpu_ticks "$pid_serveur")
    rm -f "$fichier.fin"  # left by the previous run
    echantillonner "$pid" "$fichier.fin" >"$fichier.rss" &
    local pe=$!
    local argument=(--bombes 3)
    if [[ $mode == annonces ]]; then argument=(--annonces 3); fi
    taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$(port_de "$route")" --attente 60000 \
        "${argument[@]}" --duree 3000 >"$fichier.bombe" 2>&1 || { cat "$fichier.bombe" >&2; return 1; }
    attendre_ligne "$fichier.charge" '^latence' 900 >/dev/null
    touch "$fichier.fin"
    wait "$pe"
    wait "$pc" || true  # an order lost with the bombs' link is the figure, not a failure
    oublier "$pc"
    noter "$mode-cpu-$route" $((($(cpu_ticks "$pid") - cpu0) * 1000 / ticks_par_s))
    noter "$mode-cpuserveur-$route" $((($(cpu_ticks "$pid_serveur") - cpus0) * 1000 / ticks_par_s))
    noter "$mode-rss-$route" $(($(cat "$fichier.rss") - rss0))
    noter "$mode-rssdebut-$route" "$rss0"
    noter "$mode-rsspic-$route" "$(cat "$fichier.rss")"
    echo "bombes $route $mode : RSS au début $rss0 Kio, pic $(cat "$fichier.rss") Kio ; $(tail -n 1 "$fichier.bombe")" >&2
    noter "$mode-p99-$route" "$(sed -nE 's/^latence µs p50 [0-9]+ p90 [0-9]+ p99 ([0-9]+) .*/\1/p' "$fichier.charge")"
}

# ---- The tables: the median of the runs [min-max].
# stat KEY: "median min max" of its runs.
stat() { sort -g "$travail/m.$1" | awk '{v[NR] = $1} END {printf "%s %s %s", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
cellule() {  # KEY [UNIT DIVISOR]: median [min-max]
    [[ -s "$travail/m.$1" ]] || { echo "–"; return; }
    stat "$1" | awk -v d="${2:-1}" '{printf "%.6g [%.6g-%.6g]", $1 / d, $2 / d, $3 / d}'
}
# rapport A B: the ratio A/B within each run, median [min-max].
rapport() {
    [[ -s "$travail/m.$1" && -s "$travail/m.$2" ]] || { echo "–"; return; }
    paste "$travail/m.$1" "$travail/m.$2" | awk '$2 > 0 {print $1 / $2}' >"$travail/m.rapport"
    [[ -s "$travail/m.rapport" ]] || { echo "–"; return; }
    stat rapport | awk '{printf "×%.2f [%.2f-%.2f]", $1, $2, $3}'
}
ecart() {  # A B: A - B within each run, median [min-max]
    paste "$travail/m.$1" "$travail/m.$2" | awk '{print ($1 - $2) / 1000}' >"$travail/m.ecart"
    stat ecart | awk '{printf "%+.1f ms [%+.1f-%+.1f]", $1, $2, $3}'
}
rangee() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }

# The CPU of one handshake and login beside K clients connected
# already: K idle clients logged in first, then the logins measured.
mesurer_logins() {
    for route in relais proxy; do
        if [[ $route == relais ]]; then demarrer_relais; fi
        connectes=0
        for k in $nombres_connectes; do
            if ((k > connectes)); then inactifs $route $((k - connectes)) "$travail/connectes-$route-$k"; fi
            inactifs $route "$logins_mesures" "$travail/mesures-$route-$k"
            noter "login-cpu-$route-$k" "$cpu_login_us"
            noter "login-un-coeur-$route-$k" "$(awk -v c="$cpu_login_us" 'BEGIN {printf "%.0f", (c > 0 ? 1e6 / c : 0)}')"
            connectes=$((k > connectes ? k : connectes))
            connectes=$((connectes + logins_mesures))
        done
        fin_inactifs
        if [[ $route == relais ]]; then arreter_relais; fi
    done
}

rangees_logins() {
    premier_connectes=${nombres_connectes%% *}
    for k in $nombres_connectes; do
        rangee "CPU par poignée de main et login (µs), $logins_mesures logins auprès de $k connectés" \
            "$(cellule login-cpu-relais-$k)" "$(cellule login-cpu-proxy-$k)" "–" \
            "relais/proxy $(rapport login-cpu-relais-$k login-cpu-proxy-$k) ; relais/$premier_connectes connectés $(rapport login-cpu-relais-$k login-cpu-relais-$premier_connectes) (cible ≤ 1,2)"
        rangee "logins par seconde sur un cœur (1 / CPU par login), auprès de $k connectés" \
            "$(cellule login-un-coeur-relais-$k)" "$(cellule login-un-coeur-proxy-$k)" "$(cellule logins-direct)" \
            "relais/direct mesuré $(rapport login-un-coeur-relais-$k logins-direct) (cible relais ≥ 1 000/s)"
    done
}

# The bombs and the announced frames, through the relay and through the proxy.
mesurer_bombes() {
    local mode
    for mode in bombes annonces; do
        demarrer_relais
        bombes relais $mode
        arreter_relais
        bombes proxy $mode
    done
}

rangees_bombes() {
    rangee "3 bombes de 150 Mo : CPU (ms) / RSS ajouté (Kio)" \
        "$(cellule bombes-cpu-relais) / $(cellule bombes-rss-relais)" \
        "$(cellule bombes-cpu-proxy) / $(cellule bombes-rss-proxy)" "–" "RSS relais cible < 16 Mo"
    # The stand-in data server inflates the bombs itself, so every road's
    # p99 rises: what the relay adds is its rise less the proxy's, per run.
    for route in relais proxy; do
        if [[ -s "$travail/m.bombes-p99-$route" && -s "$travail/m.seuls-p99-$route" ]]; then
            paste "$travail/m.bombes-p99-$route" "$travail/m.seuls-p99-$route" | awk '{print $1 - $2}' \
                >"$travail/m.hausse-bombes-$route"
        fi
    done
    rangee "3 bombes de 150 Mo : CPU (ms) du serveur de données" "$(cellule bombes-cpuserveur-relais)" \
        "$(cellule bombes-cpuserveur-proxy)" "–" "relais/proxy $(rapport bombes-cpuserveur-relais bombes-cpuserveur-proxy)"
    rangee "3 bombes de 150 Mo : p99 (µs) de 50 clients" "$(cellule bombes-p99-relais)" "$(cellule bombes-p99-proxy)" "–" \
        "hausse relais $(ecart bombes-p99-relais seuls-p99-relais), proxy $(ecart bombes-p99-proxy seuls-p99-proxy) ; relais − proxy $(ecart hausse-bombes-relais hausse-bombes-proxy) (cible ≤ +10 ms)"
    rangee "3 liens annonçant 150 Mo : RSS ajouté (Kio)" "$(cellule annonces-rss-relais)" "$(cellule annonces-rss-proxy)" \
        "–" "relais/proxy $(rapport annonces-rss-relais annonces-rss-proxy) ; p99 relais $(cellule annonces-p99-relais) µs"
}

# par_tours CMD...: each run, a fresh data server and proxy, then CMD.
par_tours() {
    for tour in $(seq "$tours"); do
        echo "== tour $tour / $tours ; charge de la machine : $(cut -d' ' -f1-3 /proc/loadavg)" >&2
        demarrer_serveur
        demarrer_proxy
        "$@"
        arreter "$pid_proxy" "$pid_serveur"
        processus=()
    done
}
# tete_tableau: the table's title and head.
tete_tableau() {
    echo
    echo "Médianes de $tours tours [min-max] ; charge de la machine à la fin : $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "relais cœur $coeur_relais, proxy TCP cœur $coeur_proxy, serveur de données cœur $coeur_serveur, clients $coeurs_clients"
    echo
    rangee "cas" "relais" "proxy TCP" "direct" "rapport dans le même tour"
    rangee "---" "---" "---" "---" "---"
}
# The p99 of 50 clients alone on each road, then beside the bombs.
bombes_seules() {
    local route
    for route in relais proxy; do
        if [[ $route == relais ]]; then demarrer_relais; fi
        charger $route "$travail/seuls-$route" 50 --debit 20 --duree 5000 --taille 1024
        noter "seuls-p99-$route" "$p99_us"
        if [[ $route == relais ]]; then arreter_relais; fi
    done
    mesurer_bombes
}

# CPU per order, 2,000 orders/s spread over K clients, 1 KiB echoes.
mesurer_ordres() {
    local k debit
    for k in $nombres_clients; do
        debit=$((2000 / k))
        demarrer_relais
        charger relais "$travail/cpu-relais-$k" "$k" --debit "$debit" --duree 5000 --taille 1024
        noter "cpu-relais-$k" "$cpu_us"
        arreter_relais
        charger proxy "$travail/cpu-proxy-$k" "$k" --debit "$debit" --duree 5000 --taille 1024
        noter "cpu-proxy-$k" "$cpu_us"
    done
}
rangees_ordres() {
    local k premier=${nombres_clients%% *}
    for k in $nombres_clients; do
        rangee "CPU par ordre (µs), 2 000 ordres/s sur $k clients" "$(cellule cpu-relais-$k)" "$(cellule cpu-proxy-$k)" "–" \
            "relais/proxy $(rapport cpu-relais-$k cpu-proxy-$k) ; relais/$premier clients $(rapport cpu-relais-$k cpu-relais-$premier) (cible ≤ 1,2)"
    done
}

if partie tableau; then
    echo "== descripteurs : limite $limite_fd ; charge de la machine : $(cut -d' ' -f1-3 /proc/loadavg)" >&2
    for tour in $(seq "$tours"); do
        echo "== tour $tour / $tours" >&2
        demarrer_serveur
        demarrer_proxy

        mesurer_ordres

        # CPU per order, 50 clients at 20/s, beside 0 then N idle logged-in
        # clients; the handshakes and logins per second of those.
        for route in relais proxy; do
            if [[ $route == relais ]]; then demarrer_relais; fi
            charger $route "$travail/seuls-$route" 50 --debit 20 --duree 5000 --taille 1024
            noter "seuls-cpu-$route" "$cpu_us"
            noter "seuls-p99-$route" "$p99_us"
            if [[ $route == relais ]]; then arreter_relais; demarrer_relais; fi
            inactifs $route "$nombre_inactifs" "$travail/inactifs-$route"
            noter "logins-$route" "$logins_s"
            charger $route "$travail/aupres-$route" 50 --debit 20 --duree 5000 --taille 1024
            noter "aupres-cpu-$route" "$cpu_us"
            fin_inactifs
            if [[ $route == relais ]]; then arreter_relais; fi
        done
        inactifs direct "$nombre_inactifs" "$travail/inactifs-direct"
        noter logins-direct "$logins_s"
        fin_inactifs

        mesurer_logins

        # p99 at 200 clients x 20/s; saturation (64 clients, 8 orders in flight
        # each); head-of-line: 50 clients at 20/s beside 20 MiB replies to another.
        for route in relais proxy direct; do
            if [[ $route == relais ]]; then demarrer_relais; fi
            charger $route "$travail/p99-$route" 200 --debit 20 --duree 5000 --taille 1024
            noter "p99-$route" "$p99_us"
            if [[ $route == relais ]]; then arreter_relais; demarrer_relais; fi
            saturer $route
            if [[ $route == relais ]]; then arreter_relais; demarrer_relais; fi
            # The large replies go on for the whole of the load's window,
            # its logins included: that client is ended once the load is.
            taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$(port_de $route)" --attente 60000 \
                --charge 1 --debit 1 --duree 3600000 --taille 64 --taille-reponse $((20 * 1024 * 1024)) \
                >"$travail/gros-$route" 2>&1 &
            pid_gros=$!
            processus+=("$pid_gros")
            attendre_ligne "$travail/gros-$route" '^charge démarrée' 900 >/dev/null
            charger $route "$travail/tete-$route" 50 --debit 20 --duree 5000 --taille 1024
            noter "tete-$route" "$p99_us"
            kill -0 "$pid_gros" 2>/dev/null || { cat "$travail/gros-$route" >&2; exit 1; }
            arreter "$pid_gros"
            oublier "$pid_gros"
            if [[ $route == relais ]]; then arreter_relais; fi
        done

        mesurer_bombes

        arreter "$pid_proxy" "$pid_serveur"
        processus=()

        # The codec's own cost of one relayed order on the relay's core: the
        # load's request and reply (the same frames) each decoded and encoded once.
        taskset -c $coeur_relais "$banc" --benchmark_filter='^relay/format2/echo1KiB/project$' --benchmark_min_time=0.5 \
            --benchmark_out="$travail/codec.json" --benchmark_out_format=json >/dev/null
        noter codec "$(awk -F'[:,]' '/"cpu_time"/ {printf "%.1f", $2; exit}' "$travail/codec.json")"
    done

    tete_tableau
    rangees_ordres
    premier=${nombres_clients%% *}
    rangee "CPU du codec seul par ordre relayé (µs)" "$(cellule codec)" "–" "–" \
        "relais à $premier clients / codec $(rapport cpu-relais-$premier codec) (cible ≤ 2)"
    rangee "CPU par ordre (µs), 50 clients à 20/s seuls" "$(cellule seuls-cpu-relais)" "$(cellule seuls-cpu-proxy)" "–" \
        "relais/proxy $(rapport seuls-cpu-relais seuls-cpu-proxy)"
    rangee "CPU par ordre (µs), les mêmes auprès de $nombre_inactifs inactifs" "$(cellule aupres-cpu-relais)" \
        "$(cellule aupres-cpu-proxy)" "–" \
        "relais/proxy $(rapport aupres-cpu-relais aupres-cpu-proxy) ; relais auprès/seuls $(rapport aupres-cpu-relais seuls-cpu-relais) (cible ≤ 1,2)"
    rangee "p99 (µs), 200 clients × 20/s" "$(cellule p99-relais)" "$(cellule p99-proxy)" "$(cellule p99-direct)" \
        "relais/proxy $(rapport p99-relais p99-proxy) ; relais/direct $(rapport p99-relais p99-direct)"
    rangee_saturation
    rangee "p99 (µs) de 50 clients auprès de réponses de 20 Mio" "$(cellule tete-relais)" "$(cellule tete-proxy)" \
        "$(cellule tete-direct)" "relais − proxy $(ecart tete-relais tete-proxy) (cible ≤ +10 ms)"
    rangees_bombes
    rangee "poignées de main et logins par seconde, $nombre_inactifs clients" "$(cellule logins-relais)" \
        "$(cellule logins-proxy)" "$(cellule logins-direct)" "relais/proxy $(rapport logins-relais logins-proxy) ; relais/direct $(rapport logins-relais logins-direct)"
    rangees_logins
fi

# ---- Only the CPU per order over 50, 200 and 1,000 clients.
if partie ordres; then
    par_tours mesurer_ordres
    tete_tableau
    rangees_ordres
fi

# ---- Only the bombs and the announced frames, relay and proxy.
if partie bombes; then
    par_tours bombes_seules
    tete_tableau
    rangees_bombes
fi

# ---- Only the CPU per handshake and login beside connected clients.
if partie logins; then
    par_tours mesurer_logins
    tete_tableau
    rangees_logins
fi

# ---- Flow control: the relay's resident memory while one client sends as
# fast as it can, then while one client has stopped reading.
if partie flux; then
    demarrer_serveur
    demarrer_relais
    rss0=$(rss_ko "$pid_relais")
    echantillonner "$pid_relais" "$travail/fin-rapide" >"$travail/rss-rapide" &
    pid_echantillon=$!
    charger relais "$travail/rapide.txt" 1 --en-vol 64 --duree 3000 --taille 65536
    touch "$travail/fin-rapide"
    wait "$pid_echantillon"
    echo "contrôle de flux : émetteur rapide (64 × 64 Kio en vol), RSS ajouté $(($(cat "$travail/rss-rapide") - rss0)) Kio"
    arreter_relais
    demarrer_relais
    rss0=$(rss_ko "$pid_relais")
    "$client" --adresse 127.0.0.1 --port "$port_relais" --attente 60000 --charge 1 --en-vol 64 --duree 1000 \
        --taille $((1024 * 1024)) >"$travail/arret.txt" 2>&1 &
    pid_arret=$!
    processus+=("$pid_arret")
    attendre_ligne "$travail/arret.txt" '^charge démarrée' 60 >/dev/null
    sleep 0.2
    kill -STOP "$pid_arret"
    echantillonner "$pid_relais" "$travail/fin-arret" >"$travail/rss-arret" &
    pid_echantillon=$!
    sleep 4
    touch "$travail/fin-arret"
    wait "$pid_echantillon"
    kill -CONT "$pid_arret"
    wait "$pid_arret" || { cat "$travail/arret.txt" >&2; exit 1; }
    oublier "$pid_arret"
    echo "contrôle de flux : client qui ne lit plus (64 × 1 Mio en vol), RSS ajouté $(($(cat "$travail/rss-arret") - rss0)) Kio"
    arreter "$pid_relais" "$pid_serveur"
    processus=()
fi

# ---- Presence-request flood at the default level: the share answered and
# the relay's CPU.
if partie inondation; then
    demarrer_serveur
    demarrer_relais 3
    for cadence in 1000 20000; do
        avant=$(cpu_ticks "$pid_relais")
        "$client" --adresse 127.0.0.1 --port-udp "$port_udp_relais" --inondation "$cadence" --duree 3000 \
            >"$travail/inondation.txt" 2>&1
        cpu=$((($(cpu_ticks "$pid_relais") - avant) * 100 / ticks_par_s / 3))
        read -r envoyees reponses < <(sed -nE 's/^inondation envoyées ([0-9]+) réponses ([0-9]+).*/\1 \2/p' "$travail/inondation.txt")
        echo "inondation de demandes de présence à $cadence/s : $reponses répondues sur $envoyees, relais CPU ${cpu} %"
    done
    arreter "$pid_relais" "$pid_serveur"
    processus=()
fi

# ---- Only the saturation row, on the three roads.
mesurer_saturation() {
    local route
    for route in relais proxy direct; do
        if [[ $route == relais ]]; then demarrer_relais; fi
        saturer $route
        if [[ $route == relais ]]; then arreter_relais; fi
    done
}
if partie saturation; then
    par_tours mesurer_saturation
    tete_tableau
    rangee_saturation
fi

# ---- The connected-users panel: the relay in window mode on a private X
# display, its password typed as an administrator would; the same arrivals
# with the panel shown, then with the security parameters' panel instead.
# The figures: the relay's CPU over the arrivals, shown/hidden within a run
# (target ≤ 1.5), and the p99 of 50 other clients at 20 orders/s, shown less
# hidden (target ≤ +2 ms).
demarrer_affichage() {
    local outil
    for outil in Xvfb xdotool evilwm; do
        command -v "$outil" >/dev/null || { echo "bench_reseau : $outil absent (partie panneau)" >&2; exit 2; }
    done
    exec {fd_affichage}>"$travail/affichage"
    Xvfb -displayfd "$fd_affichage" -nolisten tcp -screen 0 1024x768x24 >"$travail/xvfb.txt" 2>&1 &
    processus+=($!)
    exec {fd_affichage}>&-
    attendre_ligne "$travail/affichage" '^[0-9]+$' 10 >/dev/null
    export DISPLAY=":$(cat "$travail/affichage")" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    evilwm -fn fixed >"$travail/wm.txt" 2>&1 &
    processus+=($!)
    sleep 0.5
    kill -0 "${processus[-1]}" 2>/dev/null || { cat "$travail/wm.txt" >&2; exit 1; }
}
# fenetre_visible NOM SECONDES: the first visible window of that name.
fenetre_visible() {
    local fin=$((SECONDS + $2)) f
    while ((SECONDS <= fin)); do
        f=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        if [[ -n "$f" ]]; then echo "$f"; return 0; fi
        sleep 0.1
    done
    echo "bench_reseau : fenêtre « $1 » absente" >&2
    return 1
}
# demarrer_relais_fenetres affiche|masque: the relay in window mode at level
# 1, logged in, its users panel shown or replaced; sets pid_relais, port_relais.
demarrer_relais_fenetres() {
    local dossier="$travail/relais-fenetres" dialogue principal hauteur fin=$((SECONDS + 60))
    rm -rf "$dossier"
    "$racine/scripts/installer_relais.sh" "$relais" "$dossier" 1
    (cd "$dossier" && exec taskset -c $coeur_relais ./RazideZEB 127.0.0.1 "$port_direct") \
        >"$travail/relais.txt" 2>"$travail/journal.txt" &
    pid_relais=$!
    processus+=("$pid_relais")
    dialogue=$(fenetre_visible '^Connexion$' 60)
    xdotool mousemove --window "$dialogue" 100 100
    xdotool type --delay 40 "MDP 1"
    # "Valider", the left button of the bottom strip.
    xdotool mousemove --window "$dialogue" 83 145 click 1
    port_relais=""
    while [[ -z "$port_relais" ]]; do
        ((SECONDS <= fin)) || { cat "$travail/journal.txt" >&2; return 1; }
        sleep 0.1
        port_relais="$(ss -Hltnp 2>/dev/null | grep "pid=$pid_relais," | grep -oE ':[0-9]+ ' | head -n1 | tr -d ': ' || true)"
    done
    principal=$(fenetre_visible '^Razide ZEB' 30)
    if [[ $1 == masque ]]; then
        # The security parameters' banner button (the listening parameters'
        # one is hidden in service), below a menu bar of the window's height
        # less the client's 565.
        hauteur="$(xdotool getwindowgeometry "$principal" | sed -nE 's/.*Geometry: [0-9]+x([0-9]+).*/\1/p')"
        xdotool mousemove --window "$principal" 712 $((hauteur - 565 + 33)) click 1
    fi
    # Away from the window: no hover repaints.
    xdotool mousemove 1000 700
    sleep 1
}
# arrivees CAS: 50 clients at 20 orders/s, and meanwhile the arrivals (1,000
# by default) logging in, a tenth every second; notes the relay's CPU (ms)
# from the first arrival until every one is logged in and the load is over,
# and the p99.
arrivees() {
    local cas=$1 i pids=() cpu0 fichier="$travail/panneau-$1"
    taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$port_relais" --attente 60000 \
        --logins 100 --charge 50 --debit 20 --duree 14000 --taille 1024 >"$fichier.charge" 2>&1 &
    local pc=$!
    processus+=("$pc")
    attendre_ligne "$fichier.charge" '^charge démarrée' 900 >/dev/null
    cpu0=$(cpu_ticks "$pid_relais")
    for i in $(seq 10); do
        taskset -c $coeurs_clients "$client" --adresse 127.0.0.1 --port "$port_relais" --attente 60000 \
            --charge $((arrivees_panneau / 10)) --logins 100 --inactif --duree 600000 >"$fichier.$i" 2>&1 &
        pids+=($!)
        processus+=($!)
        sleep 1
    done
    for i in $(seq 10); do
        attendre_ligne "$fichier.$i" '^charge connectés|non connecté' 600 >/dev/null
        grep -q '^charge connectés' "$fichier.$i" || { cat "$fichier.$i" >&2; return 1; }
    done
    attendre_ligne "$fichier.charge" '^latence' 900 >/dev/null
    noter "panneau-cpu-$cas" $((($(cpu_ticks "$pid_relais") - cpu0) * 1000 / ticks_par_s))
    wait "$pc" || { echo "bench_reseau : client en échec (panneau $cas) :" >&2; cat "$fichier.charge" >&2; return 1; }
    oublier "$pc"
    noter "panneau-p99-$cas" "$(sed -nE 's/^latence µs p50 [0-9]+ p90 [0-9]+ p99 ([0-9]+) .*/\1/p' "$fichier.charge")"
    arreter "${pids[@]}"
    oublier "${pids[@]}"
}
if partie panneau; then
    demarrer_affichage
    for tour in $(seq "$tours"); do
        echo "== tour $tour / $tours ; charge de la machine : $(cut -d' ' -f1-3 /proc/loadavg)" >&2
        demarrer_serveur
        for cas in affiche masque; do
            demarrer_relais_fenetres $cas
            arrivees $cas
            arreter_relais
        done
        arreter "$pid_serveur"
        oublier "$pid_serveur"
    done
    echo
    echo "Médianes de $tours tours [min-max] ; relais en mode fenêtres sur Xvfb, cœur $coeur_relais"
    echo
    rangee "cas" "panneau affiché" "autre panneau" "–" "rapport dans le même tour"
    rangee "---" "---" "---" "---" "---"
    rangee "$arrivees_panneau logins en 10 s : CPU du relais (ms)" "$(cellule panneau-cpu-affiche)" "$(cellule panneau-cpu-masque)" "–" \
        "affiché/masqué $(rapport panneau-cpu-affiche panneau-cpu-masque) (cible ≤ 1,5)"
    rangee "p99 (µs) de 50 clients à 20 ordres/s" "$(cellule panneau-p99-affiche)" "$(cellule panneau-p99-masque)" "–" \
        "affiché − masqué $(ecart panneau-p99-affiche panneau-p99-masque) (cible ≤ +2 ms)"
fi
