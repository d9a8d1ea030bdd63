"""The art's dark palette against WCAG 2.2 AA on the dark page: every face and graphic a user must find stands
out from what it is drawn on by 3:1, every label and text by 4.5:1. The colours are those make_svgs.py paints
the dark pictures in (its tables DARK and DARK_IN); the rendered buttons and texts are checked again on the
desktop's dark screenshots, this covers the parts those checks do not measure (tiles, the progress bar)."""

import importlib.util
import unittest
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets" / "art"
found = importlib.util.spec_from_file_location("make_svgs", ART / "make_svgs.py")
art = importlib.util.module_from_spec(found)
found.loader.exec_module(art)

PAGE = "#12181B"
TEXT, PART = 4.5, 3.0


def dark(colour, picture=None):
    return dict(art.DARK, **art.DARK_IN.get(picture, {}))[colour]


def linear(channel):
    s = channel / 255
    return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4


def luminance(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


BAR = "progress_bar_1"
PAIRS = [
    # what, front, back, least
    ("an accent button's face on the page", dark(art.TEAL), PAGE, PART),
    ("an accent button's label on its face", dark(art.WHITE), dark(art.TEAL), TEXT),
    ("a danger button's face on the page", dark(art.RED), PAGE, PART),
    ("a danger button's label on its face", dark(art.WHITE), dark(art.RED), TEXT),
    ("an unselected button's outline on its face", dark(art.TEAL), dark(art.OFF), PART),
    ("an unselected button's label on its face", dark(art.INK), dark(art.OFF), TEXT),
    ("the community button's friend behind on its face", dark(art.TEAL_SOFT), dark(art.TEAL), PART),
    ("a figure on its tile", dark(art.INK), dark(art.TEAL_LIGHT), PART),
    ("an arrow or a worked muscle on a tile", dark(art.ORANGE), dark(art.TEAL_LIGHT), PART),
    ("the muscle's name on its tag", dark(art.INK), dark(art.WHITE), TEXT),
    ("the progress bar's track on the page", dark(art.INK, BAR), PAGE, PART),
    ("the progress bar's fill on its track", dark(art.TEAL, BAR), dark(art.INK, BAR), PART),
    ("the percentage the app writes in white on the track", "#FFFFFF", dark(art.INK, BAR), TEXT),
    ("the emblem's badge on the page", dark(art.TEAL, "icon"), PAGE, PART),
]


class DarkPalette(unittest.TestCase):
    def test_every_part_stands_out_from_what_it_is_drawn_on(self):
        for what, front, back, least in PAIRS:
            with self.subTest(what):
                self.assertGreaterEqual(contrast(front, back), least, "%s: %s on %s" % (what, front, back))

    def test_ratios_are_worked_out_as_wcag_defines_them(self):
        self.assertAlmostEqual(contrast("#000000", "#FFFFFF"), 21.0)
        self.assertAlmostEqual(contrast("#777777", "#FFFFFF"), 4.48, places=2)


if __name__ == "__main__":
    unittest.main()
