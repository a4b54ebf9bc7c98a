# Helpers for the installer's end-to-end tests: a private Wine prefix and display, the
# installer and its test driver, the rundll32.exe double, and checks on the outcome.
# Source after setting `set -u`; call setup_e2e_start first.

. "$SELENARIUM_SOURCE_DIR/tests/harness/wine_env.sh"

# The installer under test (of the build the test runs, win64 or win32) and the test
# programs built with it.
SETUP_BIN=${SELENARIUM_WINE_BIN:-$SELENARIUM_WIN64_BIN}
SETUP_TEST_BIN=${SELENARIUM_WINE_TEST_BIN:-$SETUP_BIN}
SETUP_EXE="$SETUP_BIN/setup_selenarium.exe"
SETUP_DRIVER="$SETUP_TEST_BIN/setup_driver.exe"
SETUP_DATA="$SELENARIUM_HOST_BIN/../data"
# What Setup writes into a fresh install folder, each file with the one it must equal byte
# for byte: the files it carries as the host build made them, the texture it unpacks from
# the packed picture (what selenarium-unpack makes of it) and the relief file it unpacks from
# the relief's pack (what selenarium-relief unpack makes of it), the shipped city lists it
# keeps beside the user's, and its own copy as the uninstaller. Nothing else may be there;
# the packs are removed once unpacked, and the screensaver goes into the system folder.
setup_installed_files() {
  printf '%s\t%s\n' \
    license.txt "$SETUP_DATA/license.txt" \
    moon_globe_256x128.bmp "$SETUP_DATA/moon_globe_256x128.bmp" \
    moon_globe_8192x2048.bmp "$SETUP_DATA/moon_globe_8192x2048.bmp" \
    moon_relief_2048x1024.bin "$SETUP_DATA/moon_relief_2048x1024.bin" \
    readme.txt "$SETUP_DATA/readme.txt" \
    town_en "$SETUP_DATA/town_en" \
    town_en.shipped "$SETUP_DATA/town_en" \
    town_ru "$SETUP_DATA/town_ru" \
    town_ru.shipped "$SETUP_DATA/town_ru" \
    uninstall.exe "$SETUP_EXE"
}
SETUP_PACKED_PICTURE=moon_globe_4096x2048.pack
SETUP_PACKED_RELIEF=moon_relief_2048x1024.pack
SETUP_FAILURES=0
SETUP_PID=
# The locale the Windows programs run in (ru_RU.UTF-8 gives Wine the Windows-1251 code
# page a Russian system has); empty keeps the test's own.
SETUP_WINE_LANG=

setup_e2e_log() { echo "[setup-e2e] $*" >&2; }

# check DESCRIPTION COMMAND...: records a failure when COMMAND fails.
check() {
  local what=$1; shift
  if "$@"; then
    setup_e2e_log "ok: $what"
  else
    setup_e2e_log "FAILED: $what"
    SETUP_FAILURES=$((SETUP_FAILURES + 1))
  fi
}

setup_e2e_start() {
  wine_env_start || exit 1
  # Wine runs its own rundll32 from the system folder unless told to take the file there.
  # Only now: making a prefix needs Wine's own rundll32.
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};rundll32.exe=n"
  SETUP_WORK="$WINE_ENV_DIR/work"
  mkdir -p "$SETUP_WORK"
  # The display control panel is not part of Wine: a double records the hand-over.
  cp "$SETUP_TEST_BIN/rundll32_double.exe" "$WINEPREFIX/drive_c/windows/system32/rundll32.exe"
  SYSTEM32="$WINEPREFIX/drive_c/windows/system32"
  RUNDLL_LOG="$WINEPREFIX/drive_c/rundll32.log"
}

# The Linux path of a C: drive path such as 'C:\Program Files\X\'.
cpath() {
  local p=${1#C:}
  p=${p//\\//}
  echo "$WINEPREFIX/drive_c$p"
}

# run_setup [EXE]: starts the installer in the background.
run_setup() {
  local exe=${1:-$SETUP_EXE}
  wine_in_locale "$exe" >"$WINE_ENV_DIR/setup.log" 2>&1 &
  SETUP_PID=$!
}

setup_exited() { ! kill -0 "$SETUP_PID" 2>/dev/null; }

# drive STEP...: runs the test driver; false when a step failed.
drive() { wine_in_locale "$SETUP_DRIVER" "$@"; }

wine_in_locale() {
  if [ -n "$SETUP_WINE_LANG" ]; then
    LANG=$SETUP_WINE_LANG LC_ALL=$SETUP_WINE_LANG wine "$@"
  else
    wine "$@"
  fi
}

# field FILE KEY: one field of the driver's message or texts file.
field() { awk -F'\t' -v k="$2" '$1==k {sub(/^[^\t]*\t/, ""); print; exit}' "$1" | tr -d '\r'; }

# The settings key as Wine stores it (written when the wineserver has saved the registry).
SETTINGS_SECTION='[Software\\\\Kestrelwick\\\\Selenarium\\\\Setting]'
settings_values() {
  wineserver -w
  awk -v s="$SETTINGS_SECTION" 'index($0, s)==1 {on=1; next} /^\[/ {on=0} on && /^"/ {print}' \
    "$WINEPREFIX/user.reg"
}

# settled_screenshot FILE GEOMETRY: a screenshot once the region GEOMETRY (WxH+X+Y) is drawn,
# not one flat colour, and the same in two shots in a row: a dialog the driver has found may
# not be painted yet on a busy machine or under the emulator.
settled_screenshot() {
  local last="" now deadline=$((SECONDS + 20 * WINE_ENV_TIME_FACTOR))
  while :; do
    screenshot "$1" || return 1
    now=$(convert "$1" -crop "$2" +repage -format '%# %[fx:standard_deviation>0]' info:)
    if [ "$now" = "$last" ] && [ "${now##* }" = 1 ]; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || return 0
    last=$now
    sleep 0.3
  done
}

# same_file A B: byte-identical.
same_file() { cmp -s "$1" "$2"; }

# check_installed_files FOLDER: every file Setup writes into a fresh folder, as it should
# be, and nothing else there; the screensaver of the build under test in the system folder
# (a 32-bit Windows gets the 32-bit one, a 64-bit Windows the 64-bit one).
check_installed_files() {
  local folder=$1 name source
  while IFS=$'\t' read -r name source; do
    check "$name as it should be" same_file "$folder/$name" "$source"
  done < <(setup_installed_files)
  check "packed picture removed" test ! -e "$folder/$SETUP_PACKED_PICTURE"
  check "relief's pack removed" test ! -e "$folder/$SETUP_PACKED_RELIEF"
  check "nothing else in the folder" diff <(cd "$folder" && LC_ALL=C ls -A) \
    <(setup_installed_files | cut -f 1 | LC_ALL=C sort)
  check "screensaver in the system folder" same_file "$SYSTEM32/Selenarium.scr" "$SETUP_BIN/Selenarium.scr"
}

setup_e2e_finish() {
  if [ "$SETUP_FAILURES" -ne 0 ]; then
    setup_e2e_log "$SETUP_FAILURES check(s) failed"
    exit 1
  fi
  setup_e2e_log "all checks passed"
  exit 0
}
