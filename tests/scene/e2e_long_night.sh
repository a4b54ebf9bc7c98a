#!/usr/bin/env bash
# The long night: the full-screen saver, the Moon as in the sky over Berlin, runs for more
# than two simulated days on a clock 900 times faster than real time, from Saturday 29
# October 2016, 18:00, to Monday 31 October, 19:00 (local time). On the way the clock
# passes two local midnights, the end of summer time (Sunday 03:00 CEST becomes 02:00
# CET), moonrises and moonsets, new lunar days and the new moon of 30 October, 18:38.
#
# Every three simulated hours a screenshot's lit fraction and the globe's turn are
# compared with the almanac at the screenshot's simulated instant, and the saver's memory
# (its process's resident size), kernel handles, GDI objects and windows are read; they
# must stay flat. Then the clock leaps 9 hours ahead and runs at real speed again, as after
# a resume from sleep: within 3 seconds the Moon shows the new phase and turn, and the
# panel's clock shows the new time.
#
# The machine's zone is Berlin's (the zone file seen as /etc/localtime in a mount
# namespace of the test's own) and TZ is unset, as on a Windows machine set to that zone:
# with a TZ string the C runtime keeps the zone's offset but applies its own (US) rules of
# daylight saving.
if [ -z "${LONG_NIGHT_NAMESPACE:-}" ]; then
  exec env LONG_NIGHT_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi
mount --bind /usr/share/zoneinfo/Europe/Berlin /etc/localtime || {
  echo "FAIL: cannot show the Berlin zone as the machine's zone (needs root)" >&2
  exit 1
}
unset TZ
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"
ALMANAC="$SELENARIUM_HOST_BIN/selenarium-almanac"
WATCH="$SELENARIUM_WIN64_BIN/saver_watch.exe"
GLOBE_MAP="$SELENARIUM_SOURCE_DIR/resources/source/moon/moon_full_4096x2048.pgm"
LAT=52.52 LON=13.40
START=$(date -d '2016-10-29 18:00:00' +%s)  # local time, summer time
RATE=900
HOURS=50
STEP_HOURS=3

scene_e2e_start
trap 'stop_saver; clock_clean; wine_env_stop' EXIT
seed SELENARIUM_SEED_SKY_VIEW=1 SELENARIUM_SEED_LATITUDE=$LAT SELENARIUM_SEED_LONGITUDE=$LON
# The saver's launch starts the wineserver, so the server shares the clock too.
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1

CLOCK_FILE=$WINE_ENV_DIR/clock
# Real speed until the first frame, so Wine starts as usual; then the night runs fast.
clock_set "$START" 1
(clock_run wine "$SAVER" /s >"$WINE_ENV_DIR/saver.log" 2>&1) &
SAVER_PID=$!
CLOCK_PID=$SAVER_PID

# The Linux process of the saver in this prefix.
saver_process() {
  local p
  for p in $(pgrep -f 'Selenarium\.scr'); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null; }
saver_alive() {
  kill -0 "$SAVER_PID" 2>/dev/null && return 0
  fail "the saver ended at $(local_time "$(clock_now)") (its last output: $(tail -n 5 "$WINE_ENV_DIR/saver.log" | tr '\n' '|'))"
  return 1
}
local_time() { date -d "@${1%.*}" '+%a %d %b %H:%M:%S %Z'; }

# almanac_at UNIX-SECONDS: "illuminatedFraction faceAngle librationLongitude librationLatitude scale"
almanac_at() {
  "$ALMANAC" --utc "$(date -u -d "@${1%.*}" +%Y-%m-%dT%H:%M:%S)" --lat $LAT --lon $LON --zone 0 --json |
    tr ',{}' '\n\n\n' | awk -F': ' '
      /"illuminatedFraction"/ { k = $2 } /"faceAngle"/ { f = $2 } /"librationLongitude"/ { l = $2 }
      /"librationLatitude"/ { b = $2 } /"moonDistance"/ { d = $2 }
      END { print k, f, l, b, 385000 / d }'
}
off_by() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; while (d > 180) d -= 360; while (d <= -180) d += 360; print (d < 0 ? -d : d) }'; }

# check_shot NAME FROM TO LAG: the screenshot NAME, taken between the simulated instants
# FROM and TO, shows the almanac's turn and lit fraction of an instant from FROM - LAG to
# TO (the frame on the screen was drawn a little before, the moon state is renewed every
# fourth frame and the drawn turn follows it over the next frames).
check_shot() {
  local name=$1 from=${2%.*} to=${3%.*} lag=$4 t k face lon lat scale turned lit
  local kmin=2 kmax=-1 best=360 steps=8
  read -r k face lon lat scale < <(almanac_at "$to")
  read -r turned < <("$MEASURE" turn-near "$WINE_ENV_DIR/$name.ppm" "$GLOBE_MAP" "$lon" "$lat" "$scale" "$face" 60 |
    awk '{print $2}')
  for ((i = 0; i <= steps; i++)); do
    t=$((from - lag + (to - from + lag) * i / steps))
    read -r k face _ < <(almanac_at "$t")
    read -r kmin kmax best < <(awk -v a="$kmin" -v b="$kmax" -v c="$best" -v k="$k" -v d="$(off_by "$turned" "$face")" \
      'BEGIN { print (k < a ? k : a), (k > b ? k : b), (d < c ? d : c) }')
  done
  lit=$(disc_field "$name" lit)
  check "$name, $(local_time "$to"): the globe turned as the almanac says (measured $turned, off by $best degrees)" \
    'v <= 1.5' "$best"
  # Near new moon the soft limb hides most of the thin crescent: the disc may show less.
  check "$name: lit fraction $lit, the almanac's $kmin to $kmax" 'v <= w + 0.03 && v >= w - 0.06' "$lit" "$kmax"
}

# take_resources NAME: "NAME rss=KB xserver=KB pid=P handles=H gdi=G windows=W"
RESOURCES=()
take_resources() {
  local pid line
  pid=$(saver_process) || { fail "$1: no saver process"; return 1; }
  line=$(wine "$WATCH" resources Selenarium.scr 2>/dev/null | tr -d '\r')
  RESOURCES+=("$1 rss=$(rss_kb "$pid") xserver=$(rss_kb "$WINE_ENV_XVFB_PID") $line")
}
field() { tr ' ' '\n' <<<"$1" | awk -F= -v k="$2" '$1 == k {print $2}'; }

frame_is_up() { shot probe >/dev/null 2>&1 && sky_beside_globe probe; }
if ! wait_until 90 frame_is_up; then
  fail "no frame drawn within 90 s (saver: $(tail -n 5 "$WINE_ENV_DIR/saver.log" | tr '\n' '|'))"
  finish
fi

# ---- The night, 900 times real speed ----
clock_jump 0 $RATE
night_from=$(clock_now) wall_from=$(date +%s.%N)
end=$((START + HOURS * 3600))
next=${night_from%.*}
SHOTS=()
while saver_alive; do
  now=$(clock_now)
  (( ${now%.*} >= end )) && break
  if (( ${now%.*} < next )); then
    sleep 0.1
    continue
  fi
  name=$(printf 'night%02d' $((${#SHOTS[@]} + 1)))
  before=$(clock_now)
  shot "$name"
  after=$(clock_now)
  SHOTS+=("$name $before $after")
  take_resources "$name"
  next=$((next + STEP_HOURS * 3600))
done
night_to=$(clock_now) wall_to=$(date +%s.%N)

# ---- The resume: real speed, then 9 hours ahead ----
clock_jump 0 1
sleep 2  # the drawn turn settles on the state of this moment
before=$(clock_now)
shot awake
after=$(clock_now)
jump_at=$(date +%s.%N)
clock_jump $((9 * 3600)) 1
since_jump() { awk -v a="$jump_at" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }
while saver_alive && awk -v e="$(since_jump)" 'BEGIN { exit !(e < 2.0) }'; do sleep 0.1; done
resumed=$(clock_now) resumed_wall=$(since_jump)
shot resumed
resumed_to=$(clock_now) resumed_wall_to=$(since_jump)
take_resources resumed
stop_saver

# ---- What the screenshots show ----
for s in "${SHOTS[@]}"; do
  read -r name from to <<<"$s"
  check_shot "$name" "$from" "$to" 1200
done

# What the night crossed, by the almanac and the zone at the screenshots' instants.
dates=() zones=() rises=0 sets=0 days=() newmoons=() previous=
for s in "${SHOTS[@]}"; do
  read -r name from to <<<"$s"
  read -r altitude day newmoon < <("$ALMANAC" --utc "$(date -u -d "@${to%.*}" +%Y-%m-%dT%H:%M:%S)" --lat $LAT \
    --lon $LON --zone 0 --json | tr ',{}' '\n\n\n' | awk -F': ' '
      /"moonAltitude"/ { a = $2 } /"lunarDay"/ { d = $2 } /"lastNewMoon"/ { n = $2 } END { print a, d, n }')
  dates+=("$(date -d "@${to%.*}" +%F)") zones+=("$(date -d "@${to%.*}" +%Z)") days+=("$day") newmoons+=("$newmoon")
  if [ -n "$previous" ]; then
    awk -v a="$previous" -v b="$altitude" 'BEGIN { exit !(a < 0 && b >= 0) }' && rises=$((rises + 1))
    awk -v a="$previous" -v b="$altitude" 'BEGIN { exit !(a >= 0 && b < 0) }' && sets=$((sets + 1))
  fi
  previous=$altitude
done
distinct() { printf '%s\n' "$@" | sort -u | tr '\n' ' '; }
check "the night crossed local midnight (dates $(distinct "${dates[@]}"))" 'v >= 3' "$(distinct "${dates[@]}" | wc -w)"
check "the night crossed the end of summer time (zones $(distinct "${zones[@]}"))" 'v == "CEST CET "' "$(printf '%s\n' "${zones[@]}" | uniq | tr '\n' ' ')"
check "the night saw moonrises and moonsets ($rises and $sets between screenshots)" 'v >= 1 && w >= 1' "$rises" "$sets"
check "the night saw new lunar days (days $(distinct "${days[@]}"))" 'v >= 2' "$(distinct "${days[@]}" | wc -w)"
check "the night crossed a new moon" 'v >= 2' "$(distinct "${newmoons[@]}" | wc -w)"

# The panel's clock: the best of the texts the saver could have drawn between FROM - 2 s
# and TO, against decoys an hour and nine hours off.
# read_clock NAME FROM TO: "SCORE OWN TEXT" of the best match, OWN 1 when it is one of
# the saver's own texts and 0 when a decoy won.
read_clock() {
  local name=$1 from=${2%.*} to=${3%.*} t epochs=() i=0 best
  for ((t = from - 2; t <= to; t++)); do epochs+=("$t"); done
  local real=${#epochs[@]}
  for t in $((from - 3600)) $((from + 3600)) $((from - 9 * 3600)); do epochs+=("$t"); done
  wine "$WATCH" clock English "$WINE_ENV_DIR/$name-clock" "${epochs[@]}" 2>/dev/null | tr -d '\r' >"$WINE_ENV_DIR/$name-clock.txt"
  local width; width=$(screen_width)
  local templates=()
  for ((i = 0; i < ${#epochs[@]}; i++)); do templates+=("$WINE_ENV_DIR/$name-clock-$i.pbm"); done
  best=$("$MEASURE" text "$WINE_ENV_DIR/$name.ppm" $((width / 2)) 0 "$width" 80 white "${templates[@]}" | sort -k2,2gr | head -n 1)
  read -r i score _ <<<"$best"
  echo "$score $((i < real)) $(sed -n "$((i + 1))p" "$WINE_ENV_DIR/$name-clock.txt" | cut -d' ' -f2-)"
}

read -r score own text < <(read_clock awake "$before" "$after")
check "before the leap the panel's clock reads $text (match $score)" 'v == 1 && w >= 0.97' "$own" "$score"
check_shot awake "$before" "$after" 30
read -r score own text < <(read_clock resumed "$resumed" "$resumed_to")
check "a screenshot $resumed_wall to $resumed_wall_to s after the leap to $(local_time "$resumed"): the panel's clock reads $text (match $score)" \
  'v == 1 && w >= 0.97' "$own" "$score"
check_shot resumed "$resumed" "$resumed_to" 3

# ---- Memory and handles ----
first=${RESOURCES[1]} last=${RESOURCES[-1]}
for r in "${RESOURCES[@]}"; do echo "resources: $r"; done
for key in handles gdi windows; do
  check "$key stay flat over the night (${first%% *} $(field "$first" $key), ${last%% *} $(field "$last" $key))" \
    'v >= 0 && w <= v + 2' "$(field "$first" $key)" "$(field "$last" $key)"
done
# Memory rises and falls by a megabyte as the panel's text cache fills and empties: the
# growth is the largest size of the second half of the run against that of the first
# (the first sample, taken while the saver settles, left out).
peak() { local r m=0 v; for r in "$@"; do v=$(field "$r" "$KEY"); ((v > m)) && m=$v; done; echo "$m"; }
half=$(( (${#RESOURCES[@]} + 1) / 2 ))
KEY=rss growth=$(( $(peak "${RESOURCES[@]:half}") - $(peak "${RESOURCES[@]:1:half-1}") ))
check "the saver's memory stays flat over the night (the second half's peak against the first's: $growth kB)" \
  'v < 4096' "$growth"
KEY=xserver xgrowth=$(( $(peak "${RESOURCES[@]:half}") - $(peak "${RESOURCES[@]:1:half-1}") ))
check "the X server's memory stays flat ($xgrowth kB)" 'v < 4096' "$xgrowth"

hours=$(awk -v a="$night_from" -v b="$night_to" 'BEGIN { printf "%.1f", (b - a) / 3600 }')
wall=$(awk -v a="$wall_from" -v b="$wall_to" 'BEGIN { printf "%.1f", b - a }')
check "at least 48 simulated hours ($hours) in at most 5 minutes ($wall s)" 'v >= 48 && w <= 300' "$hours" "$wall"
echo "figure: $hours simulated hours in $wall s, $(awk -v h="$hours" -v w="$wall" 'BEGIN { printf "%.1f", h / w * 60 }') simulated hours per wall minute; memory $(printf '%+d' "$growth") kB, handles $(field "$first" handles) -> $(field "$last" handles), GDI objects $(field "$first" gdi) -> $(field "$last" gdi)"
finish
