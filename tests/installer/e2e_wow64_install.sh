#!/usr/bin/env bash
# The shipped 32-bit installer on 64-bit Windows (WOW64), fresh: it proposes the 64-bit
# Program Files, puts the 64-bit screensaver into the native system folder and nothing into
# the 32-bit one, registers in the 64-bit registry view, and hands the native control panel
# the System32 path. The screensaver, started from that path by a 64-bit program as the
# control panel starts it, draws the textured Moon with /s and ends with 0 on a key, and
# shows dialog 2003 with /c. The uninstaller, started as the Apps list starts it, removes
# it all and switches the screensaver off.
set -u
# The scene's helpers run and measure the screensaver; the installer's come second, so
# theirs (check) are the ones used here.
. "$SELENARIUM_SOURCE_DIR/tests/scene/scene_e2e.sh"
. "$SELENARIUM_SOURCE_DIR/tests/installer/setup_e2e_lib.sh"
. "$SELENARIUM_SOURCE_DIR/tests/installer/wow64_e2e_lib.sh"
wow64_start
W=$SETUP_WORK
FOLDER='C:\Program Files\Selenarium 3D'

# 1. A fresh installation into the folder proposed.
install fresh || exit 1
check "proposes the 64-bit Program Files" test "$(field "$W/fresh-setup.txt" 1014)" = "$FOLDER"
check "complete" test "$(field "$W/fresh.txt" text)" = "Setup is complete"
check "installer ends" wait_until 30 setup_exited
while IFS=$'\t' read -r name source; do
  check "$name in the folder" same_file "$(cpath "$FOLDER\\$name")" "$source"
done < <(setup_installed_files)
check "nothing in Program Files (x86)" test ! -e "$(cpath 'C:\Program Files (x86)\Selenarium 3D')"
check_one_native_saver fresh
check_native_registration fresh "$FOLDER"
check "user settings name the folder" test "$(value_in_view 64 "$SETTING" textures00)" = \
  "$FOLDER\\moon_globe_8192x2048.bmp"

# 2. The hand-over: the native (64-bit) control panel, once, given the System32 path.
check "control panel started once" test "$(wc -l <"$RUNDLL_LOG" 2>/dev/null)" = 1
check "the native control panel ran, not the 32-bit one" grep -qx '64 C:\\windows\\system32\\rundll32.exe' \
  "$RUNDLL_PROCESS_LOG"
check "control panel given the System32 path" \
  grep -q ' desk.cpl,InstallScreenSaver C:\\windows\\system32\\Selenarium.scr$' "$RUNDLL_LOG"
SAVER=$(tr -d '\r' <"$RUNDLL_LOG" | sed -n 's/.* desk\.cpl,InstallScreenSaver //p' | head -n 1)

# 3. The screensaver from that path, as the control panel starts it: the full Moon over
#    Moscow, without the panel, in the classic view (north up), so the globe is measured alone.
wine reg add "$SETTING" /v ShowText /t REG_BINARY /d 00 /f >/dev/null
wine reg add "$SETTING" /v SkyView /t REG_BINARY /d 00000000 /f >/dev/null
xdotool mousemove 500 400  # the run ends on mouse movement, so the cursor stays put
started=$SECONDS
start_saver '2005-10-17 15:14:00' MSK-3 /s
if wait_for_scene full; then
  setup_e2e_log "first frame within $((SECONDS - started)) s"
  check "/s: the full Moon is lit across" awk -v v="$(disc_field full lit)" 'BEGIN { exit !(v > 0.93) }'
  check "/s: the Moon shows its albedo (the installed map)" \
    awk -v v="$(disc_field full sd)" 'BEGIN { exit !(v > 15) }'
  read -r _ upright _ mirrored < <("$MEASURE" orient "$WINE_ENV_DIR/full.ppm" "$MOON_MAP")
  check "/s: the texture is the near side, upright ($upright, mirrored $mirrored)" \
    awk -v v="$upright" -v w="$mirrored" 'BEGIN { exit !(v > 0.6 && v - w > 0.3) }'
  xdotool key space
  saver_gone() { ! kill -0 "$SAVER_PID" 2>/dev/null; }
  if check "/s: a key ends it" wait_until 20 saver_gone; then
    rc=0; wait "$SAVER_PID" || rc=$?
    SAVER_PID=
    check "/s: exit code 0 (got $rc)" test "$rc" = 0
  fi
fi
stop_saver
wine "$SAVER" /c >"$WINE_ENV_DIR/config.log" 2>&1 &
SAVER_PID=$!
if check "/c: dialog 2003 opens" drive dialog 1002 60 texts "$(winpath "$W/config.txt")"; then
  check "/c: it is the screensaver's settings" test "$(field "$W/config.txt" 1014)" = "Show &stars"
  drive dialog 1002 10 click 2 >/dev/null
  check "/c: Cancel ends it" wait_until 20 eval '! kill -0 $SAVER_PID 2>/dev/null'
fi
stop_saver

# 4. Uninstall, as the Apps list runs it, while Selenarium is the current screensaver.
wine reg add "$DESKTOP" /v SCRNSAVE.EXE /d "$SAVER" /f >/dev/null
wine reg add "$DESKTOP" /v ScreenSaveActive /d 1 /f >/dev/null
uninstall_as_apps_list removed || exit 1
check "uninstall reports" test "$(field "$W/removed.txt" text)" = "Selenarium 3D has been removed from this computer"
check_all_removed uninstalled "$(cpath "$FOLDER")"
[ "$FAILURES" -eq 0 ] || SETUP_FAILURES=$((SETUP_FAILURES + FAILURES))
setup_e2e_finish
