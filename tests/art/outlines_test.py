#!/usr/bin/env python3
"""The browser's pictures draw their labels where the desktop's do.

The browser's SVGs (make_svgs.py --web) carry each label as the glyphs' outlines; the desktop's PNGs are
rsvg's rendering of the same label as text in the bundled Open Sans.  Each picture with words, in English
and in every complete catalogue's words, is drawn by rsvg both ways and the two must agree pixel for pixel
but for anti-aliasing (rsvg hints the text, not the outlines): a glyph out of place by a kerning pair, an
anchor or a baseline shows as pixels far apart.

Run with the system's Python (fontTools); needs rsvg-convert.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "assets", "art")
sys.path.insert(0, ART)
import make_svgs  # noqa: E402

# The most two renderings of one label differ in a channel where only the hinting differs (18 was seen).
HINTING = 40


def pixels(png):
    """The RGBA bytes of an 8-bit RGBA PNG as rsvg writes it."""
    data, at, idat = png, 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), "rsvg wrote a PNG other than 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
    raw, stride, out = zlib.decompress(idat), width * 4, bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        previous = line
    return (width, height), out


def rendered(svg, folder):
    path = os.path.join(folder, "picture.svg")
    with open(path, "w") as f:
        f.write(svg)
    return pixels(subprocess.run(["rsvg-convert", "--format=png", path], check=True, capture_output=True).stdout)


def pictures(po):
    """The pictures with words as text and with outlines, in the catalogue's words (English without one)."""
    make_svgs.WORDS, make_svgs.LANGUAGE = (make_svgs.read_po(po), os.path.basename(po)) if po else ({}, "en")
    make_svgs.OUTLINES = None
    as_text = make_svgs.images()
    make_svgs.OUTLINES = make_svgs.Outlines()
    outlined = make_svgs.images()
    make_svgs.OUTLINES, make_svgs.WORDS, make_svgs.LANGUAGE = None, {}, "en"
    return [(name, i, frame, outlined[name][i]) for name, frames in sorted(as_text.items())
            for i, frame in enumerate(frames) if "<text" in frame]


def main():
    languages = sorted(code[len("images."):] for code in os.listdir(os.path.join(ROOT, "assets"))
                       if code.startswith("images.") and not code.startswith("images.dark"))
    catalogues = [None] + [os.path.join(ROOT, "po", code + ".po") for code in languages]
    failures, checked = [], 0
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "fonts.conf"), "w") as f:
            f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                    "<dir>%s</dir><cachedir>%s</cachedir></fontconfig>"
                    % (os.path.join(ROOT, "assets", "fonts"), os.path.join(folder, "cache")))
        os.environ["FONTCONFIG_FILE"] = os.path.join(folder, "fonts.conf")
        for po in catalogues:
            for name, frame, as_text, outlined in pictures(po):
                assert "<text" not in outlined, "%s/%d keeps a text" % (name, frame)
                (size, text_pixels), (outline_size, outline_pixels) = rendered(as_text, folder), rendered(outlined, folder)
                assert size == outline_size
                apart = sum(1 for i in range(0, len(text_pixels), 4)
                            if max(abs(text_pixels[i + k] - outline_pixels[i + k]) for k in range(4)) > HINTING)
                checked += 1
                if apart:
                    failures.append("%s %s/%d: %d pixels apart" % (os.path.basename(po or "en"), name, frame, apart))
    print("%d pictures with words in %d languages checked" % (checked, len(catalogues)))
    if failures:
        sys.exit("the outlined labels differ from the text:\n" + "\n".join(failures))


if __name__ == "__main__":
    main()
