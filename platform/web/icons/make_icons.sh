#!/usr/bin/env bash
# Makes the web app's icons in site/icons/ from the main menu's badge (assets/art/icon-0.svg): the badge
# on a clear ground for browsers, and on a full teal square with room around it for systems that cut
# icons to their own shape (maskable) and for iOS's home screen. Needs librsvg2-bin. Deterministic.
set -euo pipefail
cd "$(dirname "$0")"
art=../../../assets/art/icon-0.svg
out=../site/icons
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The badge without its <svg> wrapper.
sed -e '1d' -e '$d' "$art" > "$work/badge"
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="30 0 240 240">'
  cat "$work/badge"
  echo '</svg>'
} > "$work/any.svg"
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">'
  echo '<rect width="240" height="240" fill="#00897B"/>'
  echo '<g transform="translate(120 120) scale(0.78) translate(-150 -120)">'
  cat "$work/badge"
  echo '</g></svg>'
} > "$work/full.svg"
for size in 32 192 512; do
  rsvg-convert -w "$size" -h "$size" "$work/any.svg" -o "$out/icon-$size.png"
done
rsvg-convert -w 512 -h 512 "$work/full.svg" -o "$out/icon-maskable-512.png"
rsvg-convert -w 180 -h 180 "$work/full.svg" -o "$out/icon-180.png"
