#!/usr/bin/env bash
# The relay measured on the loopback network, as its users will run it: the
# stand-in data server, the relay program and the scripted clients, each a
# process on 127.0.0.1 with ephemeral ports. Every figure beside its baseline
# from the same run (the same orders sent straight to the data server, the
# frame codec's own cost from bench_Communication), then the table.
#
#   scripts/bench_reseau.sh [BUILD_DIR [PART...]]   (default build/bench, built by
#   scripts/bench.sh; parts: latence debit tete flux inactifs inondation, all by default)
#
# Every process it starts is ended when it stops, failure included.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/bench}"
parties=" ${*:2} "
if [[ "$parties" == "  " ]]; then parties=" latence debit tete flux inactifs inondation "; fi
partie() { [[ "$parties" == *" $1 "* ]]; }
serveur="$construction/tools/serveur_donnees/serveur_donnees"
relais="$construction/src/Quenta/_Razide/_ZeB/RazideZEB"
client="$construction/tools/client_essai/client_essai"
banc="$construction/bench/bench_Communication"
for programme in "$serveur" "$relais" "$client" "$banc"; do
    [[ -x "$programme" ]] || { echo "bench_reseau : $programme manquant" >&2; exit 2; }
done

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

# demarrer_pile UTILISATEURS [NIVEAU]: a fresh data server over a made-up base
# of that many users (each login fetches it) and a fresh relay at that security
# level (default 1: every client comes from 127.0.0.1, which is not
# black-listed then, nor by the data server); sets pid_serveur, pid_relais,
# port_direct (the data server's TCP), port_relais, port_udp_relais.
# The relay runs from a folder of its own (scripts/installer_relais.sh), the
# supervisor's password on its input.
demarrer_pile() {
    "$serveur" --adresse 127.0.0.1 --port-udp 0 --port-tcp 0 --sans-udp --utilisateurs "$1" \
        --limite-blacklistage 1000000000 --echo-enorme 64 --taille-enorme $((20 * 1024 * 1024)) \
        >"$travail/serveur.txt" 2>&1 &
    pid_serveur=$!
    processus+=("$pid_serveur")
    port_direct=$(attendre_ligne "$travail/serveur.txt" '^écoute' 30 | awk '{print $5}')
    local dossier="$travail/relais"
    rm -rf "$dossier"
    "$racine/scripts/installer_relais.sh" "$relais" "$dossier" "${2:-1}"
    printf '%s\n' "MDP 1" | "$dossier/RazideZEB" 127.0.0.1 "$port_direct" >"$travail/relais.txt" 2>"$travail/journal.txt" &
    pid_relais=$!
    processus+=("$pid_relais")
    local ligne
    ligne=$(attendre_ligne "$travail/relais.txt" '^En service : ' 60) || { cat "$travail/journal.txt" >&2; return 1; }
    port_relais=$(sed -E 's/^En service : port TCP ([0-9]+), .*/\1/' <<<"$ligne")
    port_udp_relais=$(sed -E 's/.*, port UDP ([0-9]+|aucun)$/\1/' <<<"$ligne")
}
arreter_pile() {
    arreter "$pid_relais" "$pid_serveur"
    processus=()
}

# charge PORT FICHIER ARGS...: one load client, in the foreground.
charge() {
    local port=$1 sortie=$2
    shift 2
    "$client" --adresse 127.0.0.1 --port "$port" --attente 30000 --charge "$@" >"$sortie" 2>&1 || {
        echo "bench_reseau : client en échec ($*) :" >&2
        cat "$sortie" >&2
        return 1
    }
}
centile() { sed -nE "s/^latence µs p50 ([0-9]+) p90 ([0-9]+) p99 ([0-9]+) max ([0-9]+).*/\\$2/p" "$1"; }
debit() { sed -nE 's/^charge [0-9]+ clients, .*\(([0-9]+) ordres\/s\).*/\1/p' "$1"; }

table=()
ligne() {
    table+=("$(printf '%-58s %14s %14s   %s' "$1" "$2" "$3" "$4")")
    echo "${table[-1]}" >&2
}

echo "== descripteurs : limite $limite_fd" >&2

# Each run of clients through the relay has a fresh one: after clients have
# left, the next connection through the same relay may go unanswered (see
# docs/ARCHITECTURE.md, network benchmark).

# ---- Latency added by the relay: 1 KiB echoes, 20 per second per client.
if partie latence; then
    for k in 1 50 200; do
        duree=$((k == 1 ? 15000 : 6000))
        demarrer_pile 402
        charge "$port_direct" "$travail/direct$k.txt" "$k" --debit 20 --duree "$duree" --taille 1024
        charge "$port_relais" "$travail/relais$k.txt" "$k" --debit 20 --duree "$duree" --taille 1024
        arreter_pile
        for c in 1 3; do
            d=$(centile "$travail/direct$k.txt" $c)
            r=$(centile "$travail/relais$k.txt" $c)
            nom=$([[ $c == 1 ]] && echo p50 || echo p99)
            cible=$([[ $k == 200 && $c == 3 ]] && echo "ajout < 1000 µs" || echo "")
            ligne "latence $nom à $k clients (µs) relais / direct, ajout $((r - d))" "$r" "$d" "$cible"
        done
    done
fi

# ---- Throughput at saturation, beside the codec's cost per relayed frame.
if partie debit; then
    "$banc" --benchmark_filter='^relay/format2/1KiB/' --benchmark_min_time=0.5 \
        --benchmark_out="$travail/codec.json" --benchmark_out_format=json >/dev/null
    codec_us=$(awk -F'[:,]' '/"name": "relay\/format2\/1KiB\/project"/ {t = 1} t && /"cpu_time"/ {print $2; exit}' \
        "$travail/codec.json" | tr -d ' ')
    # Each relayed order is read and written twice: its request and its reply.
    codec_ordres=$(awk -v t="$codec_us" 'BEGIN {printf "%d", 1e6 / (2 * t)}')
    demarrer_pile 402
    charge "$port_direct" "$travail/satdirect.txt" 32 --en-vol 4 --duree 5000 --taille 1024
    # The relay's CPU over the orders alone, logins left out.
    "$client" --adresse 127.0.0.1 --port "$port_relais" --attente 30000 --charge 32 --en-vol 4 --duree 5000 \
        --taille 1024 >"$travail/satrelais.txt" 2>&1 &
    pid_sat=$!
    processus+=("$pid_sat")
    attendre_ligne "$travail/satrelais.txt" '^charge démarrée' 120 >/dev/null
    avant=$(cpu_ticks "$pid_relais")
    attendre_ligne "$travail/satrelais.txt" '^latence' 120 >/dev/null
    cpu_sat=$(( $(cpu_ticks "$pid_relais") - avant ))
    wait "$pid_sat" || { cat "$travail/satrelais.txt" >&2; exit 1; }
    processus=("$pid_serveur" "$pid_relais")
    reponses=$(sed -nE 's/^charge [0-9]+ clients, ([0-9]+) réponses.*/\1/p' "$travail/satrelais.txt")
    ligne "débit à saturation, ordres 1 KiB/s : relais / direct" "$(debit "$travail/satrelais.txt")" \
        "$(debit "$travail/satdirect.txt")" \
        "relais CPU $((cpu_sat * 100 / ticks_par_s / 5)) %, $((cpu_sat * 1000000 / ticks_par_s / reponses)) µs par ordre"
    ligne "débit que le codec seul permet sur un cœur, ordres/s" "$codec_ordres" "" \
        "relais ≥ $((codec_ordres / 2)) (${codec_us} µs par trame relayée)"
    arreter_pile
fi

# ---- Head-of-line: 50 clients' p99 while one client receives 20 MB replies.
if partie tete; then
    demarrer_pile 402
    charge "$port_relais" "$travail/holseul.txt" 50 --debit 20 --duree 6000 --taille 1024
    arreter_pile
    demarrer_pile 402
    "$client" --adresse 127.0.0.1 --port "$port_relais" --attente 60000 --charge 1 --debit 1 --duree 6000 \
        --taille 64 --taille-reponse $((20 * 1024 * 1024)) >"$travail/holgros.txt" 2>&1 &
    pid_gros=$!
    processus+=("$pid_gros")
    attendre_ligne "$travail/holgros.txt" '^charge démarrée' 30 >/dev/null
    charge "$port_relais" "$travail/holavec.txt" 50 --debit 20 --duree 6000 --taille 1024
    wait "$pid_gros" || { cat "$travail/holgros.txt" >&2; exit 1; }
    processus=("$pid_serveur" "$pid_relais")
    seul=$(centile "$travail/holseul.txt" 3)
    avec=$(centile "$travail/holavec.txt" 3)
    ligne "tête de ligne : p99 de 50 clients avec / sans réponses de 20 Mo (µs)" "$avec" "$seul" \
        "hausse $((avec - seul)) µs, cible < 10000 ($(sed -nE 's/^charge 1 clients, ([0-9]+) réponses.*/\1/p' "$travail/holgros.txt") réponses de 20 Mo)"
    arreter_pile
fi

# ---- Flow control: the relay's resident memory while one client sends as
# fast as it can, then while one client has stopped reading.
# echantillonner PID FICHIER: the largest RSS seen until FICHIER exists.
if partie flux; then
    echantillonner() {
        local max=0 r
        while [[ ! -e "$2" ]] && kill -0 "$1" 2>/dev/null; do
            r=$(rss_ko "$1")
            if ((r > max)); then max=$r; fi
            sleep 0.02
        done
        echo "$max"
    }
    demarrer_pile 402
    rss0=$(rss_ko "$pid_relais")
    echantillonner "$pid_relais" "$travail/fin-rapide" >"$travail/rss-rapide" &
    pid_echantillon=$!
    charge "$port_relais" "$travail/rapide.txt" 1 --en-vol 64 --duree 3000 --taille 65536
    touch "$travail/fin-rapide"
    wait "$pid_echantillon"
    ligne "contrôle de flux : émetteur rapide (64 × 64 Kio en vol), RSS ajouté (Kio)" "$(( $(cat "$travail/rss-rapide") - rss0 ))" "" \
        "$(sed -nE 's/^charge 1 clients, (.*)/\1/p' "$travail/rapide.txt")"
    arreter_pile

    demarrer_pile 402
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
    processus=("$pid_serveur" "$pid_relais")
    ligne "contrôle de flux : client qui ne lit plus (64 × 1 Mio en vol), RSS ajouté (Kio)" \
        "$(( $(cat "$travail/rss-arret") - rss0 ))" "" "plafond par liaison 204800 Kio ; $(sed -nE 's/^charge 1 clients, .*(hors.*)/\1/p' "$travail/arret.txt")"
    arreter_pile
fi

# ---- Idle logged-in connections: RSS per connection, and handshakes and
# logins per second (8 client processes logging in at once, each login
# fetching the base of 202 users).
# inactifs PORT N FICHIER: N idle clients in 8 processes; sets pids_inactifs,
# and ms_inactifs to the longest time a process took to log its clients in.
if partie inactifs; then
    # inactifs PORT N FICHIER SECONDES: N idle clients in 8 processes, given
    # that long to log in; sets pids_inactifs, connectes (the clients logged
    # in) and ms_inactifs (the longest a process took, when all made it).
    inactifs() {
        local port=$1 n=$2 i fin=$((SECONDS + $4)) ms
        ms_inactifs=0
        connectes=0
        pids_inactifs=()
        for i in $(seq 8); do
            "$client" --adresse 127.0.0.1 --port "$port" --attente 60000 --charge $(( (n + 8 - i) / 8 )) --logins 100 \
                --inactif --duree 3600000 >"$3.$i" 2>&1 &
            pids_inactifs+=($!)
            processus+=($!)
        done
        for i in $(seq 8); do
            ms=$( (attendre_ligne "$3.$i" '^charge connectés|non connecté' $((fin > SECONDS ? fin - SECONDS : 0)) 2>/dev/null || true) |
                sed -nE 's/^charge connectés [0-9]+ en ([0-9]+) ms.*/\1/p')
            if [[ -z "$ms" ]]; then ms_inactifs=-1; elif ((ms_inactifs >= 0 && ms > ms_inactifs)); then ms_inactifs=$ms; fi
        done
        connectes=$(cat "$3".* | grep -c '^login utilisateur .* résultat 0$' || true)
    }
    for n in 1000 10000; do
        # Two descriptors per client in the relay, beside its own few.
        max=$(( (limite_fd - 64) / 2 ))
        effectif=$(( n < max ? n : max ))
        demarrer_pile 202
        rss0=$(rss_ko "$pid_relais")
        inactifs "$port_relais" "$effectif" "$travail/inactifs$n" $((n == 1000 ? 600 : 300))
        ms=$ms_inactifs
        sleep 1
        rss1=$(rss_ko "$pid_relais")
        remarque=""
        if ((connectes < n)); then
            remarque=" ($connectes logués dans le temps donné ; RLIMIT_NOFILE $limite_fd)"
        fi
        ligne "RSS par connexion inactive loguée, $n clients visés (octets)$remarque" \
            "$(( (rss1 - rss0) * 1024 / (connectes > 0 ? connectes : 1) ))" "" \
            "cible ≤ 16384 ; RSS du relais $((rss1 / 1024)) Mio"
        arreter "${pids_inactifs[@]}"
        processus=("$pid_serveur" "$pid_relais")
        if [[ $n == 1000 ]] && ((ms > 0)); then
            inactifs "$port_direct" "$effectif" "$travail/logins-direct" 600
            arreter "${pids_inactifs[@]}"
            processus=("$pid_serveur" "$pid_relais")
            if ((ms_inactifs > 0)); then
                ligne "poignées de main et logins par seconde, 1000 clients : relais / direct" \
                    "$((effectif * 1000 / ms))" "$((effectif * 1000 / ms_inactifs))" "8 processus clients, base de 202 utilisateurs"
            fi
        fi
        arreter_pile
    done
fi

# ---- Presence-request flood at the default level: the share answered and
# the relay's CPU.
if partie inondation; then
    demarrer_pile 402 3
    for cadence in 1000 20000; do
        avant=$(cpu_ticks "$pid_relais")
        "$client" --adresse 127.0.0.1 --port-udp "$port_udp_relais" --inondation "$cadence" --duree 3000 \
            >"$travail/inondation.txt" 2>&1
        cpu=$(( ($(cpu_ticks "$pid_relais") - avant) * 100 / ticks_par_s / 3 ))
        read -r envoyees reponses < <(sed -nE 's/^inondation envoyées ([0-9]+) réponses ([0-9]+).*/\1 \2/p' "$travail/inondation.txt")
        ligne "inondation de demandes de présence à $cadence/s : répondues / envoyées" "$reponses" "$envoyees" \
            "relais CPU ${cpu} %"
    done
    arreter_pile
fi

printf '%-58s %14s %14s   %s\n' "mesure" "relais" "référence" "cible, remarque"
printf '%s\n' "${table[@]}"
