#!/usr/bin/env bash
# Makes the README's screenshots: full-screen frames of the screensaver under Wine, English
# texts. In the classic view from Moscow: a waxing crescent and a full moon on a
# 1024 x 768 screen, the crescent on a 1920 x 1080 screen, and the full moon over two
# 1024 x 768 monitors with the second one left of the primary (an Xorg server with the
# dummy driver, as root). The Moon as in the sky: the same instant from Moscow and from
# Sydney; lit as the Moon: a two-day crescent in earthshine, the crescent of the classic
# frame (and the two side by side), the first quarter and the total lunar eclipse of
# 7 September 2025 from New Delhi.
#   make_screenshots.sh [BUILD_DIR [NAME...]]   (default: the repository's build/, every frame)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift $(( $# > 0 ? 1 : 0 ))
out=$(cd "$(dirname "$0")" && pwd)
export SELENARIUM_SOURCE_DIR=$root SELENARIUM_WIN64_BIN=$build/win64/bin SELENARIUM_HOST_BIN=$build/host/bin
export SELENARIUM_WINE_TEMPLATE=${SELENARIUM_WINE_TEMPLATE:-$build/win64/wine-template}
. "$root/tests/scene/scene_e2e.sh"

# The second monitor of the two-monitor frame, left of the primary, shows the sky.
second_monitor_is_sky() { shot probe >/dev/null 2>&1 && [ "$(count probe 0 0 1024 768 sky)" -gt 600000 ]; }

# name | screen (Xvfb geometry, or monitors for the dummy-driver server) | local time | zone
# | latitude longitude | SkyView
moscow='55.75 37.62' sydney='-33.87 151.21' delhi='28.61 77.21'
for frame in "waxing_crescent|1024x768x24|2005-10-07 18:30:00|MSK-4|$moscow|0" \
             "full_moon|1024x768x24|2005-10-17 22:00:00|MSK-4|$moscow|0" \
             "waxing_crescent_16x9|1920x1080x24|2005-10-07 18:30:00|MSK-4|$moscow|0" \
             "two_monitors|1024x768+1024+0 1024x768+0+0|2005-10-17 22:00:00|MSK-4|$moscow|0" \
             "sky_moscow|1024x768x24|2005-10-17 21:00:00|MSK-4|$moscow|1" \
             "sky_sydney|1024x768x24|2005-10-18 03:00:00|SYD-10|$sydney|1" \
             "sky_thin_crescent|1024x768x24|2005-10-05 19:00:00|MSK-4|$moscow|1" \
             "sky_crescent|1024x768x24|2005-10-07 18:30:00|MSK-4|$moscow|1" \
             "sky_first_quarter|1024x768x24|2005-10-10 20:00:00|MSK-4|$moscow|1" \
             "sky_eclipse|1024x768x24|2025-09-07 23:42:00|IST-5:30|$delhi|1"; do
  IFS='|' read -r name screen when zone place sky <<<"$frame"
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  read -r latitude longitude <<<"$place"
  case $screen in
    *+*) WINE_ENV_MONITORS=$screen ready=second_monitor_is_sky ;;
    *) WINE_ENV_MONITORS= WINE_ENV_SCREEN=$screen ready=globe_is_drawn ;;
  esac
  scene_e2e_start
  seed SELENARIUM_SEED_LATITUDE="$latitude" SELENARIUM_SEED_LONGITUDE="$longitude" SELENARIUM_SEED_SKY_VIEW="$sky"
  start_saver "$when" "$zone"
  # Let the flare and the web address come and go: a calm frame after a few seconds.
  if wait_until 90 "$ready"; then
    sleep 5 && shot "$name" && cp "$WINE_ENV_DIR/$name.png" "$out/$name.png"
  else
    fail "$name: no frame within 90 s"
  fi
  stop_saver
  wine_env_stop
  trap - EXIT
done
# The crescent side by side: the classic view's light and the Moon's own in the sky view.
if [ -f "$out/waxing_crescent.png" ] && [ -f "$out/sky_crescent.png" ]; then
  convert "$out/waxing_crescent.png" "$out/sky_crescent.png" -resize 50% +append \
    "$out/classic_and_sky_crescent.png"
fi
finish
