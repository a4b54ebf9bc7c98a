#!/usr/bin/env bash
# The whole screensaver's CPU against a peer's, side by side in one run, on this machine's
# software OpenGL (Mesa's llvmpipe on Xvfb). The peer is xscreensaver's glplanet (Debian's
# xscreensaver-gl-extra, installed with apt when missing): a textured, lit globe on a star
# field, `--mode globe --delay 32000` (our 32 ms pacing) on a 1536 x 1152 screen, where its
# globe's radius is about 300 pixels, the disc of ours at 1024 x 768. Ours: Selenarium.scr /s
# under wine64 on a 1024 x 768 screen, the Moon as in the sky, stars and panel on, its
# clock at 10 October 2005, 20:00 UT (a first quarter, no eclipse).
#
# The programs take turns, ROUNDS times each, interleaved; each runs SETTLE seconds and is
# then measured for SECONDS: the CPU time of its process, every thread (llvmpipe's drawing
# threads included), from /proc, over the wall time. For Wine the saver's process and the
# wineserver's are counted (the wineserver serves only this run's prefix); Wine's other
# processes of the prefix (explorer, services, ...) and each side's X server are shown apart.
#
# Frames: as root, with perf, the swaps are counted by probes on glXSwapBuffers (libGLX,
# which Wine calls) and eglSwapBuffers (libEGL, which glplanet calls), removed at the end.
# On a shared machine a program may not get the CPU its pacing asks for (the kernel shares
# the CPU between sessions whatever their nice): it then draws fewer frames a second and
# seems cheaper. The CPU per frame does not depend on that; "at 32 ms" is that figure at
# 31.25 frames a second, what each would take on an idle machine.
#   bench_peer.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (default: build/, 3 rounds, 20 s)
# BENCH_PEER_ALSO=PATH/Selenarium.scr adds another saver build to the turns (before and
# after a change, in the same run).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-3}
seconds=${3:-20}
settle=${BENCH_PEER_SETTLE:-6}
saver="$build/win64/bin/Selenarium.scr"
peer=/usr/libexec/xscreensaver/glplanet
[ -e "$saver" ] || { echo "missing $saver (build the win64 programs)" >&2; exit 1; }
if [ ! -x "$peer" ]; then
  echo "installing xscreensaver-gl-extra for $peer" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xscreensaver-gl-extra >/dev/null ||
    { echo "cannot install xscreensaver-gl-extra" >&2; exit 1; }
fi
export SELENARIUM_WINE_TEMPLATE=${SELENARIUM_WINE_TEMPLATE:-$build/win64/wine-template}
. "$root/tests/harness/wine_env.sh"
wine_env_start || exit 1
SELENARIUM_SEED_SKY_VIEW=1 SELENARIUM_SEED_SHOW_TEXT=1 SELENARIUM_SEED_SHOW_STAR=1 \
  bash "$root/scripts/seed_settings.sh" "$build"
wineserver -w  # each saver's run starts a wineserver of its own
wine_display=$DISPLAY

# The peer's own X server, as large as its screen.
peer_display='' peer_server=''
for _ in 1 2 3 4 5; do
  n=$(wine_env_free_display) || continue
  Xvfb ":$n" -screen 0 1536x1152x24 -nolisten tcp >"$WINE_ENV_DIR/peer_xvfb.log" 2>&1 &
  peer_server=$!
  if wait_until 15 wine_env_display_is_ours "$n" "$peer_server"; then peer_display=":$n"; break; fi
  kill "$peer_server" 2>/dev/null; wait "$peer_server" 2>/dev/null; peer_server=
done
[ -n "$peer_display" ] || { echo "cannot start the peer's X server" >&2; exit 1; }

# The swap counters.
swap_events=
library() { ldconfig -p | awk -v n="$1" '$1 == n { print $NF; exit }'; }
remove_probes() {
  perf probe -q -d probe_libGLX:selenarium_glx_swap -d probe_libEGL:selenarium_egl_swap >/dev/null 2>&1
}
if [ "$(id -u)" = 0 ] && command -v perf >/dev/null; then
  glx=$(library libGLX.so.0) egl=$(library libEGL.so.1)
  remove_probes
  if [ -n "$glx" ] && [ -n "$egl" ] &&
     perf probe -q -x "$glx" -a selenarium_glx_swap=glXSwapBuffers >/dev/null 2>&1 &&
     perf probe -q -x "$egl" -a selenarium_egl_swap=eglSwapBuffers >/dev/null 2>&1; then
    swap_events=probe_libGLX:selenarium_glx_swap,probe_libEGL:selenarium_egl_swap
  else
    remove_probes
    echo "no swap probes: frames are not counted" >&2
  fi
fi
finish() {
  [ -n "$swap_events" ] && remove_probes
  kill "$peer_server" 2>/dev/null; wait "$peer_server" 2>/dev/null
  wine_env_stop
}
trap finish EXIT

ticks=$(getconf CLK_TCK)
# "PID TICKS" for each process named: CPU ticks (user and system, every thread, the ended
# ones too).
cpu_ticks() {
  local pid
  for pid in "$@"; do awk -v p="$pid" '{ print p, $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; done
}
# The ticks of the processes between two snapshots, those alive at both only.
ticks_between() { awk 'NR == FNR { a[$1] = $2; next } ($1 in a) { s += $2 - a[$1] } END { print s + 0 }' "$1" "$2"; }
# The processes of this run's Wine prefix (but its X server), optionally only those whose
# command line holds a word.
prefix_pids() {
  local pid
  for pid in $(pgrep -u "$(id -u)" .); do
    [ "$pid" = "$WINE_ENV_XVFB_PID" ] && continue
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    if [ -z "${1:-}" ] || tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q -- "$1"; then echo "$pid"; fi
  done
}
# measure NAME PIDS... -- OTHERS... -- X_SERVER: over the next SECONDS, prints
# "NAME cores other-cores x-cores frames-per-second" (frames -1: not counted); the first
# PID is the one that swaps.
measure() {
  local name=$1; shift
  local main=() others=() x
  while [ "$1" != -- ]; do main+=("$1"); shift; done; shift
  while [ "$1" != -- ]; do others+=("$1"); shift; done; shift
  x=$1
  local at=$WINE_ENV_DIR/cpu t0 t1 frames=-1
  cpu_ticks "${main[@]}" >"$at.m0"; cpu_ticks "${others[@]}" >"$at.o0"; cpu_ticks "$x" >"$at.x0"
  t0=$(date +%s%N)
  if [ -n "$swap_events" ]; then
    perf stat -x, -e "$swap_events" -p "${main[0]}" -o "$at.swaps" -- sleep "$seconds" >/dev/null 2>&1
    frames=$(awk -F, '$1 ~ /^[0-9]+$/ { s += $1 } END { print s + 0 }' "$at.swaps")
  else
    sleep "$seconds"
  fi
  cpu_ticks "${main[@]}" >"$at.m1"; cpu_ticks "${others[@]}" >"$at.o1"; cpu_ticks "$x" >"$at.x1"
  t1=$(date +%s%N)
  awk -v n="$name" -v m="$(ticks_between "$at.m0" "$at.m1")" -v o="$(ticks_between "$at.o0" "$at.o1")" \
    -v x="$(ticks_between "$at.x0" "$at.x1")" -v t=$((t1 - t0)) -v hz="$ticks" -v f="$frames" \
    'BEGIN { s = t / 1e9; printf "%s %.3f %.3f %.3f %.2f\n", n, m / s / hz, o / s / hz, x / s / hz, f < 0 ? -1 : f / s }'
}

run_peer() {
  DISPLAY=$peer_display "$peer" -root --mode globe --delay 32000 >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  measure peer "$pid" -- -- "$peer_server"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
}

run_saver() {
  local name=$1 program=$2
  # File times stay real: with the clock's shift on them Wine takes the prefix for an old
  # one and updates it (wineboot, seconds of CPU) whenever its wineserver starts.
  # A first quarter, no eclipse (during one the sky view relights back to back).
  DISPLAY=$wine_display NO_FAKE_STAT=1 TZ=UTC0 at_clock '2005-10-10 20:00:00' wine "$program" /s >/dev/null 2>&1 &
  local launch=$! pid='' server='' others
  sleep "$settle"
  pid=$(prefix_pids "$(basename "$program")" | head -n 1)
  server=$(prefix_pids wineserver | head -n 1)
  if [ -z "$pid" ] || [ -z "$server" ]; then
    echo "$name: the saver is not running" >&2
  else
    others=$(prefix_pids | grep -vx -e "$pid" -e "$server" | tr '\n' ' ')
    # shellcheck disable=SC2086
    measure "$name" "$pid" "$server" -- $others -- "$WINE_ENV_XVFB_PID"
  fi
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  kill "$launch" 2>/dev/null; wait "$launch" 2>/dev/null
}

echo "== CPU of the whole process in cores (CPU seconds a second), $rounds rounds of $seconds s, interleaved;" \
  "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "   peer: glplanet --mode globe --delay 32000, 1536x1152; saver: Selenarium.scr /s under wine64, 1024x768," \
  "sky view, stars and panel (its process and the wineserver)"
printf '%-6s %-6s %9s %12s %10s %8s %13s\n' round who cores "other Wine" "X server" frames/s "CPU ms/frame"
results=$(mktemp)
for round in $(seq 1 "$rounds"); do
  {
    run_peer
    run_saver saver "$saver"
    if [ -n "${BENCH_PEER_ALSO:-}" ]; then run_saver also "$BENCH_PEER_ALSO"; fi
  } | while read -r who main other x fps; do
    perframe=-; awk -v f="$fps" 'BEGIN { exit !(f > 0) }' && perframe=$(awk -v m="$main" -v f="$fps" 'BEGIN { printf "%.1f", 1000 * m / f }')
    printf '%-6s %-6s %9s %12s %10s %8s %13s\n' "$round" "$who" "$main" "$other" "$x" "$fps" "$perframe"
    echo "$who $main $other $x $fps" >>"$results"
  done
done
awk '
  { n[$1]++; main[$1] += $2; other[$1] += $3; x[$1] += $4; if ($5 > 0) { fps[$1] += $5; cpf[$1] += $2 / $5; counted[$1]++ } }
  END {
    printf "mean over the rounds:\n"
    for (w in n) {
      printf "  %-6s %.3f cores, other Wine %.3f, X server %.3f", w, main[w] / n[w], other[w] / n[w], x[w] / n[w]
      if (counted[w] > 0) printf ", %.1f frames/s, %.1f CPU ms/frame, at 32 ms: %.2f cores", fps[w] / counted[w], 1000 * cpf[w] / counted[w], 31.25 * cpf[w] / counted[w]
      printf "\n"
    }
    if (n["peer"] > 0 && main["peer"] > 0) {
      for (w in n) if (w != "peer") {
        printf "ratio %s / peer: %.2f (cores as measured)", w, (main[w] / n[w]) / (main["peer"] / n["peer"])
        if (counted[w] > 0 && counted["peer"] > 0) printf ", %.2f (CPU per frame, the same at 32 ms)", (cpf[w] / counted[w]) / (cpf["peer"] / counted["peer"])
        printf "\n"
      }
    }
  }' "$results"
rm -f "$results"
