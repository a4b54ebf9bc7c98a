#!/usr/bin/env bash
# Every screen shape: the Moon is round and in the middle, and the panel's texts are
# whole and inside the screen, on 4:3, 16:9, 21:9 and portrait screens.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"

for geometry in 1024x768 1920x1080 2560x1080 1080x1920; do
  w=${geometry%x*} h=${geometry#*x}
  name=screen-$geometry
  # The full moon lights the whole disc; no stars, so every non-sky pixel is the scene's.
  run_on_screen "${geometry}x24" "$name" '2005-10-17 15:14:00' MSK-3 SELENARIUM_SEED_SHOW_STAR=0
  shot="$SCREEN_SHOTS/$name.ppm"
  [ -e "$shot" ] || continue
  read -r width height ratio cx cy < <("$MEASURE" diameters "$shot")
  short=$(( w < h ? w : h ))
  check "$geometry: the disc is round (width $width, height $height)" 'v >= 0.99 && v <= 1.01' "$ratio"
  check "$geometry: the disc is in the middle ($cx, $cy)" \
    "(v - $w / 2) ^ 2 + (w - $h / 2) ^ 2 < 9" "$cx" "$cy"
  check "$geometry: the disc spans 0.765 of the shorter side less its soft limb" \
    "v / $short > 0.72 && v / $short < 0.78" "$width"
  # Texts are whole: none reaches the screen's edge, where a clipped one would.
  edges=""
  for strip in "0 0 $w 1" "0 $((h - 1)) $w $h" "0 0 1 $h" "$((w - 1)) 0 $w $h"; do
    box=$("$MEASURE" extent "$shot" $strip notsky)
    [ "$box" = "$w $h -1 -1" ] || edges="$edges [$box]"
  done
  check "$geometry: nothing touches the screen's edges${edges:+ (found at$edges)}" 'v == ""' "$edges"
  top=$((h / 10))
  check "$geometry: Sun and Moon block at the bottom left" 'v > 400' \
    "$("$MEASURE" count "$shot" 0 $((h / 2)) $((w / 2)) "$h" blue)"
  check "$geometry: coordinates at the top left" 'v > 150' "$("$MEASURE" count "$shot" 0 0 $((w / 2)) "$top" green)"
  check "$geometry: date at the top right" 'v > 80' "$("$MEASURE" count "$shot" $((w / 2)) 0 "$w" "$top" green)"
  check "$geometry: time at the top right" 'v > 60' "$("$MEASURE" count "$shot" $((w / 2)) 0 "$w" "$top" white)"
done
finish
