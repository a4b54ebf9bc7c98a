#!/usr/bin/env bash
# Screens that change while the full-screen saver runs (an X server with the dummy video
# driver and RandR, as two monitors need): the resolution goes from 1024x768 to 1920x1080
# and back, a second monitor comes and goes, and the primary monitor changes. After each
# change the saver follows: its window covers every monitor again (the root window is
# painted a marker colour after each change, and no pixel keeps it), the Moon is round, in
# the middle of the primary monitor and sized for it, the panel's clock is on the primary
# monitor in a font for its size, the other monitor shows sky, the saver keeps running, its
# handles, GDI objects and windows are as many at the end as at the start, and more rounds
# of sizes leave its memory where the first left it.
#
# Windows tells top-level windows of a display change with WM_DISPLAYCHANGE; Wine 8 does
# not send it when RandR changes the screen, but the metrics and the monitor list that a
# running program reads change with it (saver_watch display-watch shows both).
here=$(cd "$(dirname "$0")" && pwd)
export WINE_ENV_MONITORS="1024x768+0+0" WINE_ENV_VIRTUAL=3840x1080
. "$here/scene_e2e.sh"
WATCH="$SELENARIUM_WIN64_BIN/saver_watch.exe"
SETTLE=20  # seconds a change may take to show

scene_e2e_start
trap 'stop_saver; wine_env_stop' EXIT
seed SELENARIUM_SEED_SHOW_STAR=0

# layout MONITOR... : the monitors now, each "WxH+X+Y" in X screen pixels, one for each
# output in turn; the one marked with a trailing "*" (else the first) is primary. The X
# screen shrinks or grows to hold them; the outputs beyond them go dark.
layout() {
  local i=0 m w h x y right=0 bottom=0 args=() primary=0
  [[ "$*" == *"*"* ]] && primary=-1
  for m in "$@"; do
    IFS='x+' read -r w h x y <<<"${m%\*}"
    xrandr --newmode $(wine_env_modeline "$w" "$h") 2>/dev/null  # known after the first time
    xrandr --addmode "DUMMY$i" "${w}x${h}_wine_env" 2>/dev/null
    args+=(--output "DUMMY$i" --mode "${w}x${h}_wine_env" --pos "${x}x${y}")
    if [[ "$m" == *"*" ]] || (( i == primary )); then args+=(--primary); fi
    (( x + w > right )) && right=$((x + w))
    (( y + h > bottom )) && bottom=$((y + h))
    i=$((i + 1))
  done
  for ((; i < 3; i++)); do args+=(--output "DUMMY$i" --off); done
  xrandr --fb "${right}x${bottom}" "${args[@]}" && [ "$(xrandr --listactivemonitors | head -n 1)" = "Monitors: $#" ]
}

# The primary of a list of monitors, then the others, without the mark.
primary_first() {
  local m others=() first=
  for m in "$@"; do
    if [[ "$m" == *"*" ]]; then first=${m%\*}; else others+=("$m"); fi
  done
  if [ -z "$first" ]; then first=${others[0]}; others=("${others[@]:1}"); fi
  echo "$first" "${others[@]}"
}

# area MONITOR: "X Y W H" of a "WxH+X+Y" monitor.
area() { local w h x y; IFS='x+' read -r w h x y <<<"$1"; echo "$x $y $w $h"; }
count_in() { local x y w h; read -r x y w h <<<"$2"; count "$1" "$x" "$y" $((x + w)) $((y + h)) "$3"; }

# shows_layout NAME PRIMARY OTHER...: a screenshot NAME in which every monitor is covered
# by the saver, the others with sky, and the Moon is round in the middle of the primary
# one, sized for it.
shows_layout() {
  local name=$1; shift
  shot "$name" >/dev/null 2>&1 || return 1
  local m x y w h
  for m in "$@"; do
    [ "$(count_in "$name" "$(area "$m")" marker)" -eq 0 ] || return 1
  done
  for m in "${@:2}"; do
    read -r x y w h <<<"$(area "$m")"
    (( $(count_in "$name" "$(area "$m")" sky) > w * h * 9 / 10 )) || return 1
  done
  local width height ratio cx cy short
  read -r x y w h <<<"$(area "$1")"
  read -r width height ratio cx cy < <("$MEASURE" diameters "$WINE_ENV_DIR/$name.ppm" $x $y $w $h)
  short=$((w < h ? w : h))
  awk -v r="$ratio" -v cx="$cx" -v cy="$cy" -v mx=$((x + w / 2)) -v my=$((y + h / 2)) -v d="$width" -v s="$short" \
    'BEGIN { exit !(r >= 0.99 && r <= 1.01 && (cx - mx) ^ 2 + (cy - my) ^ 2 < 9 && d / s > 0.72 && d / s < 0.78) }'
}

# change NAME MONITOR...: the screen changes to these monitors; the saver follows.
change() {
  local name=$1; shift
  if ! layout "$@" >>"$WINE_ENV_DIR/xrandr.log" 2>&1; then
    fail "$name: xrandr could not set the monitors $*"
    return
  fi
  # shellcheck disable=SC2046
  set -- $(primary_first "$@")
  xsetroot -solid '#ff00ff'
  local started; started=$(date +%s.%N)
  if wait_until $SETTLE shows_layout "$name" "$@"; then
    pass "$name: after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s every monitor is covered and the Moon is round in the middle of the primary ($*)"
  else
    local state=ended
    kill -0 "$SAVER_PID" 2>/dev/null && state="still running"
    local m what=""
    for m in "$@"; do what="$what [$m: $(count_in "$name" "$(area "$m")" marker) marker pixels]"; done
    read -r x y w h <<<"$(area "$1")"
    fail "$name: within $SETTLE s the saver ($state) did not follow:$what, Moon on the primary (width height ratio centre): $("$MEASURE" diameters "$WINE_ENV_DIR/$name.ppm" $x $y $w $h)"
    return
  fi
  local x y w h top clock
  read -r x y w h <<<"$(area "$1")"
  top=$((h / 10))
  clock=$(count "$name" $((x + w / 2)) "$y" $((x + w)) $((y + top)) white)
  # The panel's text grows with the primary monitor's height: its area with the square.
  check "$name: the panel's clock at the top right of the primary, sized for it ($clock pixels, $CLOCK_PIXELS at 768 lines)" \
    'v > 0.75 * w && v < 1.33 * w' "$clock" "$(awk -v c="$CLOCK_PIXELS" -v h="$h" 'BEGIN { print c * (h / 768) ^ 2 }')"
  local m
  for m in "${@:2}"; do
    read -r x y w h <<<"$(area "$m")"
    check "$name: the other monitor ($m) shows the sky" "v > $w * $h * 9 / 10" "$(count_in "$name" "$(area "$m")" sky)"
  done
  check "$name: the saver still runs" 'v == "yes"' "$(kill -0 "$SAVER_PID" 2>/dev/null && echo yes || echo no)"
}

resources() { wine "$WATCH" resources Selenarium.scr 2>/dev/null | tr -d '\r' | sed 's/^pid=[0-9]* //'; }
# The saver's resident memory, kB (its Linux process in this prefix).
saver_rss() {
  local p
  for p in $(pgrep -f 'Selenarium\.scr'); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      awk '/^VmRSS:/ {print $2}' "/proc/$p/status"
      return 0
    fi
  done
  echo 0
}

xsetroot -solid '#ff00ff'
start_saver '2005-10-17 15:14:00' MSK-3
if ! wait_until 90 shows_layout start 1024x768+0+0; then
  fail "the saver never covered the screen with the Moon in its middle"
  finish
fi
at_start=$(resources)
CLOCK_PIXELS=$(count start 512 0 1024 76 white)

change wide 1920x1080+0+0
change narrow 1024x768+0+0
change second-right 1024x768+0+0 1024x768+1024+0
change second-gone 1024x768+0+0
change two-again 1024x768+0+0 1024x768+1024+0
change primary-right 1024x768+0+0 '1024x768+1024+0*'
change primary-left '1024x768+0+0*' 1024x768+1024+0
# Memory settles at a higher mark after the first large screens (the allocators keep
# what they took); a leak would grow with every round. Three more rounds after one (six
# changes): less than 12 MB more, where leaking even a 1024x768 frame (3 MB) at every change
# would add 18 MB.
sizes=()
for round in 1 2 3 4; do
  change "wide-$round" 1920x1080+0+0
  change "narrow-$round" 1024x768+0+0
  sizes+=("$(saver_rss)")
done
check "the saver's memory stays as it was over rounds of sizes (kB after each: ${sizes[*]})" \
  'w - v < 12288' "${sizes[0]}" "${sizes[3]}"

if kill -0 "$SAVER_PID" 2>/dev/null; then
  at_end=$(resources)
  check "handles, GDI objects and windows as at the start (start: $at_start; end: $at_end)" 'v == w' "$at_start" "$at_end"
  xdotool key space
  if wait_until 30 eval '! kill -0 "$SAVER_PID" 2>/dev/null'; then
    rc=0
    wait "$SAVER_PID" || rc=$?
    check "a key still ends the run, with exit code 0" 'v == 0' "$rc"
    SAVER_PID=
  else
    fail "a key did not end the run"
  fi
fi
finish
