#!/usr/bin/env bash
# Installs every Debian package that building, testing, running and packaging armcoach needs. Safe to run
# again. As root it installs them, as a user it asks sudo; a user who cannot gets one line saying what to
# run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsimpleini-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-tidy clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  xvfb xauth
  desktop-file-utils dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
give_up() {
  echo "install-deps.sh: armcoach needs ${missing[*]}; install them as root with: $command_line" >&2
  exit 1
}

export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -q || give_up
  sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || give_up
else
  give_up
fi
