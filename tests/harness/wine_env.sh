# Private Wine environment for one test: its own prefix (copied from a template made once
# per build), its own Xvfb display, and a clean-up that leaves no process behind.
# Source this file, then call wine_env_start; wine_env_stop runs on exit.
#
#   SELENARIUM_WINE_TEMPLATE  where the template prefix lives (made on first use)
#   WINE_ENV_SCREEN           Xvfb screen geometry, default 1024x768x24
#   WINE_ENV_MONITORS         several monitors instead: an Xorg server with the dummy video
#                             driver and one RandR output per monitor (Xvfb gives Wine only
#                             one). "WxH+X+Y WxH+X+Y ...", positions in X screen pixels; the
#                             first is the primary, which Wine puts at 0,0, so a monitor at
#                             a smaller X lies at negative coordinates. Needs root.
#   WINE_ENV_VIRTUAL          with WINE_ENV_MONITORS: the X screen's largest size "WxH", for
#                             tests that grow the monitors or add some while they run
#                             (default: just large enough for WINE_ENV_MONITORS)
#   SELENARIUM_WINE_ARCH      win32: wine, wineserver and winepath are those of the i386
#                             Wine (scripts/wine32), which sees the test's folders; the
#                             template is its prepared one (scripts/prepare_i386.sh)
#   SELENARIUM_WINE_SYSTEM    wow64: they are those of the WOW64 Wine 10 instead
#                             (scripts/wine_wow64, prepared by scripts/prepare_wow64.sh),
#                             whichever build the test runs: a 64-bit Windows that runs
#                             both the 64-bit programs and the 32-bit ones
#
# After wine_env_start: WINEPREFIX, DISPLAY, WINE_ENV_DIR (scratch folder) are set.
# WINE_ENV_TIME_FACTOR scales the deadlines of slow steps: the emulated i386 Wine takes
# some three times as long as wine64 to start a program or draw a frame.

: "${WINE_ENV_SCREEN:=1024x768x24}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
WINE_ENV_TIME_FACTOR=1
if [ "${SELENARIUM_WINE_SYSTEM:-}" = wow64 ]; then
  WINE_ENV_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
  . "$WINE_ENV_SCRIPTS/wow64_env.sh"
  export PATH="$WINE_ENV_SCRIPTS/wow64_bin:$PATH"
  export SELENARIUM_WINE_TEMPLATE=$WOW64_TEMPLATE
  # The programs under test, their data and the sources, read-only.
  export WOW64_SHARE="${SELENARIUM_SOURCE_DIR:-}:${SELENARIUM_HOST_BIN:+$SELENARIUM_HOST_BIN/..}:${SELENARIUM_WIN64_BIN:-}:${SELENARIUM_WIN32_BIN:-}:${SELENARIUM_WINE_BIN:-}:${SELENARIUM_WINE_TEST_BIN:-}"
elif [ "${SELENARIUM_WINE_ARCH:-}" = win32 ]; then
  WINE_ENV_TIME_FACTOR=3
  WINE_ENV_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
  . "$WINE_ENV_SCRIPTS/i386_env.sh"
  export PATH="$WINE_ENV_SCRIPTS/wine32_bin:$PATH"
  export SELENARIUM_WINE_TEMPLATE=$I386_TEMPLATE
  # The programs under test, their data and the sources, read-only.
  export WINE32_SHARE="${SELENARIUM_SOURCE_DIR:-}:${SELENARIUM_HOST_BIN:+$SELENARIUM_HOST_BIN/..}:${SELENARIUM_WINE_BIN:-}:${SELENARIUM_WINE_TEST_BIN:-}"
  # What runs them at a date faketime gives.
  export WINE32_CLOCK_SHIFT_LIBRARY="${SELENARIUM_HOST_BIN:-}/selenarium-clock-shift-i386.so"
fi
# No Mono or Gecko installer dialogs while a prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

WINE_ENV_XVFB_PID=
WINE_ENV_DIR=

wine_env_log() { echo "[wine_env] $*" >&2; }

# wait_until SECONDS COMMAND... : poll until COMMAND succeeds; 1 on timeout.
wait_until() {
  local limit=$1; shift
  local deadline=$(( $(date +%s%N) / 1000000 + limit * 1000 ))
  while ! "$@" >/dev/null 2>&1; do
    if (( $(date +%s%N) / 1000000 > deadline )); then return 1; fi
    sleep 0.1
  done
}

wine_env_make_template() {
  local template=$1
  if [ "${SELENARIUM_WINE_SYSTEM:-}" = wow64 ]; then
    [ -f "$template/.ready" ] && return 0
    wine_env_log "the WOW64 Wine has no template prefix: run scripts/prepare_wow64.sh as root"
    return 1
  fi
  if [ "${SELENARIUM_WINE_ARCH:-}" = win32 ]; then
    [ -f "$template/.ready" ] && return 0
    wine_env_log "the i386 Wine has no template prefix: run scripts/prepare_i386.sh as root"
    return 1
  fi
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    if [ ! -f "$template/.ready" ]; then
      rm -rf "$template"
      wine_env_log "creating template prefix $template"
      WINEPREFIX="$template" DISPLAY= wine wineboot -i >/dev/null 2>&1
      WINEPREFIX="$template" wineserver -w
      # Only a prefix that finished booting may serve as the template.
      if [ -f "$template/system.reg" ] && [ -f "$template/user.reg" ] \
         && [ -d "$template/drive_c/windows/system32" ]; then
        touch "$template/.ready"
      else
        wine_env_log "creating the template prefix failed"
        exit 1
      fi
    fi
  ) 9>"$template.lock"
}

wine_env_free_display() {
  local n
  for _ in $(seq 1 200); do
    n=$((100 + RANDOM % 800))
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      echo "$n"; return 0
    fi
  done
  return 1
}

wine_env_display_is_ours() {
  kill -0 "$2" 2>/dev/null || return 1
  [ "$(tr -dc '0-9' < "/tmp/.X$1-lock" 2>/dev/null)" = "$2" ] || return 1
  xdpyinfo -display ":$1" >/dev/null 2>&1
}

# A modeline for a WxH monitor at 60 Hz; the dummy driver shows any timing.
wine_env_modeline() {
  local w=$1 h=$2
  local ht=$((w + 320)) vt=$((h + 38))
  echo "${w}x${h}_wine_env $(awk -v a=$ht -v b=$vt 'BEGIN { printf "%.2f", a * b * 60 / 1e6 }')" \
    "$w $((w + 24)) $((w + 160)) $ht $h $((h + 3)) $((h + 9)) $vt -hsync -vsync"
}

# wine_env_xorg_config FILE MONITORS... : a dummy-driver server large enough for them.
wine_env_xorg_config() {
  local file=$1; shift
  local m w h x y right=0 bottom=0
  for m in "$@"; do
    IFS='x+' read -r w h x y <<<"$m"
    (( x + w > right )) && right=$((x + w))
    (( y + h > bottom )) && bottom=$((y + h))
  done
  if [ -n "${WINE_ENV_VIRTUAL:-}" ]; then
    IFS=x read -r w h <<<"$WINE_ENV_VIRTUAL"
    (( w > right )) && right=$w
    (( h > bottom )) && bottom=$h
  fi
  cat >"$file" <<EOF_CONFIG
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam $(( right * bottom * 4 / 1024 + 16384 ))
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $right $bottom
  EndSubSection
EndSection
EOF_CONFIG
}

# wine_env_xorg_outputs MONITORS... : one RandR output per monitor, the first primary.
wine_env_xorg_outputs() {
  local m w h x y i=0 args=()
  for m in "$@"; do
    IFS='x+' read -r w h x y <<<"$m"
    xrandr --newmode $(wine_env_modeline "$w" "$h") 2>/dev/null  # shared by equal monitors
    xrandr --addmode "DUMMY$i" "${w}x${h}_wine_env" || return 1
    args+=(--output "DUMMY$i" --mode "${w}x${h}_wine_env" --pos "${x}x${y}")
    (( i == 0 )) && args+=(--primary)
    i=$((i + 1))
  done
  xrandr "${args[@]}" || return 1
  [ "$(xrandr --listactivemonitors | head -n 1)" = "Monitors: $#" ]
}

# wine_env_server N : starts the X server of this test on display :N (WINE_ENV_XVFB_PID).
wine_env_server() {
  if [ -z "${WINE_ENV_MONITORS:-}" ]; then
    Xvfb ":$1" -screen 0 "$WINE_ENV_SCREEN" -nolisten tcp >"$WINE_ENV_DIR/xvfb.log" 2>&1 &
    WINE_ENV_XVFB_PID=$!
    return 0
  fi
  # shellcheck disable=SC2086
  wine_env_xorg_config "$WINE_ENV_DIR/xorg.conf" $WINE_ENV_MONITORS
  Xorg ":$1" -noreset -nolisten tcp -config "$WINE_ENV_DIR/xorg.conf" \
    -logfile "$WINE_ENV_DIR/xorg.log" >"$WINE_ENV_DIR/xorg.out" 2>&1 &
  WINE_ENV_XVFB_PID=$!
}

# The Wine the test asked for answers to `wine`: a missing runner would leave the host's
# Wine 8 to run the prefix of another Wine.
wine_env_check_runner() {
  local want=
  if [ "${SELENARIUM_WINE_SYSTEM:-}" = wow64 ]; then want=$WINE_ENV_SCRIPTS/wine_wow64
  elif [ "${SELENARIUM_WINE_ARCH:-}" = win32 ]; then want=$WINE_ENV_SCRIPTS/wine32
  else return 0; fi
  [ "$(readlink -f "$(command -v wine)")" = "$(readlink -f "$want")" ] && return 0
  wine_env_log "wine is $(command -v wine), not $want"
  return 1
}

wine_env_start() {
  local template=${SELENARIUM_WINE_TEMPLATE:-/tmp/selenarium-wine-template}
  wine_env_check_runner || return 1
  wine_env_make_template "$template" || return 1
  WINE_ENV_DIR=$(mktemp -d /tmp/selenarium-test.XXXXXX)
  export WINE_ENV_DIR
  cp -a "$template" "$WINE_ENV_DIR/prefix"
  export WINEPREFIX="$WINE_ENV_DIR/prefix"
  trap wine_env_stop EXIT
  local tries n
  for tries in 1 2 3 4 5; do
    n=$(wine_env_free_display) || continue
    wine_env_server "$n"
    # The display is ours only when the lock file names our server: another test may
    # have picked the same number a moment earlier.
    if wait_until 15 wine_env_display_is_ours "$n" "$WINE_ENV_XVFB_PID"; then
      export DISPLAY=":$n"
      # shellcheck disable=SC2086
      if [ -z "${WINE_ENV_MONITORS:-}" ] || wine_env_xorg_outputs $WINE_ENV_MONITORS \
           >>"$WINE_ENV_DIR/xorg.out" 2>&1; then
        return 0
      fi
      wine_env_log "could not set up the monitors $WINE_ENV_MONITORS"
    fi
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null; wait "$WINE_ENV_XVFB_PID" 2>/dev/null
    WINE_ENV_XVFB_PID=
  done
  wine_env_log "could not start the X server"
  return 1
}

wine_env_stop() {
  # Runs from the EXIT trap: never let a clean-up step change the test's exit status.
  local status=$?
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$WINE_ENV_XVFB_PID" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
  if [ -n "$WINE_ENV_DIR" ] && [ -z "${WINE_ENV_KEEP:-}" ]; then
    rm -rf "$WINE_ENV_DIR" || true
  fi
  return $status
}

# at_clock "YYYY-MM-DD HH:MM:SS" COMMAND... : runs COMMAND, and all it starts, with the clock
# at that local time (of TZ) and running on. libfaketime without its faketime wrapper: the
# wrapper leaves its semaphore behind when it is killed, and a later wrapper that gets the
# same process id then refuses to start.
at_clock() {
  local offset=$(( $(date -d "$1" +%s) - $(date +%s) ))
  shift
  if [ "$offset" -ge 0 ]; then offset="+$offset"; fi
  LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' FAKETIME=$offset "$@"
}

# A clock that a test steers while Wine runs: libfaketime reads the moment and the speed
# from a file at every look (so a test may speed the clock up, slow it down or jump it),
# and every process that Wine starts (the wineserver, the Windows programs) shares the
# launch's start, so all of them see the same time.
#   CLOCK_FILE="$WINE_ENV_DIR/clock"; clock_set EPOCH RATE; clock_run COMMAND... &
#   CLOCK_PID=$!   (the launch's process, which names the shared start)
#   clock_now      the simulated Unix time now, as the launched programs see it
#   clock_jump SECONDS RATE   the clock leaps SECONDS ahead and runs RATE times real time
# The monotonic clock stays real (a speed change would otherwise move it back); Wine's
# waits still run RATE times faster. File times stay real, or Wine takes the prefix for
# an old one and updates it at every start. Run the launch with `exec` so CLOCK_PID is the
# launched program's own process.
CLOCK_FILE=
CLOCK_PID=
clock_environment() {
  echo LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" \
    FAKETIME_NO_CACHE=1 FAKETIME_FMT=%s FAKETIME_DONT_RESET=1 FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
}
# clock_set EPOCH RATE : from the launch on, the clock reads EPOCH + RATE x real seconds.
clock_set() { echo "@$1 x$2" >"$CLOCK_FILE"; }
clock_run() {
  # shellcheck disable=SC2046
  exec env -u FAKETIME $(clock_environment) "$@"
}
# The launched programs' time: a process that joins their shared start reads it.
clock_now() {
  # shellcheck disable=SC2046
  env -u FAKETIME $(clock_environment) FAKETIME_SHARED="/faketime_sem_$CLOCK_PID /faketime_shm_$CLOCK_PID" \
    date +%s.%N
}
# clock_jump SECONDS RATE : the moment a resume from sleep shows, and a new speed.
clock_jump() {
  local now rate at
  rate=$(sed -E 's/.* x//' "$CLOCK_FILE")
  at=$(sed -E 's/^@([0-9]+) .*/\1/' "$CLOCK_FILE")
  now=$(clock_now)
  # The file's moment is where the clock would stand at the launch's start at that speed:
  # now + SECONDS = at' + (now - at) / rate * RATE'.
  awk -v now="$now" -v at="$at" -v r="$rate" -v jump="$1" -v r2="$2" \
    'BEGIN { printf "@%d x%s\n", now + jump - (now - at) / r * r2, r2 }' >"$CLOCK_FILE.new"
  mv "$CLOCK_FILE.new" "$CLOCK_FILE"
}
# The launch leaves its shared memory behind when it does not end of itself.
clock_clean() {
  if [ -n "$CLOCK_PID" ]; then rm -f "/dev/shm/faketime_shm_$CLOCK_PID" "/dev/shm/sem.faketime_sem_$CLOCK_PID"; fi
}

# winpath PATH : a Linux path as the Windows programs see it.
winpath() { local p=$1; echo "Z:${p//\//\\}"; }

# screenshot FILE.png : the whole screen of this test's display.
screenshot() { import -display "$DISPLAY" -window root "$1"; }

# pixel FILE.png X Y : prints "R G B" of one pixel.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 \
    | sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{printf "%d %d %d\n",$1,$2,$3}'
}

# reg_query KEY VALUE : the data column of one registry value ("" when missing).
reg_query() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1==v {print $NF}'
}
