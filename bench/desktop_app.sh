#!/usr/bin/env bash
# The desktop app as a user starts it, on a virtual X display of its own (Xvfb, 24-bit, 1280 x 1024 as the
# tests use unless another size is given):
#   start:  from the program's start to its first frame shown, as the median and the slowest of 10 runs of
#           `--script` with one tick (the process's whole life: start, first frame, exit);
#   idle:   its share of one core on the main menu once started (the CPU time it used from 2 s to 12 s
#           after its start, read from /proc), without a script, as a user opens it;
#   memory: its peak resident memory (VmHWM) after those 12 s on the main menu.
# Usage: bash bench/desktop_app.sh [path to armcoach [screen WxH, default 1280x1024]]
# (needs Xvfb; the sound goes to SDL's dummy driver)
set -euo pipefail
app="$(realpath "${1:-build/release/platform/sdl/armcoach}")"
work="$(mktemp -d)"
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 "${2:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

printf 'tick\n' >"$work/first-frame.script"
times=()
for i in $(seq 10); do
  begin=$(date +%s%N)
  "$app" --script "$work/first-frame.script" --data-dir "$work/start-$i" >/dev/null
  times+=($(( ($(date +%s%N) - begin) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first frame (whole --script run with one tick): median ${sorted[5]} ms, slowest ${sorted[9]} ms"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
"$app" --data-dir "$work/idle" &
pid=$!
sleep 2
first=$(cpu "$pid")
sleep 10
last=$(cpu "$pid")
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"
wait "$pid" || true
awk -v used=$((last - first)) -v hz="$ticks" 'BEGIN {printf "idle on the main menu, from 2 s to 12 s: %.2f %% of one core\n", 100 * used / hz / 10}'
awk -v kb="$peak" 'BEGIN {printf "peak resident memory after 12 s on the main menu: %.1f MiB\n", kb / 1024}'
