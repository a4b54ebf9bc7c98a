#!/usr/bin/env bash
# Two monitors: the full-screen run covers both, the second one left or right of the
# primary. The root window is painted a marker colour first; no pixel of either monitor
# keeps it. The Moon is round in the middle of the primary with the panel beside it, the
# other monitor shows stars and no Moon, and moving the mouse or clicking on the other
# monitor ends the run.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"
DRIVER="$SELENARIUM_WIN64_BIN/saver_test_driver.exe"

# count_in NAME "X Y W H" CLASS
count_in() { local x y w h; read -r x y w h <<<"$2"; count "$1" "$x" "$y" $((x + w)) $((y + h)) "$3"; }

# Both monitors show the saver's sky: the marker is gone and the other monitor is mostly sky.
covered() {
  shot probe >/dev/null 2>&1 || return 1
  [ "$(count_in probe "$1" marker)" -eq 0 ] && [ "$(count_in probe "$2" marker)" -eq 0 ] &&
    (( $(count_in probe "$2" sky) > 1024 * 768 * 9 / 10 ))
}

saver_exited() { ! kill -0 "$SAVER_PID" 2>/dev/null; }

# run_monitors NAME MONITORS PRIMARY OTHER WINDOW_X CLOSE: areas "X Y W H" in X screen
# pixels; WINDOW_X is where Windows puts the saver window's left edge; CLOSE is the
# xdotool input on the other monitor that should end the run.
run_monitors() {
  local name=$1 primary=$3 other=$4 window_x=$5 close=$6
  WINE_ENV_MONITORS=$2
  scene_e2e_start
  seed
  xsetroot -solid '#ff00ff'
  shot "$name-before"
  check "$name: the marker shows before the run" 'v > 1024 * 768 * 0.99' "$(count_in "$name-before" "$other" marker)"

  local ox oy ow oh
  read -r ox oy ow oh <<<"$other"
  xdotool mousemove $((ox + ow / 2)) $((oy + oh / 2))
  start_saver '2005-10-17 15:14:00' MSK-3
  if ! wait_until 90 covered "$primary" "$other"; then
    fail "$name: the saver never covered both monitors"
    stop_saver; wine_env_stop; trap - EXIT
    return
  fi
  sleep 1
  shot "$name"

  local window
  window=$(wine "$DRIVER" find WindowsScreenSaverClass 2>/dev/null | tr -d '\r' | head -n 1)
  local info; info=$(wine "$DRIVER" info "$window" 2>/dev/null | tr -d '\r' | tr '\n' ' ')
  check "$name: one window over both monitors from x $window_x ($info)" \
    "index(v, \"x=$window_x y=0 width=2048 height=768\") > 0" "$info"
  check "$name: no pixel keeps the marker" 'v == 0' \
    "$(( $(count_in "$name" "$primary" marker) + $(count_in "$name" "$other" marker) ))"
  # Stars on the other monitor, and nothing as large as the Moon (some 270000 pixels).
  check "$name: the other monitor shows stars and no Moon" 'v > 20 && v < 30000' "$(count_in "$name" "$other" notsky)"
  read -r width height ratio cx cy < <("$MEASURE" diameters "$WINE_ENV_DIR/$name.ppm" $primary)
  local px py pw ph
  read -r px py pw ph <<<"$primary"
  check "$name: the Moon is round on the primary (width $width, height $height)" 'v >= 0.99 && v <= 1.01' "$ratio"
  check "$name: the Moon is in the middle of the primary ($cx, $cy)" \
    "(v - $((px + pw / 2))) ^ 2 + (w - $((py + ph / 2))) ^ 2 < 9" "$cx" "$cy"
  check "$name: the panel on the primary" 'v > 400' "$(count "$name" "$px" $((py + ph / 2)) $((px + pw / 2)) $((py + ph)) blue)"

  # shellcheck disable=SC2086
  xdotool $close
  if wait_until 30 saver_exited; then
    local rc=0
    wait "$SAVER_PID" || rc=$?
    check "$name: xdotool $close on the other monitor ends the run with exit code 0" 'v == 0' "$rc"
    SAVER_PID=
  else
    fail "$name: xdotool $close on the other monitor did not end the run"
  fi
  stop_saver
  wine_env_stop
  trap - EXIT
}

run_monitors right "1024x768+0+0 1024x768+1024+0" "0 0 1024 768" "1024 0 1024 768" 0 \
  "mousemove_relative 5 0"
run_monitors left "1024x768+1024+0 1024x768+0+0" "1024 0 1024 768" "0 0 1024 768" -1024 "click 1"
finish
