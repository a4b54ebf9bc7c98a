#!/usr/bin/env bash
# The star pass against frozen pictures of it (frozen_stars/, ORIGIN.md says how they were
# made): the same stars and flare, from a sequence of the test program's own, drawn alone
# at 1024 x 768, in the preview and at 3840 x 2160, must look the same.
#
# Tolerance, over the pixels drawn (those not of the sky's colour in either picture): at
# most LIMIT of them differ by more than 16 levels in a channel. What differs is rounding:
# a ray that runs exactly diagonally steps through the pixels on one side or the other of
# its line, and a core's edge falls a hair inside or outside a pixel's centre. At 1024 x 768
# the stars are a few pixels across, so those pixels weigh more there.
set -u
export WINE_ENV_SCREEN=3840x2160x24  # room for the largest picture
. "$SELENARIUM_SOURCE_DIR/tests/harness/wine_env.sh"
SHOT="$SELENARIUM_WINE_TEST_BIN/star_field_shot.exe"
MEASURE="$SELENARIUM_HOST_BIN/shot_measure"
FROZEN="$SELENARIUM_SOURCE_DIR/tests/scene/frozen_stars"
for f in "$SHOT" "$MEASURE"; do [ -e "$f" ] || { echo "missing $f" >&2; exit 1; }; done
wine_env_start || exit 1

failures=0
# compare NAME SIZE LIMIT [/preview]
compare() {
  local name=$1 size=$2 limit=$3 preview=${4:-}
  local shot="$WINE_ENV_DIR/$name.ppm" frozen="$WINE_ENV_DIR/$name.frozen.ppm" drawn over share largest
  # shellcheck disable=SC2086
  if ! wine "$SHOT" "$size" $preview "$(winpath "$shot")" || ! convert "$FROZEN/$name.png" "ppm:$frozen"; then
    echo "FAIL: $name: no picture" >&2; failures=$((failures + 1)); return
  fi
  read -r _ drawn _ over _ share _ largest < <("$MEASURE" compare "$shot" "$frozen" 16)
  echo "$name: $over of $drawn drawn pixels differ by more than 16 levels (share $share, limit $limit), largest $largest"
  # Pixels drawn in either picture: stars missing from the new one count as differing.
  if awk -v s="$share" -v l="$limit" -v d="$drawn" 'BEGIN { exit !(d > 1000 && s <= l) }'; then
    echo "ok: $name"
  else
    echo "FAIL: $name" >&2; failures=$((failures + 1))
  fi
}

compare stars_1024x768 1024x768 0.02
compare stars_1024x768_preview 1024x768 0.003 /preview
compare stars_3840x2160 3840x2160 0.003
[ "$failures" -eq 0 ] || { echo "$failures picture(s) differ" >&2; exit 1; }
echo "all checks passed"
