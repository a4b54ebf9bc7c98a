#!/usr/bin/env bash
# The panel's fonts grow with the screen: the same share of the screen's height as on a
# 1024 x 768 screen (within 10%) on 1920 x 1080 and 3840 x 2160, and on 800 x 600 the
# smaller pair. Measured on screenshots as the height of the Sun and Moon block and of
# the clock's digits.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"

declare -A block digits
for geometry in 800x600 1024x768 1920x1080 3840x2160; do
  w=${geometry%x*} h=${geometry#*x}
  run_on_screen "${geometry}x24" "fonts-$geometry" '2005-10-12 16:00:00' MSK-4 SELENARIUM_SEED_SHOW_STAR=0
  shot="$SCREEN_SHOTS/fonts-$geometry.ppm"
  [ -e "$shot" ] || continue
  block[$h]=$("$MEASURE" extent "$shot" 0 $((h / 2)) $((w / 2)) "$h" blue | awk '{ print $4 - $2 + 1 }')
  digits[$h]=$("$MEASURE" extent "$shot" $((w / 2)) 0 "$w" $((h / 10)) white | awk '{ print $4 - $2 + 1 }')
  echo "$geometry: Sun and Moon block ${block[$h]} pixels high, clock digits ${digits[$h]}"
done

check "1024x768: a block of some height (${block[768]:-none})" 'v > 100' "${block[768]:-0}"
for h in 1080 2160; do
  for what in block digits; do
    declare -n sizes=$what
    check "${h} pixels high: the $what height keeps the proportion of 1024x768 (${sizes[$h]:-none} vs ${sizes[768]:-none})" \
      "v / $h / (w / 768) > 0.9 && v / $h / (w / 768) < 1.1" "${sizes[$h]:-0}" "${sizes[768]:-1}"
  done
done
check "800x600: the smaller fonts, 12 against 16 pixels (block ${block[600]:-none} vs ${block[768]:-none})" \
  'v / w > 0.7 && v / w < 0.8' "${block[600]:-0}" "${block[768]:-1}"
finish
