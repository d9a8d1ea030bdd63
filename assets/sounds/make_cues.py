#!/usr/bin/env python3
"""Makes assets/sounds/rest_tick.wav and rest_over.wav: the cues of a rest's last seconds and of its end.

    python3 assets/sounds/make_cues.py

Both sit where a phone's small speaker is loudest (1 to 4 kHz) and stay apart from the click, a soft
45 ms knock at 1.1 kHz at -14 dBFS:
  - rest_tick: an 80 ms pip at 1.76 kHz with its octave, struck in 2 ms and dying away fast, at -6 dBFS:
    one for each of the last three seconds;
  - rest_over: a 650 ms rising chime of two bell-like notes, 880 Hz and 1.32 kHz (a fifth apart), each with
    its second and third partials, the second note struck as the first fades, at -3 dBFS.
Mono, 16-bit, 44100 Hz, made by arithmetic alone (no noise, no dither), so every run writes the same files.

Needs: python3 (its standard library).
"""

import math
import struct
import wave
from pathlib import Path

RATE = 44100
HERE = Path(__file__).resolve().parent


def note(freq, start, length, partials, attack, decay):
    """(sample index, value) pairs of one struck note: `partials` are (multiple, level) of `freq`."""
    first = round(start * RATE)
    for i in range(round(length * RATE)):
        t = i / RATE
        rise = min(1.0, t / attack)
        # A fade over the last 5 ms, so that the note never ends on a step.
        tail = min(1.0, (length - t) / 0.005)
        envelope = rise * math.exp(-t / decay) * max(0.0, tail)
        value = sum(level * math.sin(2 * math.pi * freq * multiple * t) for multiple, level in partials)
        yield first + i, envelope * value


def render(name, length, notes, peak_dbfs):
    samples = [0.0] * round(length * RATE)
    for n in notes:
        for at, value in n:
            if at < len(samples):
                samples[at] += value
    top = max(abs(s) for s in samples)
    scale = 10 ** (peak_dbfs / 20) * 32767 / top
    frames = b"".join(struct.pack("<h", round(s * scale)) for s in samples)
    with wave.open(str(HERE / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print(f"{name}.wav: {len(samples)} samples, {length * 1000:.0f} ms, peak {peak_dbfs} dBFS")


render("rest_tick", 0.08, [note(1760, 0, 0.08, [(1, 1.0), (2, 0.25)], 0.002, 0.025)], -6)
bell = [(1, 1.0), (2, 0.35), (3, 0.12)]
render("rest_over", 0.65, [note(880, 0, 0.40, bell, 0.003, 0.14), note(1318.5, 0.18, 0.47, bell, 0.003, 0.18)], -3)
