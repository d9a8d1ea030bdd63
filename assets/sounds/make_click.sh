#!/usr/bin/env bash
# Makes assets/sounds/click.wav: the soft tap played on every button press.
#
#   bash assets/sounds/make_click.sh
#
# The click is a 45 ms (1985 samples) mix of
#   - a short breath of band-passed noise (the "tick" of a fingertip), and
#   - a low woody tone at 1.1 kHz that dies away quickly,
# both faded in over a fraction of a millisecond and out with a log curve so
# neither end pops, high-passed to keep it free of DC, and normalised to a
# quiet peak (-14 dBFS).  Mono, 16-bit, 44100 Hz.  `sox -R` fixes the noise
# seed and -D turns dithering off, so every run writes the same file.
#
# Needs: sox (Debian package sox).
set -euo pipefail

DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$DIR/click.wav"
command -v sox >/dev/null || { echo "make_click.sh: sox missing (apt-get install sox)" >&2; exit 1; }

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
FMT=(-r 44100 -c 1 -b 16 -e signed-integer)

# fingertip tick: 12 ms of noise around 3 kHz, dying fast
sox -R -D -r 44100 -c 1 -n "${FMT[@]}" "$TMP/tick.wav" synth 1985s whitenoise \
    sinc 1800-4500 fade l 18s 530s 512s vol 0.55
# body: a soft 1.1 kHz knock, gone after ~40 ms
sox -R -D -r 44100 -c 1 -n "${FMT[@]}" "$TMP/tone.wav" synth 1985s sine 1100 \
    fade l 36s 1985s 1900s vol 0.8

sox -R -D -m "$TMP/tick.wav" "$TMP/tone.wav" "$TMP/mix.wav"
sox -R -D "$TMP/mix.wav" "${FMT[@]}" "$OUT" highpass 250 fade h 22s 1985s 176s norm -14

sox --i "$OUT"
