#!/usr/bin/env bash
# Builds the screensaver and runs it full screen under Wine.
#   run.sh           the 64-bit build in wine64
#   run.sh --win32   the shipped 32-bit saver (build/win32/bin/Selenarium.scr) in the i386
#                    Wine under QEMU's user-mode emulator, prepared first by
#                    scripts/prepare_i386.sh; slow: the first frame takes some 15 s
#   On the current X display when there is one; otherwise on a private Xvfb, where it
#   runs until it has drawn and saves a screenshot (the path is printed).
#   SELENARIUM_RUN_SECONDS  how long the headless run goes on after its first frame (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=win64
case "${1:-}" in
  "") ;;
  --win32) arch=win32 ;;
  *) echo "usage: run.sh [--win32]" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh"
build=${SELENARIUM_BUILD_DIR:-$root/build}
saver="$build/$arch/bin/Selenarium.scr"
shot="$build/selenarium-screenshot.png"
first_frame_seconds=90

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$build/run-prefix"
if [ "$arch" = win32 ]; then
  bash "$root/scripts/prepare_i386.sh"
  . "$root/scripts/i386_env.sh"
  # wine, wineserver and winepath are the i386 Wine's from here on; it sees the build
  # read-only and its own prefix in the build folder.
  export PATH="$root/scripts/wine32_bin:$PATH"
  export WINEPREFIX="$build/run-prefix-win32"
  export WINE32_SHARE="$root:$build" WINE32_SHARE_WRITABLE="$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    cp -a "$I386_TEMPLATE" "$WINEPREFIX"
  fi
  first_frame_seconds=240
fi
if [ ! -f "$WINEPREFIX/.ready" ]; then
  DISPLAY= wine wineboot -i >/dev/null 2>&1; wineserver -w; touch "$WINEPREFIX/.ready"
fi
# Point the saver at this build's data files, as the installer would.
if [ -f "$root/scripts/seed_settings.sh" ]; then
  bash "$root/scripts/seed_settings.sh" "$build"
fi
# A wineserver left from the steps above may have no display: let it end first.
wineserver -w

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Running Selenarium ($arch) on $DISPLAY; press a key or move the mouse to end it."
  wine "$saver" /s
  exit 0
fi

. "$root/tests/harness/wine_env.sh"
n=$(wine_env_free_display)
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
cleanup() { wineserver -k >/dev/null 2>&1 || true; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
wait_until 10 xdpyinfo
wine "$saver" /s &
# Software GL takes a few seconds to the first frame: wait until the screen is drawn.
screen_drawn() { screenshot "$shot" && [ "$(convert "$shot" -format '%[fx:mean>0.01]' info:)" = 1 ]; }
wait_until "$first_frame_seconds" screen_drawn || echo "run: nothing was drawn within $first_frame_seconds s" >&2
sleep "${SELENARIUM_RUN_SECONDS:-3}"
screenshot "$shot"
echo "No display: ran Selenarium ($arch) on a private Xvfb; screenshot saved to $shot"
