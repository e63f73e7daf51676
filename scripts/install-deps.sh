#!/usr/bin/env bash
# Installs what the build and the tests need. Quiet and quick when all is there.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev
  mdbtools mdbtools-dev
  fonts-ipafont-gothic fonts-horai-umefont
  xvfb openbox xdotool x11-utils imagemagick
  desktop-file-utils libglib2.0-bin dbus-daemon at-spi2-core
  clang libclang-rt-14-dev valgrind hyperfine time
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js comes from the machine image on most hosts; its npm conflicts with
# Debian's, so ask for the Debian packages only when no npm is found.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
