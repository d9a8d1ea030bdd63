#!/usr/bin/env python3
"""Writes every SVG source of armcoach's artwork into this folder.

Each image is one SVG per frame: `<name>.svg` for a single-frame image,
`<name>-<frame>.svg` for an animated or two-state one.  The SVG's width and
height are the image's size in canvas units (1 unit = 1 pixel at 1x).

Run by render.sh; edit the drawings here, not in the SVGs.  With
`--po CODE.po --out DIR` it writes, into DIR, the pictures whose words that
catalogue translates, drawn with the same layout rules; with `--check
CODE.po...` it only lays them out (and paints them dark), so a word that
does not fit its button ends the run with the word and the button named,
and so does a colour without a dark counterpart; `--digest CODE.po...` prints,
for each catalogue and theme, a digest of the SVG texts of its pictures with
words (render.sh keeps what it drew from in pictures_with_words.sha256, and
a test checks the committed pictures are current).  `--theme dark` before
either form (or before `--out DIR` alone, for every picture) writes them in
the dark theme's palette (the table DARK below).  `--web DIR [--po
CODE.po]` (after `--theme dark` too) writes the same pictures as the
forms above (every picture; with a catalogue, those whose words it
translates) for the browser, as DIR/<name>/<frame>.svg, each on one line
and with its labels as the glyphs' outlines (needs fontTools), since an SVG
drawn as a picture in a web page has no fonts.  Output is
deterministic (fixed float formatting, no dates), so re-running leaves git
clean.  Label widths are measured from the bundled Open Sans files in
../fonts so that every label is checked to fit its button.
"""

import hashlib
import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = os.path.join(HERE, "..", "fonts")

# ---------------------------------------------------------------- palette
# White labels need 4.5:1 on the accent and danger faces: both are dark enough for it.
TEAL = "#00796B"        # accent: buttons, fills
TEAL_EDGE = "#00564C"   # darker bottom edge of accent buttons
TEAL_LIGHT = "#E0F2F1"  # picture tiles
TEAL_SOFT = "#B2DFDB"   # floor strip, secondary glyph parts
ORANGE = "#FB8C00"      # dumbbells, motion arrows, worked muscles
ORANGE_EDGE = "#C96A00"
RED = "#BF360C"         # destructive action
RED_EDGE = "#8C2709"
INK = "#263238"         # figures, dark labels, progress track
INK2 = "#4F6772"        # muscle panels at rest
GHOST = "#B8C7CE"       # faded "previous position" figure
OFF = "#F4F7F7"         # face of an unselected button
WHITE = "#FFFFFF"

# The dark theme's palette: each colour of the light pictures and its counterpart in the dark ones, which are
# drawn on the dark page (#12181B).  The faces turn light and their labels dark, the tiles dark and their
# figures light; the figures in the ratios are WCAG contrast, each against what it is drawn on.
DARK = {
    TEAL: "#4DB6AC",        # accent face: 7.3 on the page, the dark label 7.3 on it
    TEAL_EDGE: "#2E8B83",   # bottom edge: 4.4 on the page
    TEAL_LIGHT: "#1D3230",  # picture tiles
    TEAL_SOFT: "#2C4A47",   # floor strip; the friend behind on the community button: 4.0 on the face
    ORANGE: "#FFA726",      # 7.0 on a tile
    ORANGE_EDGE: "#C77800",
    RED: "#FF8A65",         # danger face: 7.7 on the page, its label 7.7 on it
    RED_EDGE: "#C2593A",
    INK: "#E6EDF0",         # figures on a tile 10.7; the unselected button's label 13.2 on its face
    INK2: "#8FA4AD",        # muscle panels at rest: 5.2 on a tile
    GHOST: "#5E737B",
    OFF: "#1B2528",         # unselected face, inside its accent outline (6.4 on it)
    WHITE: "#0B1A1D",       # labels and glyphs on a face; the name tag's face
    "#56707B": "#12181B",   # the progress track's notches
    "#C9D4D8": "#C9D4D8",   # the emblem's creases
    "#90A4AE": "#90A4AE",   # the emblem's bar
}
# Where a picture gives a colour another part than it has elsewhere.  The progress bar's track is the light
# theme's ink but must stand out from the dark page (3.8) and its fill from it (3.2); the emblem is the app's
# own and keeps its colours (its badge is 3.4 on the dark page).
DARK_IN = {
    "progress_bar_1": {INK: "#62777F", TEAL: "#B2DFDB"},
    "progress_bar_2": {INK: "#62777F", TEAL: "#B2DFDB"},
    "progress_bar_3": {INK: "#62777F", TEAL: "#B2DFDB"},
    "icon": {c: c for c in DARK},
}

FAMILY = "Open Sans"


# ------------------------------------------------------- font measurement
class Font:
    """Just enough of a TrueType reader to get advance widths."""

    def __init__(self, path):
        data = open(path, "rb").read()
        ntables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(ntables):
            tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        head = tables["head"]
        self.upem = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"]
        nhm = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"]
        self.adv = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                    for i in range(nhm)]
        cmap = tables["cmap"]
        nsub = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        self.map = {}
        for i in range(nsub):
            pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + off
            if pid == 3 and eid == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                self._format4(data, sub)
                break

    def _format4(self, data, sub):
        segx2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
        n = segx2 // 2
        ends = struct.unpack(">%dH" % n, data[sub + 14:sub + 14 + segx2])
        p = sub + 16 + segx2
        starts = struct.unpack(">%dH" % n, data[p:p + segx2])
        deltas = struct.unpack(">%dh" % n, data[p + segx2:p + 2 * segx2])
        rpos = p + 2 * segx2
        ranges = struct.unpack(">%dH" % n, data[rpos:rpos + segx2])
        for i in range(n):
            for c in range(starts[i], min(ends[i], 0x3000) + 1):
                if ranges[i] == 0:
                    g = (c + deltas[i]) & 0xFFFF
                else:
                    a = rpos + 2 * i + ranges[i] + 2 * (c - starts[i])
                    g = struct.unpack(">H", data[a:a + 2])[0]
                    if g:
                        g = (g + deltas[i]) & 0xFFFF
                self.map[c] = g

    def width(self, text, size):
        total = 0
        for ch in text:
            g = self.map.get(ord(ch), 0)
            total += self.adv[min(g, len(self.adv) - 1)]
        return total * size / self.upem


BOLD = Font(os.path.join(FONTS, "OpenSans-Bold.ttf"))
CAP = 0.714  # Open Sans cap height / em


# ------------------------------------------------------------ svg helpers
def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(w, h, body, view=None):
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
            'viewBox="%s">\n%s\n</svg>\n' % (f(w), f(h), " ".join(f(v) for v in vb),
                                              "\n".join(body)))


def rect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(r), fill, extra)


def circle(c, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(c[0]), f(c[1]), f(r), fill, extra)


def ellipse(c, rx, ry, fill, rot=0):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(c[0]), f(c[1])) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
        f(c[0]), f(c[1]), f(rx), f(ry), fill, t)


def seg(p, q, w, col):
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round"/>' % (f(p[0]), f(p[1]), f(q[0]), f(q[1]), col, f(w)))


def pline(pts, w, col, closed=False, fill="none"):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts) + (" Z" if closed else "")
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, fill, col, f(w)))


def path(d, fill="none", stroke=None, w=0, extra=""):
    s = ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (
        stroke, f(w)) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra)


def text(x, y, t, size, col, weight="bold", anchor="middle"):
    if OUTLINES:
        return OUTLINES.text(x, y, t, size, col, weight, anchor)
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
            'fill="%s" text-anchor="%s">%s</text>' % (f(x), f(y), FAMILY, weight, f(size),
                                                      col, anchor, esc(t)))


class Outlines:
    """Labels as the glyphs' outlines from the bundled fonts, for a renderer that has no fonts of
    its own (an SVG drawn as an image in a web page takes none from the page).

    Placed as a text renderer places them: each glyph at the pen, the pen moved by the glyph's
    advance and the pair's kerning, the line's advance width set against the anchor, the
    baseline at y.  The outlines stay in font units (integers) under one transform.
    """

    FILES = {"bold": "OpenSans-Bold.ttf"}

    def __init__(self):
        import logging
        from fontTools.ttLib import TTFont  # only this mode needs fontTools
        # Open Sans's kern subtable is longer than its header says; fontTools reads it whole and says so.
        logging.getLogger("fontTools").setLevel(logging.ERROR)
        self.fonts = {}
        for weight, name in self.FILES.items():
            font = TTFont(os.path.join(FONTS, name))
            kern = {}
            if "kern" in font:
                for table in font["kern"].kernTables:
                    kern.update(table.kernTable)
            self.fonts[weight] = (font, font.getGlyphSet(), font.getBestCmap(), kern)

    def text(self, x, y, t, size, col, weight, anchor):
        from fontTools.pens.svgPathPen import SVGPathPen
        from fontTools.pens.transformPen import TransformPen
        font, glyphs, cmap, kern = self.fonts[weight]
        missing = [ch for ch in t if ord(ch) not in cmap]
        if missing:
            sys.exit("label %r (%s) has characters the font lacks: %r" % (t, LANGUAGE, "".join(missing)))
        names = [cmap[ord(ch)] for ch in t]
        pen = SVGPathPen(glyphs, ntos=lambda v: "%d" % v if v == int(v) else "%g" % v)
        advance = 0
        for i, name in enumerate(names):
            if i:
                advance += kern.get((names[i - 1], name), 0)
            glyphs[name].draw(TransformPen(pen, (1, 0, 0, 1, advance, 0)))
            advance += glyphs[name].width
        scale = size / font["head"].unitsPerEm
        start = x - {"start": 0, "middle": 0.5, "end": 1}[anchor] * advance * scale
        return '<path transform="matrix(%s 0 0 %s %s %s)" fill="%s" d="%s"/>' % (
            "%.7g" % scale, "%.7g" % -scale, "%.3f" % start, f(y), col, pen.getCommands())


OUTLINES = None


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def polar(p, length, deg):
    a = math.radians(deg)
    return (p[0] + length * math.cos(a), p[1] + length * math.sin(a))


def ik(a, b, l1, l2, sign):
    """Middle joint of a two-bone limb from a to b; sign picks the bend side."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = min(math.hypot(dx, dy), l1 + l2 - 0.01)
    base = math.degrees(math.atan2(dy, dx))
    cosa = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    alpha = math.degrees(math.acos(max(-1.0, min(1.0, cosa))))
    return polar(a, l1, base + sign * alpha)


def arrow_head(tip, deg, size, col):
    """Filled triangle pointing along deg with its tip at tip."""
    back = polar(tip, -size, deg)
    left = polar(back, size * 0.5, deg + 90)
    right = polar(back, size * 0.5, deg - 90)
    return pline([tip, left, right], size * 0.18, col, closed=True, fill=col)


def arc_arrow(c, r, a0, a1, w, col):
    """Arc around c from angle a0 to a1 (degrees, SVG orientation), head at a1."""
    n = 24
    head = w * 3.0
    # stop the line a little before the tip so the head covers its end
    span = a1 - a0
    trim = math.degrees(head * 0.6 / r) * (1 if span > 0 else -1)
    pts = [polar(c, r, a0 + (span - trim) * i / n) for i in range(n + 1)]
    tip = polar(c, r, a1)
    tail = polar(c, r, a1 - 1.6 * trim)       # aim the head along the chord it covers
    deg = math.degrees(math.atan2(tip[1] - tail[1], tip[0] - tail[0]))
    return [pline(pts, w, col), arrow_head(tip, deg, head, col)]


def straight_arrow(p, q, w, col):
    deg = math.degrees(math.atan2(q[1] - p[1], q[0] - p[0]))
    head = w * 3.0
    end = polar(q, -head * 0.6, deg)
    return [seg(p, end, w, col), arrow_head(q, deg, head, col)]


# ---------------------------------------------------------------- buttons
STYLES = {
    # face, edge, label colour
    "primary": (TEAL, TEAL_EDGE, WHITE),
    "danger": (RED, RED_EDGE, WHITE),
}


def check_glyph(x, cy, s, col, w):
    """Check mark whose left end is at x, s units wide, centred on cy."""
    return pline([(x, cy), (x + s * 0.36, cy + s * 0.34), (x + s, cy - s * 0.4)], w, col)


# ------------------------------------------------------ words of a language
# The translations of the pictures' words, by their English text as the app's catalogue keys it (a straight
# apostrophe); empty for English.
WORDS = {}
LANGUAGE = "en"


def unquote(line):
    body = line[line.index('"') + 1:line.rindex('"')]
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            i += 1
            out.append({"n": "\n", "t": "\t"}.get(body[i], body[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The catalogue's single texts: English -> translation (plural entries are no picture's words)."""
    entries, key, field = {}, None, None
    parts = {}
    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        line = line.strip()
        if line.startswith("msgid ") or not line:
            if parts.get("msgid") and "msgid_plural" not in parts and parts.get("msgstr"):
                entries[parts["msgid"]] = parts["msgstr"]
            parts = {} if line.startswith("msgid ") or not line else parts
        if line.startswith('"') and field:
            parts[field] += unquote(line)
        elif line and not line.startswith("#"):
            field = line.split(" ", 1)[0]
            parts[field] = unquote(line)
    return entries


def words(english):
    return WORDS.get(english.replace("\u2019", "'"), english)


def fit(label, size, room, name):
    wd = BOLD.width(label, size)
    if wd > room:
        sys.exit("label %r of %s (%s) is %.1f wide, only %.1f fits" % (label, name, LANGUAGE, wd, room))
    return wd


def button(name, w, h, label, size, style="primary", icon=None, edge=5, radius=16,
           selected=None, check=True, pad=12):
    """A rounded key with a darker bottom edge.

    selected=None: plain button in `style`.
    selected=True: accent face, white label and a check mark (current choice).
    selected=False: pale face with an accent outline and a dark label.
    """
    label = words(label) if label else label
    body = []
    r = min(radius, (h - 2) / 2)
    face_h = h - 2 - edge
    cy = 1 + face_h / 2
    if selected is False:
        body.append(rect(1, 1, w - 2, h - 2, r, TEAL))               # outline + edge
        body.append(rect(4, 4, w - 8, face_h - 6, max(r - 3, 2), OFF))
        fg = INK
    else:
        face, dark, fg = STYLES[style]
        body.append(rect(1, 1, w - 2, h - 2, r, dark))
        body.append(rect(1, 1, w - 2, face_h, r, face))
    icon_w, icon_gap = 0, 0
    if selected and check:
        icon_w, icon_gap = size * 0.78, size * 0.3
    elif icon:
        icon_w, icon_gap = size * 1.0, size * 0.35
    tw = fit(label, size, w - 2 * pad - icon_w - icon_gap, name) if label else 0
    total = icon_w + icon_gap + tw
    x0 = w / 2 - total / 2
    if selected and check:
        body.append(check_glyph(x0, cy + 1, icon_w, WHITE, size * 0.16))
    elif icon:
        body.extend(icon(x0 + icon_w / 2, cy, icon_w, fg))
    if label:
        body.append(text(x0 + icon_w + icon_gap + tw / 2, cy + CAP * size / 2, label, size, fg))
    return svg(w, h, body)


def share_glyph(cx, cy, s, col):
    """Open tray with an arrow leaving it upwards."""
    k = s / 30.0
    w = 3.4 * k
    tray = pline([(cx - 11 * k, cy - 1 * k), (cx - 11 * k, cy + 12 * k),
                  (cx + 11 * k, cy + 12 * k), (cx + 11 * k, cy - 1 * k)], w, col)
    shaft = seg((cx, cy + 5 * k), (cx, cy - 11 * k), w, col)
    head = pline([(cx - 7 * k, cy - 6 * k), (cx, cy - 13 * k), (cx + 7 * k, cy - 6 * k)], w, col)
    return [tray, shaft, head]


def people_glyph(cx, cy, s, front, back):
    """Two friends side by side: the community button's glyph."""
    k = s / 40.0
    out = []
    # the friend behind, a little to the right and smaller
    bx, by = cx + 9 * k, cy - 2 * k
    out.append(circle((bx, by - 9 * k), 6.2 * k, back))
    out.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (f(bx - 11 * k), f(by + 14 * k), f(11 * k),
                                                       f(11 * k), f(22 * k)), back))
    # the friend in front, with a ring in the button colour to separate them
    fx, fy = cx - 6 * k, cy + 1 * k
    ring = TEAL
    out.append(circle((fx, fy - 10 * k), 9.6 * k, ring))
    out.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (f(fx - 16 * k), f(fy + 15.5 * k), f(16 * k),
                                                       f(15 * k), f(32 * k)), ring))
    out.append(circle((fx, fy - 10 * k), 7.4 * k, front))
    out.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (f(fx - 13.5 * k), f(fy + 14 * k),
                                                       f(13.5 * k), f(12.5 * k), f(27 * k)), front))
    return out


def community_button(w, h):
    edge = 5
    face_h = h - 2 - edge
    body = [rect(1, 1, w - 2, h - 2, 16, TEAL_EDGE), rect(1, 1, w - 2, face_h, 16, TEAL)]
    body.extend(people_glyph(w / 2, 1 + face_h / 2 + 1, 40, WHITE, TEAL_SOFT))
    # a small speech bubble: "talk with others"
    bx, by = w / 2 + 26, 12
    body.append(rect(bx - 9, by - 6.5, 18, 12, 5, WHITE))
    body.append(pline([(bx - 4, by + 4), (bx - 6, by + 9), (bx + 1, by + 5)], 1, WHITE,
                      closed=True, fill=WHITE))
    for i in (-4.5, 0, 4.5):
        body.append(circle((bx + i, by - 0.5), 1.4, TEAL))
    return svg(w, h, body)


# ------------------------------------------------------------ progress bar
def progress_bar(frac, w=420, h=56):
    body = [rect(0, 0, w, h, h / 2, INK)]
    pad = 5
    inner = w - 2 * pad
    if frac > 0:
        fw = max(inner * frac, h - 2 * pad)
        body.append(rect(pad, pad, fw, h - 2 * pad, (h - 2 * pad) / 2, TEAL))
    # three segments, one per workout of the level: small notches on the
    # part of the track not yet filled
    for i in (1, 2):
        x = pad + inner * i / 3
        if x > pad + inner * frac + 6:
            body.append(seg((x, h / 2 - 8), (x, h / 2 + 8), 3, "#56707B"))
    return svg(w, h, body)


# ---------------------------------------------------------------- figures
ARM_W, LEG_W, TORSO_W, HEAD_R = 6.5, 7.5, 11.0, 6.6
UPPER, FORE = 13.0, 13.0
THIGH, SHIN = 22.0, 23.0


def dumbbell(c, col=ORANGE, bar=INK, deg=0):
    """Small dumbbell seen from the side, bar along deg, centred on c."""
    out = []
    a = polar(c, -6.4, deg)
    b = polar(c, 6.4, deg)
    out.append(seg(a, b, 2.4, bar))
    for end, sgn in ((a, 1), (b, -1)):
        inner = polar(end, 1.6 * sgn, deg)
        out.append(seg(polar(inner, -3.6, deg + 90), polar(inner, 3.6, deg + 90), 3.6, col))
    return out


def side_figure(j, col=INK, weight_col=ORANGE, bar_col=INK, halo=TEAL_LIGHT):
    """Pictogram person seen from the side.  j holds joint positions.

    The near arm gets a thin halo in the tile colour so it stays readable
    where it crosses the torso or rests on the thigh.
    """
    out = []
    knee = j.get("knee") or ik(j["hip"], j["ankle"], THIGH, SHIN, j.get("knee_bend", -1))
    out.append(pline([j["hip"], knee, j["ankle"]], LEG_W, col))
    out.append(seg(j["ankle"], add(j["ankle"], (5.5, 0.6)), 4.6, col))   # foot
    out.append(seg(j["hip"], j["shoulder"], TORSO_W, col))
    sx, sy = j["shoulder"]
    hx, hy = j["hip"]
    d = math.hypot(sx - hx, sy - hy)
    head = (sx + (sx - hx) / d * 9.5 + j.get("head_dx", 1.2), sy + (sy - hy) / d * 9.5)
    out.append(circle(head, HEAD_R, col))
    elbow = j.get("elbow") or ik(j["shoulder"], j["hand"], UPPER, FORE, j.get("elbow_bend", 1))
    arm = [j["shoulder"], elbow, j["hand"]]
    grip = j.get("fist", j["hand"])
    if halo:
        out.append(pline(arm[1:], ARM_W + 3, halo))
        out.append(pline(arm[:2], ARM_W + 3, halo) if j.get("halo_upper") else "")
        if "fist" in j:
            out.append(seg(j["hand"], grip, 5.2 + 3, halo))
    out.append(pline(arm, ARM_W, col))
    if "fist" in j:                     # wrist curls: hand drawn beyond the wrist
        out.append(seg(j["hand"], grip, 5.2, col))
    if j.get("weight", True):
        out.extend(dumbbell(grip, weight_col, bar_col))
    out.append(circle(grip, 3.4, col))
    return [o for o in out if o]


def bench(x0, x1, top, col=TEAL, legs=TEAL_EDGE):
    return [rect(x0 + 4, top + 4, 4.5, 86 - top - 4, 1, legs),
            rect(x1 - 8.5, top + 4, 4.5, 86 - top - 4, 1, legs),
            rect(x0, top, x1 - x0, 6, 2.2, col)]


def tile(content, px, radius=12):
    """Square picture tile of px canvas units drawn in 100x100 units."""
    body = ['<defs><clipPath id="t"><rect x="0.6" y="0.6" width="98.8" height="98.8" rx="%s"/>'
            '</clipPath></defs>' % f(radius),
            '<g clip-path="url(#t)">',
            rect(0, 0, 100, 100, 0, TEAL_LIGHT),
            rect(0, 86, 100, 14, 0, TEAL_SOFT)]
    body.extend(content)
    body.append('</g>')
    return svg(px, px, body, view=(0, 0, 100, 100))


def ghost(parts):
    return ['<g opacity="0.55">'] + parts + ['</g>']


# exercise 1: triceps bench dips (arms straight = up, elbows bent = down)
DIP_UP = dict(hip=(41, 55.5), shoulder=(36.5, 31), hand=(33, 55.5), ankle=(72, 83),
              elbow_bend=1, weight=False)
DIP_DOWN = dict(hip=(42.5, 70), shoulder=(38.5, 47), hand=(33, 55.5), ankle=(72, 83),
                elbow_bend=1, weight=False)


def dips(pose, with_ghost=False, with_arrow=True):
    out = bench(4, 38, 55)
    if with_ghost:
        out += ghost(side_figure(DIP_UP, GHOST))
    out += side_figure(pose)
    if with_arrow:
        out += straight_arrow((66, 53), (66, 31), 3.4, ORANGE)
    return out


# exercise 2: standing biceps curl
CURL_ELBOW = (50, 42.5)
CURL_BASE = dict(hip=(48.5, 53), shoulder=(49.5, 29.5), knee=(49.5, 68.5), ankle=(50, 83.5),
                 elbow=CURL_ELBOW, halo_upper=True)
CURL_DOWN = dict(CURL_BASE, hand=(51.5, 55.5))
CURL_UP = dict(CURL_BASE, hand=polar(CURL_ELBOW, FORE, -42))


def curl(pose, with_ghost=False, with_arrow=True):
    out = []
    if with_ghost:
        out += ghost(side_figure(CURL_DOWN, GHOST, GHOST, GHOST))
    out += side_figure(pose)
    if with_arrow:
        out += arc_arrow(CURL_ELBOW, 24, 55, -28, 3.2, ORANGE)
    return out


# exercise 3: seated wrist curl, forearm on the thigh, palm up
WRIST = (66, 49.5)
WC_BASE = dict(hip=(33, 56.5), shoulder=(44, 37), ankle=(60, 83), knee=(57, 56.5),
               elbow=(51.5, 49.5), hand=WRIST)
WC_DOWN = dict(WC_BASE, fist=polar(WRIST, 9.5, 72))
WC_UP = dict(WC_BASE, fist=polar(WRIST, 9.5, -68))


def wrist_curl(pose, with_ghost=False, with_arrow=True):
    out = bench(10, 52, 60)
    if with_ghost:
        out += ghost(side_figure(WC_DOWN, GHOST, GHOST, GHOST))
    out += side_figure(pose)
    if with_arrow:
        out += arc_arrow(WRIST, 19, 50, -38, 3.0, ORANGE)
    return out


# front view, both arms flexed: used to show the worked muscles
def flex_figure(active, label):
    label = words(label)
    out = []
    hi = {m: (ORANGE if m in active else INK2) for m in ("biceps", "triceps", "forearms")}
    # legs and torso
    out.append(seg((44, 72), (42.5, 104), 10, INK))
    out.append(seg((56, 72), (57.5, 104), 10, INK))
    out.append(path("M35,33 Q50,29.5 65,33 L61.5,72 Q50,75 38.5,72 Z", INK, INK, 4))
    out.append(rect(46.5, 24, 7, 9, 2, INK))          # neck
    out.append(circle((50, 20), 8.2, INK))
    for sgn in (-1, 1):
        def X(x):
            return 50 + sgn * (x - 50)
        # silhouette: upper arm, bulges, forearm, fist
        out.append(seg((X(38), 37), (X(21), 37), 10.5, INK))
        out.append(ellipse((X(28.5), 33), 8.4, 5.6, INK))
        out.append(ellipse((X(28), 41), 7.6, 4.2, INK))
        out.append(seg((X(19.5), 39), (X(18), 19.5), 9, INK))
        out.append(circle((X(18), 15.5), 5.6, INK))
        # muscle panels
        out.append(ellipse((X(28.5), 33.6), 6.3, 3.7, hi["biceps"]))
        out.append(ellipse((X(28), 41.2), 5.6, 2.5, hi["triceps"]))
        out.append(ellipse((X(18.8), 29), 2.7, 7.0, hi["forearms"], rot=-sgn * 4))
        out.append(ellipse((X(43.5), 41), 5.8, 4.2, INK2))          # chest
    # abdomen
    for y in (51, 58, 65):
        out.append(rect(44.5, y, 4.6, 5, 1.6, INK2))
        out.append(rect(50.9, y, 4.6, 5, 1.6, INK2))
    # name tag
    size = 8.2
    tw = fit(label, size, 86, "the muscle's name tag")
    out.append(rect(50 - tw / 2 - 5, 81, tw + 10, 12.5, 6.25, WHITE))
    out.append(rect(50 - tw / 2 - 5, 81, tw + 10, 12.5, 6.25, "none",
                    ' stroke="%s" stroke-width="1.4"' % ORANGE))
    out.append(text(50, 87.25 + CAP * size / 2, label, size, INK))
    return out


# ------------------------------------------------------------------ emblem
def emblem(k, frames=8, w=300, h=240):
    """A flexing arm curling a dumbbell; frame k of a seamless loop."""
    curl_amt = 0.5 - 0.5 * math.cos(2 * math.pi * k / frames)      # 0 low .. 1 high
    theta = -18 - 74 * curl_amt                                      # forearm angle
    c = (150, 120)
    R = 112
    shoulder, elbow = (22, 150), (158, 150)
    fist = polar(elbow, 74, theta)
    # The arm is cut off inside the badge's rim, so the badge keeps a whole edge against a white screen.
    body = ['<defs><clipPath id="badge"><circle cx="150" cy="120" r="%s"/></clipPath></defs>' % (R - 12),
            circle(c, R, TEAL),
            circle(c, R - 9, "none", ' stroke="%s" stroke-width="3" opacity="0.35"' % WHITE)]
    arm = []
    bulge_h = 9 + 17 * curl_amt
    bulge_c = (100 + 6 * curl_amt, 132 - bulge_h * 0.25)
    # outline pass then fill pass for one clean silhouette
    for colr, grow in ((INK, 7), (WHITE, 0)):
        arm.append(seg(shoulder, elbow, 46 + grow, colr))
        arm.append(ellipse(bulge_c, 40 + grow / 2, bulge_h + 8 + grow / 2, colr))
        arm.append(seg(elbow, polar(elbow, 50, theta), 40 + grow, colr))
        arm.append(seg(polar(elbow, 50, theta), fist, 32 + grow, colr))
    body.append('<g clip-path="url(#badge)">')
    body.extend(arm)
    # a crease at the elbow shows the bend
    body.append(path("M%s,%s q6,-4 10,-12" % (f(elbow[0] - 18), f(elbow[1] + 2)),
                     stroke="#C9D4D8", w=3))
    body.append('</g>')
    # the dumbbell sits across the fist, perpendicular to the forearm
    bar_deg = theta + 90
    a, b = polar(fist, -60, bar_deg), polar(fist, 60, bar_deg)
    body.append(seg(a, b, 11 + 5, INK))
    body.append(seg(a, b, 11, "#90A4AE"))
    for sgn in (-1, 1):
        for dist, half, wd in ((38, 25, 14), (51, 17, 10)):
            p = polar(fist, dist * sgn, bar_deg)
            body.append(seg(polar(p, -half, theta), polar(p, half, theta), wd + 5, INK))
            body.append(seg(polar(p, -half, theta), polar(p, half, theta), wd, ORANGE))
    # the fist grips the bar: drawn over it
    body.append(circle(fist, 21 + 3.5, INK))
    body.append(circle(fist, 21, WHITE))
    kn = polar(fist, 9, theta + 180)
    body.append(path("M%s,%s l%s,%s" % (f(kn[0]), f(kn[1]),
                                         f(-12 * math.cos(math.radians(bar_deg))),
                                         f(-12 * math.sin(math.radians(bar_deg)))),
                     stroke="#C9D4D8", w=3))
    # effort sparks when the arm is up high
    if curl_amt > 0.6:
        op = (curl_amt - 0.6) / 0.4
        for ang in (-162, -136, -110):
            p0 = polar((bulge_c[0], bulge_c[1] - 4), bulge_h + 30, ang)
            p1 = polar(p0, 14, ang)
            body.append('<g clip-path="url(#badge)" opacity="%s">%s</g>' % (f(op), seg(p0, p1, 6, WHITE)))
    return svg(w, h, body)


# ------------------------------------------------------------------ output
def images():
    out = {}
    big = dict(w=420, h=60, size=30)
    for name, label in (("training", "Training"), ("fullversion", "Full Version"),
                        ("record", "Record"), ("start_today", "Start Today\u2019s Workout"),
                        ("main_menu", "Main Menu"), ("tutorial", "Exercise Guide"),
                        ("done", "Done"), ("continue", "Continue"), ("too_hard", "Too Hard"),
                        ("just_right", "Just Right"), ("too_easy", "Too Easy")):
        out[name] = [button(name, big["w"], big["h"], label, big["size"])]
    out["fb"] = [button("fb", 420, 60, "Share", 30, icon=share_glyph)]
    out["reset_everthing"] = [button("reset_everthing", 420, 60, "Reset Everything", 30,
                                     style="danger")]
    out["moreapps"] = [button("moreapps", 164, 60, "More Apps", 24)]
    out["setting"] = [button("setting", 150, 60, "Settings", 24)]
    out["fb_icon"] = [community_button(100, 60)]
    for name, label in (("easy", "Easy"), ("normal", "Normal"), ("hard", "Hard")):
        out[name] = [button(name, 150, 52, label, 24, edge=4, radius=14, selected=s)
                     for s in (True, False)]
    for n in range(1, 9):
        out[str(n)] = [button(str(n), 54, 54, str(n), 28, edge=4, radius=14, selected=s,
                              check=False, pad=6)
                       for s in (True, False)]
    for i, frac in ((1, 0.0), (2, 1 / 3), (3, 2 / 3)):
        out["progress_bar_%d" % i] = [progress_bar(frac)]
    out["icon"] = [emblem(k) for k in range(8)]
    thumbs = {"1": dips(DIP_DOWN), "2": curl(CURL_UP), "3": wrist_curl(WC_UP)}
    for ex, content in thumbs.items():
        # Sized to leave a clear gap to the heading above the overview's row and to the set
        # screen's count above the big picture.
        out[ex + "_100"] = [tile(content, 56)]
        out[ex + "_200"] = [tile(content, 168)]
    guides = {
        "1_startingposition": dips(DIP_UP, with_arrow=False),
        "1_musclecontraction": dips(DIP_DOWN, with_ghost=True),
        "1_muscleinvolved": flex_figure({"triceps"}, "Triceps"),
        "2_startingposition": curl(CURL_DOWN, with_arrow=False),
        "2_musclecontraction": curl(CURL_UP, with_ghost=True),
        "2_muscleinvolved": flex_figure({"biceps"}, "Biceps"),
        "3_startingposition": wrist_curl(WC_DOWN, with_arrow=False),
        "3_musclecontraction": wrist_curl(WC_UP, with_ghost=True),
        "3_muscleinvolved": flex_figure({"forearms"}, "Forearms"),
    }
    for name, content in guides.items():
        out[name] = [tile(content, 300, radius=8)]
    return out


def in_dark(pictures):
    """The same pictures in the dark theme's palette.  A colour the table has no counterpart for ends the run:
    a new colour in the drawings needs its dark one chosen."""
    dark = {}
    for name, frames in pictures.items():
        table = dict(DARK, **DARK_IN.get(name, {}))

        def counterpart(m, name=name, table=table):
            colour = m.group(0).upper()
            if colour not in table:
                sys.exit("%s: no dark counterpart for %s" % (name, colour))
            return table[colour]
        dark[name] = [re.sub(r"#[0-9A-Fa-f]{6}\b", counterpart, frame) for frame in frames]
    return dark


def write(folder, pictures):
    written = []
    for name, frames in sorted(pictures.items()):
        for i, data in enumerate(frames):
            fn = "%s.svg" % name if len(frames) == 1 else "%s-%d.svg" % (name, i)
            with open(os.path.join(folder, fn), "w", newline="\n") as fh:
                fh.write(data)
            written.append(fn)
    return written


def write_web(folder, pictures):
    """Writes each frame as folder/<name>/<frame>.svg on one line, for the browser."""
    for name, frames in sorted(pictures.items()):
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        for i, data in enumerate(frames):
            with open(os.path.join(folder, name, "%d.svg" % i), "w", newline="\n") as fh:
                fh.write(data.strip().replace(">\n<", "><"))
    return sum(len(frames) for frames in pictures.values())


def in_language(po):
    """The pictures drawn with the catalogue's words, and those of them its words change."""
    global WORDS, LANGUAGE
    WORDS, LANGUAGE = {}, "en"
    english = images()
    WORDS, LANGUAGE = read_po(po), os.path.splitext(os.path.basename(po))[0]
    translated = images()
    WORDS, LANGUAGE = {}, "en"
    return {name: frames for name, frames in translated.items() if frames != english[name]}


def digest(pictures):
    """One SHA-256 of the pictures' SVG texts, each under its file's name, in name order."""
    sha = hashlib.sha256()
    for name, frames in sorted(pictures.items()):
        for i, data in enumerate(frames):
            sha.update(("%s/%d\n" % (name, i)).encode())
            sha.update(data.encode())
    return sha.hexdigest()


def main():
    args = sys.argv[1:]
    theme = "light"
    if args[:2] == ["--theme", "dark"] or args[:2] == ["--theme", "light"]:
        theme, args = args[1], args[2:]
    paint = in_dark if theme == "dark" else (lambda pictures: pictures)
    if theme == "dark" and args[:1] == ["--out"] and len(args) == 2:
        os.makedirs(args[1], exist_ok=True)
        print("wrote %d SVG files" % len(write(args[1], paint(images()))))
        return
    if args[:1] == ["--check"]:
        # A colour of the drawings without a dark counterpart fails the check as well.
        in_dark(images())
        for po in args[1:]:
            print("%s: %d pictures with words fit their buttons" % (po, len(in_dark(in_language(po)))))
        return
    if args[:1] == ["--digest"]:
        # What render.sh last drew each catalogue's pictures from; a test compares it with the committed one.
        for po in args[1:]:
            code = os.path.splitext(os.path.basename(po))[0]
            translated = in_language(po)
            print("%s light %s" % (code, digest(translated)))
            print("%s dark %s" % (code, digest(in_dark(translated))))
        return
    if args[:1] == ["--po"] and len(args) == 4 and args[2] == "--out":
        os.makedirs(args[3], exist_ok=True)
        print("wrote %d SVG files" % len(write(args[3], paint(in_language(args[1])))))
        return
    if args[:1] == ["--web"] and len(args) in (2, 4) and args[2:3] in ([], ["--po"]):
        global OUTLINES
        OUTLINES = Outlines()
        pictures = in_language(args[3]) if len(args) == 4 else images()
        print("wrote %d SVG files for the browser" % write_web(args[1], paint(pictures)))
        return
    if args:
        sys.exit("usage: make_svgs.py [--theme dark|light] [--po CODE.po --out DIR | --check CODE.po...]\n"
                 "       make_svgs.py --theme dark --out DIR\n"
                 "       make_svgs.py --digest CODE.po...\n"
                 "       make_svgs.py [--theme dark|light] --web DIR [--po CODE.po]")
    print("wrote %d SVG files" % len(write(HERE, images())))


if __name__ == "__main__":
    main()
