#!/usr/bin/env bash
# Makes the README's screenshots: full-screen frames of the screensaver under Wine seen
# from Moscow, English texts: a waxing crescent and a full moon on a 1024 x 768 screen,
# the crescent on a 1920 x 1080 screen, and the full moon over two 1024 x 768 monitors
# with the second one left of the primary (an Xorg server with the dummy driver, as root).
#   make-screenshots.sh [BUILD_DIR]   (default: the repository's build/)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(cd "$(dirname "$0")" && pwd)
export SELENARIUM_SOURCE_DIR=$root SELENARIUM_WIN64_BIN=$build/win64/bin SELENARIUM_HOST_BIN=$build/host/bin
export SELENARIUM_WINE_TEMPLATE=${SELENARIUM_WINE_TEMPLATE:-$build/win64/wine-template}
. "$root/tests/scene/scene-e2e.sh"

# The second monitor of the two-monitor frame, left of the primary, shows the sky.
second_monitor_is_sky() { shot probe >/dev/null 2>&1 && [ "$(count probe 0 0 1024 768 sky)" -gt 600000 ]; }

# name | screen (Xvfb geometry, or monitors for the dummy-driver server) | local time | zone
for frame in 'waxing-crescent|1024x768x24|2005-10-07 18:30:00|MSK-4' \
             'full-moon|1024x768x24|2005-10-17 22:00:00|MSK-4' \
             'waxing-crescent-16x9|1920x1080x24|2005-10-07 18:30:00|MSK-4' \
             'two-monitors|1024x768+1024+0 1024x768+0+0|2005-10-17 22:00:00|MSK-4'; do
  IFS='|' read -r name screen when zone <<<"$frame"
  case $screen in
    *+*) WINE_ENV_MONITORS=$screen ready=second_monitor_is_sky ;;
    *) WINE_ENV_MONITORS= WINE_ENV_SCREEN=$screen ready=globe_is_drawn ;;
  esac
  scene_e2e_start
  seed SELENARIUM_SEED_LATITUDE=55.75 SELENARIUM_SEED_LONGITUDE=37.62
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
finish
