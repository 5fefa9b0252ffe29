#!/usr/bin/env bash
# The window mode on a real X display, end to end: a private Xvfb display
# with a small window manager (keys reach the focused window only through
# one), the stand-in data server, the relay installed in a folder of its own,
# driven with xdotool, a PNG capture of each step in the artefact folder.
#
#   scripts/essai_fenetres.sh RAZIDEZEB SERVEUR_DONNEES CLIENT_ESSAI CAPTURE_ECRAN ARTEFACTS
#
# Status 0 when every step showed what it should and the relay ended with 0;
# 77 when Xvfb or xdotool is missing; 1 otherwise. Every wait is bounded, the
# whole run too; every process started is ended by its id.
set -euo pipefail
[ $# -eq 5 ] || { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$(realpath "$1")"
serveur="$(realpath "$2")"
client="$(realpath "$3")"
capture="$(realpath "$4")"
artefacts="$5"
gestionnaire=evilwm
# The made-up base's supervisor, and the user the scripted client logs in as.
mdp_spr="MDP 1"
login_essai="LOGIN 5"
mdp_essai="MDP 5"
fin=$((SECONDS + 170))  # the whole run, below CTest's bound

for outil in Xvfb xdotool; do
    command -v "$outil" >/dev/null || { echo "essai_fenetres : $outil absent, essai sauté" >&2; exit 77; }
done
command -v "$gestionnaire" >/dev/null || { echo "essai_fenetres : $gestionnaire absent (scripts/dependances.sh)" >&2; exit 1; }

temp="$(mktemp -d)"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png
pids=()  # in start order; ended in reverse
arreter() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid="${pids[i]}"
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}
trap 'arreter; rm -rf "$temp"' EXIT
trap 'exit 130' INT TERM

echec() {
    echo "essai_fenetres : $*" >&2
    capturer "$artefacts/echec.png" 2>/dev/null || true
    for f in "$temp"/*.err "$temp"/*.out; do
        [ -s "$f" ] && { echo "--- $(basename "$f")"; grep -v XDG_RUNTIME_DIR "$f" | tail -n 20; } >&2
    done
    exit 1
}

# Polls a command until it succeeds, within N tenths of a second and the
# whole run's bound.
attendre() {
    local dixiemes="$1" quoi="$2"
    shift 2
    for _ in $(seq "$dixiemes"); do
        "$@" && return 0
        [ "$SECONDS" -lt "$fin" ] || echec "durée de l'essai dépassée en attendant $quoi"
        sleep 0.1
    done
    echec "$quoi : pas dans les $((dixiemes / 10)) s"
}

# ---- The display and its window manager

exec {fd_affichage}>"$temp/affichage"
Xvfb -displayfd "$fd_affichage" -nolisten tcp -screen 0 1024x768x24 >"$temp/xvfb.out" 2>"$temp/xvfb.err" &
pids+=($!)
exec {fd_affichage}>&-
affichage_pret() { grep -qE '^[0-9]+$' "$temp/affichage"; }
attendre 100 "l'affichage Xvfb" affichage_pret
export DISPLAY=":$(cat "$temp/affichage")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
capturer() { "$capture" "$1" 2>>"$temp/capture.err"; }
attendre 50 "la première capture de l'affichage" capturer "$temp/vide.png"
# A font it is sure to find: without one it may exit at once.
"$gestionnaire" -fn fixed >"$temp/wm.out" 2>"$temp/wm.err" &
pid_gestionnaire=$!
pids+=("$pid_gestionnaire")
gestionnaire_vivant() {
    kill -0 "$pid_gestionnaire" 2>/dev/null || echec "le gestionnaire de fenêtres $gestionnaire s'est arrêté"
}

# ---- The stand-in data server, on a TCP port above the system's ephemeral
# ones (a port typed below 49152 brings a warning box the keys would meet),
# another one tried when it is taken; the relay's address privileged there,
# as on any data server behind a relay

# demarrer_serveur NOM [OPTIONS...]: one started, its output in $temp/NOM.out,
# its id in pid_serveur (last of pids), its TCP port in port_donnees.
demarrer_serveur() {
    local nom="$1"
    shift
    serveur_ecoute() { grep -qE '^écoute udp [0-9]+ tcp [0-9]+$' "$temp/$nom.out"; }
    serveur_fini() { serveur_ecoute || ! kill -0 "$pid_serveur" 2>/dev/null; }
    for essai in $(seq 10); do
        "$serveur" --adresse 127.0.0.1 --port-tcp $((61000 + RANDOM % 4500)) --port-udp 0 --utilisateurs 20 \
            --adresse-privilegiee 127.0.0.1 "$@" >"$temp/$nom.out" 2>"$temp/$nom.err" &
        pid_serveur=$!
        pids+=("$pid_serveur")
        attendre 300 "l'écoute du serveur de données" serveur_fini
        serveur_ecoute && break
        wait "$pid_serveur" 2>/dev/null || true
        unset 'pids[-1]'
        [ "$essai" -lt 10 ] || echec "le serveur de données n'a trouvé aucun port libre"
    done
    port_donnees="$(grep -m1 -E '^écoute udp' "$temp/$nom.out")"
    port_donnees="${port_donnees##* }"
}
demarrer_serveur serveur

# ---- The relay in a program folder of its own (ports chosen by the system)

dossier="$temp/relais"
"$racine/scripts/installer_relais.sh" "$programme" "$dossier"
relais="$dossier/$(basename "$programme")"
parametres="$relais.xcfg"
# Qt's session bus client leaves one block at exit on machines without a bus:
# not the relay's, so not the instrumented builds' business here.
printf 'leak:libdbus-1.so\n' >"$temp/lsan.supp"
export LSAN_OPTIONS="suppressions=$temp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$temp"

# The one visible window whose title matches, by id.
fenetre() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
visible() { [ -n "$(fenetre "$1")" ]; }
absente() { [ -z "$(fenetre "$1")" ]; }
# A click at window-relative coordinates (XTEST keeps the move before the
# click; "--sync" would wait in vain when the pointer is there already).
cliquer() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# A click that far left of the window's right edge and above its bottom one.
cliquer_depuis_coin() {
    local largeur hauteur
    read -r largeur hauteur < <(xdotool getwindowgeometry "$1" | sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')
    cliquer "$1" $((largeur - $2)) $((hauteur - $3))
}
# The password dialog has its field focused; the window manager gives it the
# keys once the pointer is over it.
taper_mot_de_passe() {
    xdotool mousemove --window "$1" 100 100
    xdotool type --delay 40 "$mdp_spr"
}
# The settled screen (capture_ecran waits for painting to end), differing
# from the reference when one is given.
capture_stable() {
    local sortie="$1" reference="${2-}"
    capturer "$temp/a.png" || return 1
    [ -z "$reference" ] || ! cmp -s "$temp/a.png" "$reference" || return 1
    cp "$temp/a.png" "$sortie"
}
etape() {  # NOM [REFERENCE [ESSAIS]]: the step's capture, once the screen settled
    attendre "${3-150}" "l'étape $1" capture_stable "$artefacts/$1.png" "${2-}"
    echo "étape $1 ($SECONDS s)"
}
vivant() { kill -0 "$pid_relais" 2>/dev/null; }
# Stops the relay started last as a service manager would: it must end
# cleanly with status 0. $1 tells which start it is in the messages.
arreter_relais() {
    kill -TERM "$pid_relais"
    attendre 100 "la fin du relais sur SIGTERM$1" eval '! vivant'
    local code=0
    wait "$pid_relais" || code=$?
    unset 'pids[-1]'
    [ "$code" -eq 0 ] || echec "le relais$1 arrêté par SIGTERM a rendu $code"
}

# ---- 1. Without parameters: the connection window

# The window manager is still there once the data server started: windows can be driven.
gestionnaire_vivant

"$relais" >"$temp/relais1.out" 2>"$temp/relais1.err" &
pid_relais=$!
pids+=("$pid_relais")
attendre 300 "la fenêtre de connexion" visible '^Razide ZEB'
etape 01_fenetre_connexion
ecran="$(fenetre '^Razide ZEB')"
# The hint of the display "Dans l'établissement" (its picture, right of the tab).
xdotool mousemove --window "$ecran" 196 71
etape 01a_bulle_dans_etablissement "$artefacts/01_fenetre_connexion.png"

# A server typed on the direct list's creation row, pressed on its port cell
# (EcranClient: the row below the titles of the lower list): the port, the
# designation, then the address it goes back to, Enter after each.
saisir() {
    sleep 0.5
    [ -z "$1" ] || { xdotool key ctrl+a; xdotool type --delay 40 "$1"; }
    xdotool key Return
}
cliquer "$ecran" 208 357
saisir "$port_donnees"
saisir "Serveur d'essai"
saisir 127.0.0.1
saisir ""  # the port typed first
saisir ""  # the designation typed first
etape 01b_serveur_ajoute "$artefacts/01a_bulle_dans_etablissement.png"
# In "Client.cfg" beside the program (texts in UTF-16LE).
hexa() { od -An -tx1 -v | tr -d ' \n'; }
motif="$(printf '%s' "Serveur d'essai" | iconv -f UTF-8 -t UTF-16LE | hexa)"
[ -f "$dossier/Client.cfg" ] && hexa <"$dossier/Client.cfg" | grep -q "$motif" ||
    echec "le serveur ajouté n'est pas dans Client.cfg"

# The UDP port field (left of "Réinitialiser le port UDP", in the band above
# the servers found): a port typed, Enter, then Enter once more keeps it, on
# screen and in "Client.cfg"; a port below 49152 brings the "port réservé"
# box, which the second Enter closes, and a stray Enter after it keeps the
# port and the server added. The relay only sends to that port: it binds none.
entree_de_plus() { sleep 0.5; xdotool key Return; }
# The port in "Client.cfg": the short text after the marker, the version's
# 32 words and the window's byte (offset 67), its length in UTF-16 units first.
port_udp_cfg() {
    local n
    n="$(od -An -tu2 -j67 -N2 "$dossier/Client.cfg" 2>/dev/null | tr -d ' ')"
    [ -n "$n" ] || return 0
    dd if="$dossier/Client.cfg" bs=1 skip=69 count=$((2 * n)) status=none | iconv -f UTF-16LE -t UTF-8
}
port_udp_enregistre() { [ "$(port_udp_cfg)" = "$1" ]; }
# The relay's other shown window: the box.
boite_relais() { xdotool search --onlyvisible --pid "$pid_relais" 2>/dev/null | grep -vx "$ecran" | head -n1; }
boite_visible() { [ -n "$(boite_relais)" ]; }
cliquer "$ecran" 562 107
saisir 59999
attendre 50 "le port UDP 59999 dans Client.cfg" port_udp_enregistre 59999
entree_de_plus
etape 01b1_port_udp_deux_entrees "$artefacts/01b_serveur_ajoute.png"
port_udp_enregistre 59999 || echec "une seconde Entrée a changé le port UDP saisi (59999) : $(port_udp_cfg)"
cliquer "$ecran" 562 107
saisir 36154
attendre 100 "la boîte « port réservé »" boite_visible
xdotool mousemove --window "$(boite_relais)" 20 20
etape 01b2_port_udp_reserve
entree_de_plus
attendre 100 "la fermeture de la boîte « port réservé »" eval '! boite_visible'
xdotool mousemove --window "$ecran" 562 107
entree_de_plus
etape 01b3_port_udp_reserve_garde "$artefacts/01b2_port_udp_reserve.png"
port_udp_enregistre 36154 || echec "une Entrée de plus a changé le port UDP saisi (36154) : $(port_udp_cfg)"
hexa <"$dossier/Client.cfg" | grep -q "$motif" || echec "le serveur ajouté a quitté Client.cfg"
# "Se connecter" goes to it: the data server asks for the password.
cliquer "$ecran" 740 514
attendre 300 "le dialogue « Connexion » du serveur ajouté" visible '^Connexion$'
etape 01c_connexion_serveur_ajoute
arreter_relais ""

# ---- 2. Direct start: the login dialog, the password typed

"$relais" 127.0.0.1 "$port_donnees" >"$temp/relais.out" 2>"$temp/relais.err" &
pid_relais=$!
pids+=("$pid_relais")
attendre 300 "le dialogue « Connexion »" visible '^Connexion$'
etape 02_connexion
dialogue="$(fenetre '^Connexion$')"
taper_mot_de_passe "$dialogue"
etape 03_mot_de_passe_saisi "$artefacts/02_connexion.png"
# "Valider" (DlgVerificationMDP: the left button of the bottom strip).
cliquer "$dialogue" 83 145
attendre 300 "la fin du dialogue « Connexion »" absente '^Connexion$'
port_relais=""
relais_ecoute() {
    port_relais="$(ss -Hltnp 2>/dev/null | grep "pid=$pid_relais," | grep -oE ':[0-9]+ ' | head -n1 | tr -d ': ')"
    [ -n "$port_relais" ]
}
attendre 300 "l'écoute du relais" relais_ecoute
principal="$(fenetre '^Razide ZEB')"
[ -n "$principal" ] || echec "fenêtre principale absente"
etape 04_en_service

# ---- 3. A scripted client, shown among the connected users

"$client" --adresse 127.0.0.1 --port "$port_relais" --base-avant-login --login "$login_essai" \
    --mot-de-passe "$mdp_essai" --nom-machine POSTE-ESSAI --garder 100000 >"$temp/client.out" 2>"$temp/client.err" &
pid_client=$!
pids+=("$pid_client")
client_tenu() { grep -q '^tenue' "$temp/client.out"; }
attendre 300 "la connexion du client scripté" client_tenu
etape 05_utilisateur_connecte "$artefacts/04_en_service.png"

# ---- 3b. The selection follows the connection, not the row: a second user
# arrives and its row, the second, is selected; the first user leaves; the
# second, now on the first row, is still the one selected, alone.

"$client" --adresse 127.0.0.1 --port "$port_relais" --base-avant-login --login "$login_essai" \
    --mot-de-passe "$mdp_essai" --nom-machine POSTE-DEUX --garder 100000 >"$temp/client2.out" 2>"$temp/client2.err" &
pid_client2=$!
pids+=("$pid_client2")
second_tenu() { grep -q '^tenue' "$temp/client2.out"; }
attendre 300 "la connexion du second client" second_tenu
hauteur="$(xdotool getwindowgeometry "$principal" | sed -nE 's/.*Geometry: [0-9]+x([0-9]+).*/\1/p')"
menu=$((hauteur - 565))
# The users list's second row: below the band (46), the base's line (27),
# the margins and border, the panel's title and gap (28), two title rows.
sleep 0.5  # the list gathers its refreshes: one at most every 250 ms
cliquer "$principal" 60 $((menu + 175))
etape 05b_second_selectionne "$artefacts/05_utilisateur_connecte.png"
kill -TERM "$pid_client"
wait "$pid_client" 2>/dev/null || true
pid_client=$pid_client2
etape 05c_selection_suit_la_connexion "$artefacts/05b_second_selectionne.png"

# ---- 4. The panels: the band's three buttons, right to left before the lock
# (EcranPrincipalRazide: 80 x 26 each, 40 pixels from the right edge, below a
# menu bar of the window's height less the client's 565)

hauteur="$(xdotool getwindowgeometry "$principal" | sed -nE 's/.*Geometry: [0-9]+x([0-9]+).*/\1/p')"
menu=$((hauteur - 565))
bouton_y=$((menu + 46 - 13))
cliquer "$principal" 632 "$bouton_y"
etape 06_parametres_connexion "$artefacts/05_utilisateur_connecte.png"
cliquer "$principal" 712 "$bouton_y"
etape 07_securite_adresses "$artefacts/06_parametres_connexion.png"
# The second tab, "Voir les connexions".
cliquer "$principal" 270 $((menu + 264))
etape 08_securite_connexions "$artefacts/07_securite_adresses.png"

# ---- 5. The about window, from the "?" menu (right of "Fichier")

# Escape closes "Fichier" and leaves nothing highlighted.
cliquer "$principal" 25 $((menu / 2))
etape 08a_menu_fichier "$artefacts/08_securite_connexions.png"
xdotool key Escape
etape 08b_menu_ferme "$artefacts/08a_menu_fichier.png"
cliquer "$principal" 25 $((menu / 2))
xdotool key --delay 100 Right Down Return
attendre 150 "la fenêtre « A propos »" visible '^A propos$'
etape 09_a_propos
# "Fermer", bottom right.
cliquer_depuis_coin "$(fenetre '^A propos$')" 52 22
attendre 100 "la fermeture de « A propos »" absente '^A propos$'

# ---- 6. The lock, then the password asked to unlock

lock_x=778
lock_y=$((menu + 23))
cliquer "$principal" "$lock_x" "$lock_y"
etape 10_verrouille "$artefacts/09_a_propos.png"
cliquer "$principal" "$lock_x" "$lock_y"
attendre 150 "le dialogue « Identification »" visible '^Identification$'
dialogue="$(fenetre '^Identification$')"
taper_mot_de_passe "$dialogue"
etape 11_deverrouillage
cliquer "$dialogue" 83 145
attendre 150 "la fin du dialogue « Identification »" absente '^Identification$'
etape 12_deverrouille "$artefacts/11_deverrouillage.png"

# ---- 7. The closing question, once the client is gone; "Oui"; status 0

kill -TERM "$pid_client"
wait "$pid_client" 2>/dev/null || true
unset 'pids[-1]'

# ---- 7a. The listening ports (EcranPrincipalRazide, FicheParametresConnexion):
# in service those the system chose, stopped the settings ("0"); after
# "Réinitialiser les paramètres" "0" typed again in both fields, each input
# followed by a second Enter that must not reset them; then in service again,
# on ports chosen anew.
cliquer "$principal" 632 "$bouton_y"
etape 13_ports_en_service "$artefacts/12_deverrouille.png"
activation_y=$((menu + 542))
cliquer "$principal" 731 "$activation_y"  # "Arrêter le Razide": nobody is connected
etape 14_ports_arrete "$artefacts/13_ports_en_service.png"
cliquer "$principal" 680 $((menu + 128))
etape 15_ports_reinitialises "$artefacts/14_ports_arrete.png"
cliquer "$principal" 224 $((menu + 291))
saisir 0
entree_de_plus
# The UDP port too: the run binds no fixed port.
cliquer "$principal" 224 $((menu + 197))
saisir 0
entree_de_plus
etape 16_ports_zero "$artefacts/15_ports_reinitialises.png"
cliquer "$principal" 731 "$activation_y"  # "Mettre en service"
deux_fois_en_service() { [ "$(grep -c '^En service' "$temp/relais.out")" -ge 2 ]; }
attendre 300 "la remise en service" deux_fois_en_service
etape 17_ports_remis_en_service "$artefacts/16_ports_zero.png"
cliquer "$principal" 632 "$bouton_y"
etape 17a_ports_choisis_de_nouveau "$artefacts/17_ports_remis_en_service.png"

cliquer "$principal" 25 $((menu / 2))
# "Quitter", the menu's last command.
xdotool key --delay 100 Up Return
attendre 150 "la question de fermeture" visible '^Confirmation'
etape 18_question_fermeture
# "Oui", left of "Non" at the bottom right.
cliquer_depuis_coin "$(fenetre '^Confirmation')" 121 21
attendre 300 "la fin du relais" eval '! vivant'
code=0
wait "$pid_relais" || code=$?
unset 'pids[-1]'
[ "$code" -eq 0 ] || echec "le relais a rendu $code en quittant"
# The ports typed, saved when the panel went: a second Enter reset none.
grep -q '<PortUDP>0</PortUDP>' "$parametres" && grep -q '<PortTCP>0</PortTCP>' "$parametres" ||
    echec "les ports saisis (0) ne sont pas ceux enregistrés : $(grep -oE '<Port(UDP|TCP)>[^<]*' "$parametres" | tr '\n' ' ')"

# ---- 8. A short inactivity delay in the settings file, a normal start (the
# main window shown, then the relay in service) and no input: the lock closes
# by itself; a band button then asks for the password.

delai_verrou=5
sed -i "s#</ROOT>#<ControleurActiviteUtilisateur><Delai>$delai_verrou</Delai></ControleurActiviteUtilisateur></ROOT>#" \
    "$parametres"
grep -q "<Delai>$delai_verrou</Delai>" "$parametres" || echec "délai d'inactivité absent de $parametres"
"$relais" 127.0.0.1 "$port_donnees" >"$temp/relais3.out" 2>"$temp/relais3.err" &
pid_relais=$!
pids+=("$pid_relais")
attendre 300 "le dialogue « Connexion » (délai court)" visible '^Connexion$'
dialogue="$(fenetre '^Connexion$')"
taper_mot_de_passe "$dialogue"
cliquer "$dialogue" 83 145
# The pointer rests off the windows: no hover or hint changes the screen.
xdotool mousemove 0 0
attendre 300 "la fin du dialogue « Connexion » (délai court)" absente '^Connexion$'
en_service_delai_court() { grep -q '^En service' "$temp/relais3.out"; }
attendre 300 "la mise en service (délai court)" en_service_delai_court
principal="$(fenetre '^Razide ZEB')"
[ -n "$principal" ] || echec "fenêtre principale absente (délai court)"
etape 19_en_service_delai_court
# The lock's picture comes within the delay (a capture takes most of a second).
etape 20_verrouille_par_inactivite "$artefacts/19_en_service_delai_court.png" $((delai_verrou * 2 + 10))
cliquer "$principal" 552 "$bouton_y"
attendre 150 "le dialogue « Identification » après l'inactivité" visible '^Identification$'
etape 21_mot_de_passe_redemande
arreter_relais " (délai court)"
# ---- 9. The password slow to come: the data server (its own, cutting a
# link left without a login after 12 s, long enough for a slow machine to
# log in on a fresh link, with its trace) cuts the link while
# the dialog waits. The dialog stays; the password typed then puts the relay
# in service. Again, the data server gone once it cut: the box says it cannot
# be reached, and no dialog stays mapped, before and after "Fermer".

pid_principal_serveur=$pid_serveur
demarrer_serveur serveur_lent --delai-login 12 --trace
boite='^(Information|Erreur) - '
relais_vers_lent() {  # $1: rank of this start; up to the dialog, and its link cut
    local avant lien
    avant="$(wc -l <"$temp/serveur_lent.out")"
    "$relais" 127.0.0.1 "$port_donnees" >"$temp/relais_lent$1.out" 2>"$temp/relais_lent$1.err" &
    pid_relais=$!
    pids+=("$pid_relais")
    attendre 300 "le dialogue « Connexion » (serveur lent $1)" visible '^Connexion$'
    dialogue="$(fenetre '^Connexion$')"
    lien="$(tail -n +"$((avant + 1))" "$temp/serveur_lent.out" | grep -m1 -oE '^connexion #[0-9]+ \(demandeur 0\)$' | grep -oE '[0-9]+' | head -n1)"
    [ -n "$lien" ] || echec "lien du relais absent de la trace du serveur lent ($1)"
    attendre 300 "la coupure du lien sans login ($1)" grep -q "^départ #$lien\$" "$temp/serveur_lent.out"
}
relais_vers_lent 1
etape 22_dialogue_apres_coupure
taper_mot_de_passe "$dialogue"
cliquer "$dialogue" 83 145
attendre 300 "la fin du dialogue « Connexion » (serveur lent)" absente '^Connexion$'
en_service_lent() { grep -q '^En service' "$temp/relais_lent1.out"; }
attendre 300 "la mise en service après la coupure" en_service_lent
absente "$boite" || echec "un message est paru après la coupure du lien en attente"
etape 23_en_service_apres_coupure
arreter_relais " (serveur lent)"

relais_vers_lent 2
kill -TERM "$pid_serveur"
wait "$pid_serveur" 2>/dev/null || true
unset 'pids[-2]'
pids=("${pids[@]}")
taper_mot_de_passe "$dialogue"
cliquer "$dialogue" 83 145
attendre 300 "le message du serveur parti" visible "$boite"
absente '^Connexion$' || echec "un dialogue « Connexion » reste affiché sous le message"
etape 24_serveur_parti
cliquer_depuis_coin "$(fenetre "$boite")" 52 22
attendre 100 "la fermeture du message du serveur parti" absente "$boite"
absente '^Connexion$' || echec "un dialogue « Connexion » reste affiché après « Fermer »"
visible '^Razide ZEB' || echec "fenêtre de connexion absente après « Fermer »"
etape 25_fenetre_connexion_apres_echec
arreter_relais " (serveur parti)"
pid_serveur=$pid_principal_serveur
echo "essai_fenetres : réussi en $SECONDS s ; captures dans $artefacts"
