#!/usr/bin/env bash
# The desktop app's CPU share while it idles on the main menu: the app is started on an empty data
# folder, left alone for ten seconds and closed; /usr/bin/time reports its share of one core.
# Usage: bench/idle_cpu.sh [path to armcoach]   (uses xvfb-run when there is no display)
set -euo pipefail
app="${1:-build/release/platform/sdl/armcoach}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run=(/usr/bin/time -f "armcoach idle on the main menu for 10 s: %P of one core (user %U s, system %S s)"
     timeout --preserve-status -s INT 10 "$app" --data-dir "$data")
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a "${run[@]}"); fi
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${run[@]}"
