#!/usr/bin/env bash
# Regenerates every PNG of armcoach's artwork from the sources in this folder.
#
#   bash assets/art/render.sh
#
# 1. make_svgs.py writes the SVG sources (<name>.svg or <name>-<frame>.svg).
# 2. rsvg-convert renders each SVG to images/<name>/<frame>.png at its own
#    size (1 canvas unit = 1 pixel) and to images@2x/<name>/<frame>.png at
#    twice that size.
#
# Labels are real SVG text in Open Sans.  Fontconfig is pointed at the fonts
# bundled in ../fonts only, so the result does not depend on which fonts the
# machine has installed and is the same on every run.
#
# Needs: bash, python3, rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

ART="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ASSETS="$(dirname "$ART")"
OUT1="$ASSETS/images"
OUT2="$ASSETS/images@2x"

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "render.sh: python3 missing" >&2; exit 1; }

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
cat >"$TMP/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$ASSETS/fonts</dir>
  <cachedir>$TMP/fc-cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE="$TMP/fonts.conf"
export SOURCE_DATE_EPOCH=0

python3 "$ART/make_svgs.py"

rm -rf "$OUT1" "$OUT2"
count=0
for src in "$ART"/*.svg; do
  base="$(basename "$src" .svg)"
  if [[ "$base" =~ ^(.+)-([0-9]+)$ ]]; then
    name="${BASH_REMATCH[1]}"; frame="${BASH_REMATCH[2]}"
  else
    name="$base"; frame=0
  fi
  mkdir -p "$OUT1/$name" "$OUT2/$name"
  rsvg-convert --format=png -o "$OUT1/$name/$frame.png" "$src"
  rsvg-convert --format=png --zoom=2 -o "$OUT2/$name/$frame.png" "$src"
  count=$((count + 1))
done

# every image must have frames 0..n-1 with no gap
for dir in "$OUT1"/*/; do
  n="$(ls "$dir" | wc -l)"
  for ((i = 0; i < n; i++)); do
    [[ -f "$dir/$i.png" ]] || { echo "render.sh: $dir lacks frame $i" >&2; exit 1; }
  done
done

echo "rendered $count frames into images/ and images@2x/"
