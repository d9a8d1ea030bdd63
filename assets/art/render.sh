#!/usr/bin/env bash
# Regenerates every PNG of armcoach's artwork from the sources in this folder.
#
#   bash assets/art/render.sh
#
# 1. make_svgs.py writes the SVG sources (<name>.svg or <name>-<frame>.svg).
# 2. rsvg-convert renders each SVG to images/<name>/<frame>.png at its own
#    size (1 canvas unit = 1 pixel) and to images@2x/<name>/<frame>.png at
#    twice that size.
# 3. Each complete catalogue in ../../po (msgfmt counts no untranslated or
#    fuzzy message) gets the pictures whose words it translates, drawn by
#    make_svgs.py --po with the same layout rules, in images.<code>/ and
#    images@2x.<code>/; a picture without words has no such copy.  What they
#    were drawn from (a digest of their SVGs per language and theme) goes to
#    pictures_with_words.sha256, which a test compares with the catalogues.
# 4. The dark theme's pictures: every picture in the palette make_svgs.py
#    --theme dark gives it, in images.dark/ and images@2x.dark/, and each
#    language's pictures with words in images.dark.<code>/ and
#    images@2x.dark.<code>/ (the app looks a picture up in the folder of its
#    theme and language first, then of its theme, then of its language).
# 5. The app's icon for the desktop's menus is the main menu's emblem (the
#    first frame of icon-<frame>.svg) cut square: icons/hicolor/scalable/apps/
#    armcoach.svg, and rendered at each hicolor size to icons/hicolor/<N>x<N>/
#    apps/armcoach.png.
#
# Labels are real SVG text in Open Sans.  Fontconfig is pointed at the fonts
# bundled in ../fonts only, so the result does not depend on which fonts the
# machine has installed and is the same on every run.
#
# Needs: bash, python3, rsvg-convert (Debian package librsvg2-bin), msgfmt (gettext).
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

# Renders every SVG in $1 to $2/<name>/<frame>.png at 1x and $3/... at 2x.
render() {
  local src base name frame
  for src in "$1"/*.svg; do
    base="$(basename "$src" .svg)"
    if [[ "$base" =~ ^(.+)-([0-9]+)$ ]]; then
      name="${BASH_REMATCH[1]}"; frame="${BASH_REMATCH[2]}"
    else
      name="$base"; frame=0
    fi
    mkdir -p "$2/$name" "$3/$name"
    rsvg-convert --format=png -o "$2/$name/$frame.png" "$src"
    rsvg-convert --format=png --zoom=2 -o "$3/$name/$frame.png" "$src"
    count=$((count + 1))
  done
}

rm -rf "$OUT1" "$OUT2" "$OUT1".* "$OUT2".*
count=0
render "$ART" "$OUT1" "$OUT2"
python3 "$ART/make_svgs.py" --theme dark --out "$TMP/art-dark" >/dev/null
render "$TMP/art-dark" "$OUT1.dark" "$OUT2.dark"

languages=()
pos=()
for po in "$ASSETS/../po"/*.po; do
  code="$(basename "$po" .po)"
  statistics="$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)"
  if [[ "$statistics" == *untranslated* || "$statistics" == *fuzzy* ]]; then
    echo "render.sh: $code is not complete ($statistics); its pictures keep the English words" >&2
    continue
  fi
  mkdir -p "$TMP/art-$code"
  python3 "$ART/make_svgs.py" --po "$po" --out "$TMP/art-$code" >/dev/null
  render "$TMP/art-$code" "$OUT1.$code" "$OUT2.$code"
  python3 "$ART/make_svgs.py" --theme dark --po "$po" --out "$TMP/art-dark-$code" >/dev/null
  render "$TMP/art-dark-$code" "$OUT1.dark.$code" "$OUT2.dark.$code"
  languages+=("$code")
  pos+=("$po")
done

# What each language's pictures were drawn from, for the test that they are current with their catalogue.
python3 "$ART/make_svgs.py" --digest "${pos[@]}" >"$ART/pictures_with_words.sha256"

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

echo "rendered $count frames into images/ and images@2x/, light and dark (with the words of: ${languages[*]}), and the icon at ${#sizes[@]} sizes into icons/"
