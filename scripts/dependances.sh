#!/usr/bin/env bash
# Installs the Debian 12 packages the relay builds and runs with.
# Does nothing when they are all present already.
set -euo pipefail
paquets=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  zlib1g-dev libdeflate-dev libisal-dev libssl-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm-14
  # links the test command's builds (ld.bfd takes several times longer)
  lld
  # the only fonts the window tests know (tests/HarnaisIhm)
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  # a real X display, its input, a small window manager (keys reach the
  # focused window only through one) and the socket list the run reads the
  # relay's port from, for the end-to-end run of window mode
  xvfb xdotool evilwm iproute2
  chromium
  systemd
)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${manquants[@]}"
