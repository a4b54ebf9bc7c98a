# Helpers of the scene's end-to-end tests: run the screensaver under Wine with a fixed
# clock, zone and settings, take screenshots when its first frames are up, measure them.
# Source after setting nothing; needs the variables ctest gives e2e tests.
set -u
. "$SELENARIUM_SOURCE_DIR/tests/harness/wine_env.sh"

SAVER=${SCENE_E2E_SAVER:-${SELENARIUM_WINE_BIN:-$SELENARIUM_WIN64_BIN}/Selenarium.scr}
MEASURE="$SELENARIUM_HOST_BIN/shot_measure"
PROBE="$SELENARIUM_HOST_BIN/scene_light_probe"
BUILD_ROOT=$(cd "$SELENARIUM_HOST_BIN/../.." && pwd)
MOON_MAP="$SELENARIUM_SOURCE_DIR/resources/source/moon/moon_nearside_1024.pgm"
SETTING_KEY='HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting'
SAVER_PID=
FAILURES=0

fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
finish() { if [ "$FAILURES" -gt 0 ]; then echo "$FAILURES check(s) failed" >&2; exit 1; fi; echo "all checks passed"; }

scene_e2e_start() {
  for f in "$SAVER" "$MEASURE" "$PROBE"; do
    [ -e "$f" ] || { echo "missing $f" >&2; exit 1; }
  done
  wine_env_start || exit 1
}

# seed [NAME=VALUE...]: the installer's settings for this build, with overrides such as
# SELENARIUM_SEED_SHOW_TEXT=0 (see scripts/seed_settings.sh); the classic view unless
# SELENARIUM_SEED_SKY_VIEW=1 is given.
seed() { env SELENARIUM_SEED_SKY_VIEW=0 "$@" bash "$SELENARIUM_SOURCE_DIR/scripts/seed_settings.sh" "$BUILD_ROOT"; }
reg_set() { wine reg add "$SETTING_KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null; }
reg_del() { wine reg delete "$SETTING_KEY" /v "$1" /f >/dev/null 2>&1 || true; }

# start_saver "YYYY-MM-DD HH:MM:SS" TZ [ARGS...]: the local time in that zone.
start_saver() {
  local when=$1 zone=$2; shift 2
  TZ=$zone at_clock "$when" wine "$SAVER" "${@:-/s}" >"$WINE_ENV_DIR/saver.log" 2>&1 &
  SAVER_PID=$!
}

stop_saver() {
  if [ -n "$SAVER_PID" ]; then
    kill "$SAVER_PID" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wait "$SAVER_PID" 2>/dev/null
    SAVER_PID=
  fi
}

# shot NAME: a screenshot as $WINE_ENV_DIR/NAME.png and .ppm.
shot() {
  screenshot "$WINE_ENV_DIR/$1.png" && convert "$WINE_ENV_DIR/$1.png" "ppm:$WINE_ENV_DIR/$1.ppm"
}

# The screen's width and height in pixels.
screen_width() { echo "${WINE_ENV_SCREEN%%x*}"; }
screen_height() { local rest=${WINE_ENV_SCREEN#*x}; echo "${rest%%x*}"; }

# sky_beside_globe NAME: the sky colour fills most of two bands beside the globe, left and
# right (the globe's radius is 38.25% of the screen's shorter side).
sky_beside_globe() {
  local w h band y0 y1 need
  w=$(screen_width) h=$(screen_height)
  band=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w < h ? w : h; print int((w / 2 - 0.3825 * s) * 0.55) }')
  y0=$((h * 13 / 100)) y1=$((h * 85 / 100))
  need=$((band * (y1 - y0) * 3 / 4))
  [ "$(count "$1" 0 "$y0" "$band" "$y1" sky)" -gt "$need" ] &&
    [ "$(count "$1" $((w - band)) "$y0" "$w" "$y1" sky)" -gt "$need" ]
}

# A frame is up when the sky shows beside the globe.
globe_is_drawn() { shot probe >/dev/null 2>&1 && sky_beside_globe probe; }

# Waits for the first frames, then lets a few more pass so the panel is complete.
wait_for_scene() {
  local limit=$((90 * WINE_ENV_TIME_FACTOR))
  if ! wait_until "$limit" globe_is_drawn; then
    shot "${1:-timeout}"
    local state="ended"
    kill -0 "$SAVER_PID" 2>/dev/null && state="still running"
    fail "no frame drawn within $limit s (saver $state; its last output: $(tail -n 5 "$WINE_ENV_DIR/saver.log" | tr '\n' '|'))"
    return 1
  fi
  sleep 1  # a few more frames for the eye; correctness does not depend on it
  shot "$1"
}

# disc_field NAME FIELD: one field of "shot_measure disc" (lit, centroid-x, centroid-y,
# grey, sd, red, rough).
disc_field() {
  local line
  line=$("$MEASURE" disc "$WINE_ENV_DIR/$1.ppm")
  case $2 in
    lit) echo "$line" | awk '{print $2}' ;;
    centroid-x) echo "$line" | awk '{print $4}' ;;
    centroid-y) echo "$line" | awk '{print $5}' ;;
    grey) echo "$line" | awk '{print $7}' ;;
    sd) echo "$line" | awk '{print $9}' ;;
    red) echo "$line" | awk '{print $11}' ;;
    rough) echo "$line" | awk '{print $13}' ;;
  esac
}

# view NAME "local time" ZONE LAT LON SKYVIEW: a screenshot of the saver, no text or stars.
view() {
  seed SELENARIUM_SEED_SHOW_TEXT=0 SELENARIUM_SEED_SHOW_STAR=0 SELENARIUM_SEED_LATITUDE="$4" \
    SELENARIUM_SEED_LONGITUDE="$5" SELENARIUM_SEED_SKY_VIEW="$6"
  start_saver "$2" "$3"
  wait_for_scene "$1"
  stop_saver
}

# ring NAME ARGS...: the mean grey of "shot_measure ring" on the shot NAME.
ring() { "$MEASURE" ring "$WINE_ENV_DIR/$1.ppm" "${@:2}" | awk '{print $2}'; }

count() { "$MEASURE" count "$WINE_ENV_DIR/$1.ppm" "$2" "$3" "$4" "$5" "$6"; }

# check "description" awk-condition values...: e.g. check "lit > 0.9" 'v > 0.9' "$lit"
check() {
  local what=$1 condition=$2; shift 2
  if awk -v v="${1:-}" -v w="${2:-}" -v u="${3:-}" "BEGIN { exit !($condition) }"; then
    pass "$what ($*)"
  else
    fail "$what ($*)"
  fi
}

# run_on_screen GEOMETRY NAME "local time" ZONE [SEED_OVERRIDES...]: a Wine environment of
# its own on an Xvfb screen of that geometry (e.g. 1920x1080x24), one run of the saver
# and its screenshot, kept as $SCREEN_SHOTS/NAME.ppm after the environment is gone.
SCREEN_SHOTS=
run_on_screen() {
  local geometry=$1 name=$2 when=$3 zone=$4; shift 4
  if [ -z "$SCREEN_SHOTS" ]; then SCREEN_SHOTS=$(mktemp -d /tmp/selenarium-shots.XXXXXX); fi
  WINE_ENV_SCREEN=$geometry
  scene_e2e_start
  trap 'wine_env_stop; rm -rf "$SCREEN_SHOTS"' EXIT
  seed "$@"
  start_saver "$when" "$zone"
  wait_for_scene "$name" && cp "$WINE_ENV_DIR/$name.ppm" "$WINE_ENV_DIR/$name.png" "$SCREEN_SHOTS/"
  stop_saver
  wine_env_stop
  trap 'rm -rf "$SCREEN_SHOTS"' EXIT
}
