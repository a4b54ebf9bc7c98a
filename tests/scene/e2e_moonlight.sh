#!/usr/bin/env bash
# The sky view lit as the Moon under Wine with a fixed clock: the full Moon is a flat disc
# (its limb as bright as its centre, where OpenGL's light left it at two thirds), the
# classic view keeps OpenGL's light, and the total lunar eclipse of 7 September 2025 seen
# from New Delhi shows a dark copper-red Moon that can still be seen against the sky, with
# the eclipse's line on the panel.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"
scene_e2e_start
ALMANAC="$SELENARIUM_HOST_BIN/selenarium-almanac"

scale_at() {
  "$ALMANAC" --utc "$1" --lat "$2" --lon "$3" --zone 0 --json | tr ',{}' '\n\n\n' |
    awk -F': ' '/"moonDistance"/ { print 385000 / $2 }'
}

# channels NAME SCALE: mean red, green and blue (0-255) of the disc's middle half.
channels() {
  local w h s r
  w=$(screen_width) h=$(screen_height)
  s=$((w < h ? w : h))
  r=$(awk -v s="$s" -v k="$2" 'BEGIN { print int(0.3825 * s * k * 0.5) }')
  convert "$WINE_ENV_DIR/$1.png" -crop "$((2 * r))x$((2 * r))+$((w / 2 - r))+$((h / 2 - r))" \
    -format '%[fx:255*mean.r] %[fx:255*mean.g] %[fx:255*mean.b]' info:
}

# Sydney, the full moon of 17 October 2005 (phase angle about 3 degrees): the sky view's
# ring at 0.85-0.95 of the radius is as bright as the middle (OpenGL's light gave 0.68 of
# it); the classic view keeps that light.
scale=$(scale_at 2005-10-17T17:00:00 -33.87 151.21)
view full '2005-10-18 03:00:00' SYD-10 -33.87 151.21 1
view full-classic '2005-10-18 03:00:00' SYD-10 -33.87 151.21 0
centre=$(ring full "$scale" 0 0.3) limb=$(ring full "$scale" 0.85 0.95)
check "sky view: the full Moon's limb as bright as its middle (ring $limb, middle $centre)" \
  'v >= 0.9 * w' "$limb" "$centre"
centre=$(ring full-classic 1 0 0.3) limb=$(ring full-classic 1 0.85 0.95)
check "classic view: the full Moon darkened toward the limb as before (ring $limb, middle $centre)" \
  'v < 0.8 * w' "$limb" "$centre"

# New Delhi, mid-totality of 7 September 2025 (18:12 UT, 23:42 local time): dark
# copper-red but visible; the classic view shows its grey full Moon as before.
scale=$(scale_at 2025-09-07T18:12:00 28.61 77.21)
view eclipse '2025-09-07 23:42:00' IST-5:30 28.61 77.21 1
read -r red green blue < <(channels eclipse "$scale")
full_grey=$(ring full "$(scale_at 2005-10-17T17:00:00 -33.87 151.21)" 0 0.3)
check "total eclipse: the Moon red (red $red, green $green, blue $blue)" \
  'v > 1.6 * w && v > 2.5 * u' "$red" "$green" "$blue"
check "total eclipse: dark against the full Moon (red $red, full Moon's grey $full_grey)" \
  'v < 0.6 * w' "$red" "$full_grey"
check "total eclipse: still visible over the sky's red of 5 (red $red)" 'v > 25' "$red"
view eclipse-classic '2025-09-07 23:42:00' IST-5:30 28.61 77.21 0
read -r red green blue < <(channels eclipse-classic 1)
check "classic view: no eclipse drawn (red $red, green $green, blue $blue)" \
  'v == w && w == u && v > 60' "$red" "$green" "$blue"

# Moscow, a two-day crescent (phase angle about 150 degrees): the earthlit side is dim but
# not black, and its maria and highlands differ.
view crescent '2005-10-05 19:00:00' MSK-4 55.75 37.62 1
lowest=255 highest=0
for a in 90 135 180 225 270; do
  g=$(ring crescent 1 0.2 0.9 "$a" 22)
  lowest=$(awk -v a="$lowest" -v b="$g" 'BEGIN { print (b < a ? b : a) }')
  highest=$(awk -v a="$highest" -v b="$g" 'BEGIN { print (b > a ? b : a) }')
done
check "crescent: the earthlit side seen, its darkest part not black (grey $lowest)" 'v >= 0.5' "$lowest"
check "crescent: the earthlit side dim (brightest part's grey $highest)" 'v < 20' "$highest"
check "crescent: maria and highlands in the earthshine (grey $lowest to $highest)" 'w - v >= 3' "$lowest" "$highest"
# The panel: while the eclipse is on, the Moon block has one more line and stands a line
# higher, in English and in Russian; a day later it is as it always was.
# panel NAME "local time" LANGUAGE: "TOP COUNT" of the panel's blue text in the screen's
# lower-left third.
panel() {
  local w h
  seed SELENARIUM_SEED_SHOW_STAR=0 SELENARIUM_SEED_LATITUDE=28.61 SELENARIUM_SEED_LONGITUDE=77.21 \
    SELENARIUM_SEED_SKY_VIEW=1 SELENARIUM_SEED_LANGUAGE="$3"
  start_saver "$2" IST-5:30
  wait_for_scene "$1"
  stop_saver
  w=$(screen_width) h=$(screen_height)
  echo "$("$MEASURE" extent "$WINE_ENV_DIR/$1.ppm" 0 $((h / 2)) $((w / 3)) "$h" blue | awk '{print $2}')" \
    "$(count "$1" 0 $((h / 2)) $((w / 3)) "$h" blue)"
}
for language in 0 1; do
  read -r top_on count_on < <(panel "panel-on-$language" '2025-09-07 23:42:00' "$language")
  read -r top_off count_off < <(panel "panel-off-$language" '2025-09-08 23:42:00' "$language")
  check "language $language: the Moon block a line higher during the eclipse (top $top_on, a day later $top_off)" \
    'v + 10 <= w && v + 30 >= w' "$top_on" "$top_off"
  check "language $language: the eclipse's line written (text pixels $count_on, a day later $count_off)" \
    'v > w * 1.05' "$count_on" "$count_off"
done
finish
