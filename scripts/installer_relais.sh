#!/usr/bin/env bash
# Installs the relay program in a folder of its own, as an administrator
# would: a copy of the program and its language module, and a settings file
# whose ports "0" are chosen by the system, with presence answers on, at
# that security level (1 to 4, default 3). The program then reads the ports
# it listens on from its "En service" line.
#
#   scripts/installer_relais.sh PROGRAMME DOSSIER [NIVEAU]
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 3 ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
programme="$1"
dossier="$2"
niveau="${3:-3}"
case "$niveau" in 1 | 2 | 3 | 4) ;; *) echo "installer_relais : niveau « $niveau » hors de 1 à 4" >&2; exit 2 ;; esac
source="$(dirname "$programme")"
mkdir -p "$dossier"
cp "$programme" "$source/fr.rcc" "$source/Config.lng" "$dossier/"
# The window mode's skin, where the build made one.
[ ! -f "$source/ZEBSkin2011.skn" ] || cp "$source/ZEBSkin2011.skn" "$dossier/"
cat >"$dossier/$(basename "$programme").xcfg" <<FIN
<?xml version="1.0" encoding="UTF-8"?>
<ROOT>
 <ParametresConnexionServeur>
  <ActivationUDP>true</ActivationUDP>
  <PortUDP>0</PortUDP>
  <PortTCP>0</PortTCP>
 </ParametresConnexionServeur>
 <PARAMETRESSECURITECLIENTSERVEUR>
  <TOUSPARAMETRES>version 1.0;NiveauSecurite:$niveau;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;</TOUSPARAMETRES>
 </PARAMETRESSECURITECLIENTSERVEUR>
</ROOT>
FIN
