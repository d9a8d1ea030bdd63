#!/usr/bin/env bash
# Regenerates every PNG of armcoach's artwork from the sources in this folder.
#
#   bash assets/art/render.sh
#
# 1. make_svgs.py writes the SVG sources (<name>.svg or <name>-<frame>.svg).
# 2. rsvg-convert renders each SVG to images/<name>/<frame>.png at its own
#    size (1 canvas unit = 1 pixel) and to images@2x/<name>/<frame>.png at
#    twice that size.
# 3. The app's icon for the desktop's menus is the main menu's emblem (the
#    first frame of icon-<frame>.svg) cut square: icons/hicolor/scalable/apps/
#    armcoach.svg, and rendered at each hicolor size to icons/hicolor/<N>x<N>/
#    apps/armcoach.png.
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

# The emblem's badge and its dumbbell's right end span x 38..274 and y 8..232.
ICONS="$ASSETS/icons/hicolor"
rm -rf "$ICONS"
mkdir -p "$ICONS/scalable/apps"
sed '1s|width="300" height="240" viewBox="0 0 300 240"|width="240" height="240" viewBox="36 0 240 240"|' \
  "$ART/icon-0.svg" >"$ICONS/scalable/apps/armcoach.svg"
grep -q 'viewBox="36 0 240 240"' "$ICONS/scalable/apps/armcoach.svg" || { echo "render.sh: icon-0.svg changed its size" >&2; exit 1; }
sizes=(16 22 24 32 48 64 128 256 512)
for n in "${sizes[@]}"; do
  mkdir -p "$ICONS/${n}x${n}/apps"
  rsvg-convert --format=png -w "$n" -h "$n" -o "$ICONS/${n}x${n}/apps/armcoach.png" "$ICONS/scalable/apps/armcoach.svg"
done

echo "rendered $count frames into images/ and images@2x/, and the icon at ${#sizes[@]} sizes into icons/"
