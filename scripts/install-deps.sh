#!/usr/bin/env bash
# Installs every Debian package that building, testing, running and packaging armcoach needs, and the
# browser tests' node packages from their lock file. Safe to run again. As root it installs them, as a user
# it asks sudo; a user who cannot gets one line saying what to run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  libsimpleini-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-tidy clang libclang-rt-14-dev python3 python3-icalendar
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  xvfb xauth
  desktop-file-utils dpkg-dev file
  # The message catalogues: msgfmt compiles them, msgcmp checks them against the template.
  gettext
  # The browser build: the compiler, the art and font tools of its site, the browser its tests drive.
  emscripten googletest nodejs webp fonttools python3-brotli chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some builds of node bring npm along; Debian's own is a package of its own.
command -v npm >/dev/null || dpkg-query -W -f='${Status}' npm 2>/dev/null | grep -q "install ok installed" ||
  missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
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
fi

# The browser tests' packages, exactly as the lock file has them; no browser is downloaded (the tests
# drive Debian's chromium).
lock=tests/web/package-lock.json
stamp=tests/web/node_modules/.installed-lock
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$lock" "$stamp"
fi
