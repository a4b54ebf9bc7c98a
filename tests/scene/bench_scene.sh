#!/usr/bin/env bash
# Frame benchmark of the Moon scene under Wine with a fixed clock: per-stage wall and
# drawing-thread CPU time of DrawMoonScene, with and without the text cache, and the
# time from starting the program to its first frame on screen; the sky view against the
# classic view in one run; then the CPU per frame by screen: 1024 x 768, 1920 x 1080, and
# a window over two 1920 x 1080 monitors (an Xorg server with the dummy driver, as root)
# against one; last, on a 3840 x 2160 screen, where the whole 4096 x 2048 map is loaded,
# the start-up, the stages of a frame and the CPU per frame of both views. The moon
# texture's size and memory are printed with each start-up.
#   bench_scene.sh [BUILD_DIR] [FRAMES]   (default: the repository's build/, 300 frames)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-300}
view="$build/win64/bin/scene_view.exe"
[ -e "$view" ] || { echo "missing $view (build the win64 target scene_view)" >&2; exit 1; }
export SELENARIUM_WINE_TEMPLATE=${SELENARIUM_WINE_TEMPLATE:-$build/win64/wine-template}
. "$root/tests/harness/wine_env.sh"
wine_env_start || exit 1
seed() { SELENARIUM_SEED_SKY_VIEW=${1:-1} bash "$root/scripts/seed_settings.sh" "$build"; }
seed 1
wineserver -p 60 >/dev/null 2>&1  # keep the server up: start-up figures then leave it out

run_view() { TZ=UTC0 at_clock '2005-10-17 12:14:00' wine "$view" "$@"; }
# "WHAT|drawing thread's cpu ms|whole process's cpu ms|globe pass cpu ms" per frame.
frame_cpu() {
  run_view /bench "$frames" "$@" | awk '
    /^frames:/ { sub(/^frames: [0-9]+, text cache: [a-z]+, /, ""); sub(/, cpu clock.*/, ""); what = $0 }
    /^globe pass/ { globe = $4 }
    /^whole frame/ { thread = $4 }
    /^process cpu/ { process = $NF }
    END { printf "%s|%s|%s|%s\n", what, thread, process, globe }'
}
# start_up: three starts of the program until its first frame is swapped.
start_up() {
  for i in 1 2 3; do
    start=$(date +%s%N)
    run_view 0 | while read -r line; do
      echo "$line"
      case $line in scene\ set-up*) echo "   program start to first frame: $(( ($(date +%s%N) - start) / 1000000 )) ms";; esac
    done
  done
}
# cpu_table SETTING...: a row per setting ("VIEW ARGS", VIEW 0 classic or 1 sky).
cpu_table() {
  printf '%-62s %15s %15s %15s\n' "" "drawing thread" "whole process" "globe pass"
  local setting what t p g
  for setting in "$@"; do
    seed "${setting%% *}"
    IFS='|' read -r what t p g < <(frame_cpu ${setting#* })
    printf '%-62s %12s ms %12s ms %12s ms\n' "$what" "$t" "$p" "$g"
  done
}

echo "== start-up (wall clock from starting the program until its first frame is swapped), sky view"
start_up
echo
echo "== frames, text cache on"
run_view /bench "$frames" | grep -v '^scene set-up\|^moon texture'
echo
echo "== frames, text cache off"
run_view /bench "$frames" /nocache | grep -v '^scene set-up\|^moon texture'
echo
echo "== CPU per frame, sky view against the classic view (text cache on)"
cpu_table "0 /size 1024x768" "1 /size 1024x768" "1 /size 1024x768 /turning" "0 /size 1920x1080" "1 /size 1920x1080"

# CPU per frame by screen, all on one two-monitor server.
wine_env_stop
trap - EXIT
WINE_ENV_MONITORS="1920x1080+0+0 1920x1080+1920+0"
wine_env_start || { echo "no two-monitor X server (Xorg with the dummy driver needs root)" >&2; exit 1; }
seed 1
wineserver -p 60 >/dev/null 2>&1
echo
echo "== CPU per frame by screen (text cache on, sky view)"
printf '%-62s %15s %15s\n' "" "drawing thread" "whole process"
declare -a thread process
for setting in "/size 1024x768" "/size 1920x1080" "/screens"; do
  IFS='|' read -r what t p _ < <(frame_cpu $setting)
  printf '%-62s %12s ms %12s ms\n' "$what" "$t" "$p"
  thread+=("$t") process+=("$p")
done
awk -v t1="${thread[1]}" -v t2="${thread[2]}" -v p1="${process[1]}" -v p2="${process[2]}" 'BEGIN {
  if (t1 > 0 && p1 > 0) printf "two monitors against one 1920x1080: %.2f (drawing thread), %.2f (whole process)\n", t2 / t1, p2 / p1 }'

# The whole map: a screen tall enough that the disc needs 2048 texels across the near side.
wine_env_stop
trap - EXIT
WINE_ENV_MONITORS= WINE_ENV_SCREEN=3840x2160x24
wine_env_start || exit 1
wineserver -p 60 >/dev/null 2>&1
for sky in 1 0; do
  seed "$sky"
  echo
  echo "== 3840 x 2160: start-up, $( [ "$sky" = 1 ] && echo sky || echo classic ) view"
  start_up
done
frames=$((frames / 3))
echo
echo "== 3840 x 2160: frames by stage, text cache on, sky view ($frames frames)"
seed 1
run_view /bench "$frames" /size 3840x2160 | grep -v '^scene set-up\|^moon texture'
echo
echo "== 3840 x 2160: CPU per frame ($frames frames)"
cpu_table "0 /size 3840x2160" "1 /size 3840x2160"
