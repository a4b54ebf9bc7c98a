#!/usr/bin/env bash
# The shipped screensaver as the system starts it: /s draws the sky and the textured Moon lit
# by the Sun, and a key ends it with exit code 0; /c opens configuration dialog 2003, whose
# Cancel ends it with 2; refused switches end it with -1 at once.
set -u
. "$SELENARIUM_SOURCE_DIR/tests/scene/scene_e2e.sh"
DRIVER="$SELENARIUM_WINE_TEST_BIN/setup_driver.exe"
scene_e2e_start

# saver_ends_with CODE WHAT: the saver ends soon, with that exit code.
saver_ends_with() {
  local rc=0 limit=$((20 * WINE_ENV_TIME_FACTOR))
  if ! wait_until "$limit" saver_gone; then
    fail "$2: still running after $limit s"; stop_saver; return
  fi
  wait "$SAVER_PID" || rc=$?
  SAVER_PID=
  check "$2 ends with exit code $1 (got $rc)" "v == $1" "$rc"
}
saver_gone() { ! kill -0 "$SAVER_PID" 2>/dev/null; }

seed SELENARIUM_SEED_SHOW_TEXT=0
xdotool mousemove 500 400  # the run ends on mouse movement, so the cursor stays put
started=$SECONDS
start_saver '2005-10-17 15:14:00' MSK-3 /s  # full moon over Moscow
if wait_for_scene full; then
  echo "first frame on the screen within $((SECONDS - started)) s"
  check "the sky fills the corners" 'v > 50000 && w > 50000' \
    "$(count full 0 100 120 650 sky)" "$(count full 904 100 1024 650 sky)"
  check "the full Moon is lit across" 'v > 0.93' "$(disc_field full lit)"
  check "the Moon shows its albedo" 'v > 15' "$(disc_field full sd)"
  read -r _ upright _ mirrored < <("$MEASURE" orient "$WINE_ENV_DIR/full.ppm" "$MOON_MAP")
  check "the texture is the near side, upright" 'v > 0.6 && v - w > 0.3' "$upright" "$mirrored"
  xdotool key space
  saver_ends_with 0 "a key"
fi
stop_saver

wine "$SAVER" /c >"$WINE_ENV_DIR/config.log" 2>&1 &
SAVER_PID=$!
# dialog_shows ID TEXT: a text of the dialog as the driver wrote it (id 0: its caption).
dialog_shows() {
  local got
  got=$(awk -F'\t' -v k="$1" '$1==k {sub(/^[^\t]*\t/, ""); print; exit}' "$WINE_ENV_DIR/config.txt" | tr -d '\r')
  if [ "$got" = "$2" ]; then pass "dialog 2003 text $1 '$2'"; else fail "dialog 2003 text $1 is '$got', not '$2'"; fi
}
if wine "$DRIVER" dialog 1002 120 texts "$(winpath "$WINE_ENV_DIR/config.txt")"; then
  for pair in "0| Selenarium" "1014|Show &stars" "1018|Show &text information" \
              "1012|Observer &place" "1016|&Add place in the list" "1017|&Delete place from the list"; do
    dialog_shows "${pair%%|*}" "${pair#*|}"
  done
  wine "$DRIVER" dialog 1002 10 click 2 >/dev/null
  saver_ends_with 2 "/c, Cancel"
else
  fail "/c showed no configuration dialog within 120 s"
fi
stop_saver

for switch in /x "/p abc" "/p 999999"; do
  # shellcheck disable=SC2086
  wine "$SAVER" $switch >/dev/null 2>&1 &
  SAVER_PID=$!
  saver_ends_with 255 "switch '$switch'"
done
finish
