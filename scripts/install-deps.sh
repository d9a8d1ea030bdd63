#!/usr/bin/env bash
# install-deps.sh [run|web|test|other-browsers]: installs the Debian packages one purpose needs, and for the
# tests the browser tests' node packages from tests/web's lock file. run: building and running the desktop app
# and the driver; web: the browser build and its server; test (the default): everything, the two above
# included; other-browsers: the browser build, Firefox ESR and WebKitGTK's driver, and the walk's node packages
# from tests/other-browsers' lock file (scripts/other-browsers.sh; no part of test).
# Safe to run again: what is there is left alone. As root it installs them, as a user it asks sudo; a user
# who cannot gets one line saying what to run as root. Each stage says in one line what it installs; apt's
# and npm's own output goes to build/install-deps.log.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose="${1:-test}"
# The release build of the desktop app and the driver, with its tests and benchmarks left out; gettext's
# msgfmt compiles the message catalogues every program reads.
run_packages=(build-essential cmake ninja-build libsimpleini-dev nlohmann-json3-dev gettext
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev)
# The core in WebAssembly, the site's art (its labels outlined) and fonts, the bundler of the page's script and
# the minifier of its modules, node for the server.
web_packages=(cmake ninja-build libsimpleini-dev nlohmann-json3-dev gettext
  emscripten nodejs fonttools python3-brotli esbuild terser)
# Besides both: the tests and benchmarks, the sanitizers' and the fuzzers' clang, clang-tidy, the desktop
# under Xvfb, the package and calendar file checks, the browser's art against rsvg's, the browser suite
# (GoogleTest's sources for the web build, Chromium).
test_only_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang-tidy clang libclang-rt-14-dev
  python3 python3-icalendar xvfb xauth desktop-file-utils dpkg-dev file librsvg2-bin googletest chromium)
# The walk in the other browsers Debian has: Firefox ESR, WebKitGTK's MiniBrowser and its WebDriver, under Xvfb.
other_browser_packages=(firefox-esr webkit2gtk-driver xvfb xauth)
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${web_packages[@]}" "${test_only_packages[@]}") ;;
  other-browsers) packages=("${web_packages[@]}" "${other_browser_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [run|web|test|other-browsers]" >&2
    exit 2
    ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
# Some builds of node bring npm along; Debian's own is a package of its own.
if [[ "$purpose" == test || "$purpose" == other-browsers ]] && ! command -v npm >/dev/null && ! installed npm; then
  missing+=(npm)
fi

log=build/install-deps.log
say() { echo "install-deps.sh: $*"; }
# "1 node package", "2 node packages".
count_of() { if [ "$1" -eq 1 ]; then echo "1 $2"; else echo "$1 ${2}s"; fi; }
# The log holds the last install's stages, from the first that ran.
started=no
stage() {
  if [ $started = no ]; then
    mkdir -p build
    : >"$log"
    started=yes
  fi
  say "$@"
}
fail() {
  say "$1 failed; the last lines of $log:" >&2
  tail -n 15 "$log" >&2
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  give_up() {
    echo "install-deps.sh: $purpose needs $(count_of ${#missing[@]} "Debian package"); as root, run:" \
      "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  }
  # sudo starts the command in an environment of its own, so the front end is given on its command line.
  if [ "$(id -u)" -eq 0 ]; then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
  elif command -v sudo >/dev/null && sudo -v; then
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
  else
    give_up
  fi
  apt_options=(-q -y --no-install-recommends -o Dpkg::Use-Pty=0)
  stage "updating the package lists (apt's output in $log)"
  "${as_root[@]}" apt-get update -q >>"$log" 2>&1 || fail "apt-get update"
  # What apt will do, counted before it does it: the packages named and all they depend on, and the bytes
  # of those not in its cache yet.
  count="$(apt-get install -s "${apt_options[@]}" "${missing[@]}" 2>>"$log" | grep -c '^Inst ')" ||
    fail "apt-get install"
  megabytes="$(apt-get install --print-uris -qq "${apt_options[@]}" "${missing[@]}" 2>>"$log" |
    awk '/^'"'"'/ { bytes += $3 } END { printf "%.0f", bytes / 1e6 }')"
  stage "installing $(count_of ${#missing[@]} "Debian package") for $purpose (${missing[*]}): $count with what they need," \
    "$megabytes MB to download"
  "${as_root[@]}" apt-get install "${apt_options[@]}" "${missing[@]}" >>"$log" 2>&1 || fail "apt-get install"
fi

# The node packages of a folder exactly as its lock file has them, unless they are installed from that lock
# already; no browser is downloaded (the tests and the walk drive Debian's browsers).
node_packages() {
  local folder=$1 what=$2
  local lock=$folder/package-lock.json stamp=$folder/node_modules/.installed-lock
  if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
    count="$(node -e 'console.log(Object.keys(require(process.argv[1]).packages).length - 1)' "$PWD/$lock")"
    stage "installing $what $(count_of "$count" "node package") from $lock (npm's output in $log)"
    (cd "$folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
      npm ci --no-audit --no-fund --loglevel=error) >>"$log" 2>&1 || fail "npm ci"
    cp "$lock" "$stamp"
  fi
}
# The browser tests' minifier is among them.
if [ "$purpose" = test ]; then node_packages tests/web "the browser tests'"; fi
if [ "$purpose" = other-browsers ]; then node_packages tests/other-browsers "the walk's"; fi
