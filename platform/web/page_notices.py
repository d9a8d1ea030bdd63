"""Writes the page's notices in every language as one small JSON file, for the page to read before the app runs.

A notice stands in place of the app (another tab has the record; this browser cannot run the app), so it is
said before any catalogue could be read by the app, and a first visit in English never asks for it.  Usage:
page_notices.py OUT CODE.mo... writes {"languages": [codes, English first], "texts": {code: {English: text}}}.
"""
import gettext
import json
import os
import sys

# The notices as app.js says them in English.
NOTICES = [
    "Roz Ivereru is already open in another tab. Carry on there; this tab changes nothing.",
    "Roz Ivereru cannot start in this browser.",
]


def main(out, catalogues):
    languages = ["en"]
    texts = {}
    for path in sorted(catalogues):
        code = os.path.splitext(os.path.basename(path))[0]
        with open(path, "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        said = {english: catalogue.gettext(english) for english in NOTICES}
        missing = [english for english, text in said.items() if text == english]
        if missing:
            sys.exit(f"{path}: no translation of {missing[0]!r}")
        languages.append(code)
        texts[code] = said
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"languages": languages, "texts": texts}, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
