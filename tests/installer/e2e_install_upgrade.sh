#!/usr/bin/env bash
# A second installation over the first keeps the user's settings and places and says
# "updated"; a screensaver that runs is asked to be closed, with Retry, before anything
# changes; the uninstaller removes every file, key and entry and switches the screensaver off.
set -u
. "$SELENARIUM_SOURCE_DIR/tests/installer/setup_e2e_lib.sh"
setup_e2e_start
W=$SETUP_WORK
FOLDER=$(cpath 'C:\Program Files\Selenarium 3D\')
ENTRY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Selenarium'
SETTING='HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting'
PLACES="python3 $SELENARIUM_SOURCE_DIR/tests/installer/place_file_edit.py"
SAVER_DRIVER="$SELENARIUM_WIN64_BIN/saver_test_driver.exe"
SHIPPED_UPDATE='Setup is complete: Selenarium 3D has been updated'

# install NAME: Install in the setup dialog as it opens; the last message's text.
install() {
  run_setup
  # The first Wine start of a run can be slow on a busy machine.
  drive dialog 1014 120 click 1 dialog 1025 30 message "$(winpath "$W/$1.txt")" 1 120 || return 1
  wait_until 30 setup_exited
}
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value_of() { reg_query "$1" "$2"; }

# 1. A first installation, with its entry in the list of programs.
install first || exit 1
check "first run: complete" test "$(field "$W/first.txt" text)" = "Setup is complete"
check "entry names the program" test "$(wine reg query "$ENTRY" /v DisplayName 2>/dev/null | tr -d '\r' |
  sed -n 's/.*REG_SZ *//p')" = "Selenarium 3D Screensaver"
check "entry has the version" test "$(value_of "$ENTRY" DisplayVersion)" = "1.0"
check "entry runs the uninstaller" grep -qi 'uninstall.exe' <<<"$(wine reg query "$ENTRY" /v UninstallString | tr -d '\r')"
check "entry knows the folder" grep -q 'Selenarium 3D$' <<<"$(wine reg query "$ENTRY" /v InstallLocation | tr -d '\r')"
check "entry has a size" test "$(( $(value_of "$ENTRY" EstimatedSize) ))" -gt 1000
check "entry offers no repair" test "$(( $(value_of "$ENTRY" NoRepair) ))" = 1
check "uninstaller in the folder" test -s "$FOLDER/uninstall.exe"

# 2. The user's own choices: no stars, Russian, a place added and a shipped one deleted.
DELETED=$($PLACES "$FOLDER/town_en" names | sed -n 5p)
wine reg add "$SETTING" /v ShowStar /t REG_BINARY /d 00 /f >/dev/null
wine reg add "$SETTING" /v Language /t REG_BINARY /d 01000000 /f >/dev/null
$PLACES "$FOLDER/town_en" add "My Dacha"
$PLACES "$FOLDER/town_en" delete "$DELETED"

# 3. The second run keeps all of it.
install second || exit 1
check "second run: updated" test "$(field "$W/second.txt" text)" = "$SHIPPED_UPDATE"
check "stars stay off" test "$(value_of "$SETTING" ShowStar)" = 00
check "language stays Russian" test "$(value_of "$SETTING" Language)" = 01000000
check "added place kept" grep -qx "My Dacha" <<<"$($PLACES "$FOLDER/town_en" names)"
check "deleted place stays deleted" test -z "$(grep -x "$DELETED" <<<"$($PLACES "$FOLDER/town_en" names)")"
check "shipped places still there" test "$($PLACES "$FOLDER/town_en" names | wc -l)" -gt 100
check "screensaver replaced" same_file "$SYSTEM32/Selenarium.scr" "$SELENARIUM_WIN64_BIN/Selenarium.scr"

# 4. The installed screensaver runs: Install asks to close it and changes nothing until
#    Retry; Retry after closing it completes the update.
wine 'C:\windows\system32\Selenarium.scr' /w >"$WINE_ENV_DIR/saver.log" 2>&1 &
SAVER_PID=$!
saver_window() { wine "$SAVER_DRIVER" find WindowsScreenSaverClass 2>/dev/null | tr -d '\r' | grep -m1 .; }
check "screensaver runs" wait_until 60 saver_window
wine reg delete "$SETTING" /v textures01 /f >/dev/null 2>&1
run_setup
drive dialog 1014 60 click 1 dialog 1025 30 wait-message 60 || exit 1
check "nothing seeded while the screensaver runs" test -z "$(value_of "$SETTING" textures01)"
wine "$SAVER_DRIVER" post "$(saver_window)" 0x10 0 0 >/dev/null 2>&1   # WM_CLOSE
check "screensaver closed" wait_until 60 eval '! kill -0 $SAVER_PID 2>/dev/null'
drive message "$(winpath "$W/in_use.txt")" 4 30 message "$(winpath "$W/retried.txt")" 1 120 || exit 1
check "in use: says so" test "$(field "$W/in_use.txt" text)" = \
  'Selenarium.scr is in use and cannot be replaced.\n\rClose the screensaver and the Screen Saver Settings window (its preview runs it), then press Retry.'
check "in use: offers Retry" test "$(field "$W/in_use.txt" default)" = 4
check "Retry completes the update" test "$(field "$W/retried.txt" text)" = "$SHIPPED_UPDATE"
check "settings seeded after Retry" test -n "$(value_of "$SETTING" textures01)"
wait_until 30 setup_exited

# 5. Uninstall while Selenarium is the current screensaver.
wine reg add 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE /d 'C:\windows\system32\Selenarium.scr' /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v ScreenSaveActive /d 1 /f >/dev/null
wine 'C:\Program Files\Selenarium 3D\uninstall.exe' >"$WINE_ENV_DIR/uninstall.log" 2>&1 &
drive message "$(winpath "$W/confirm.txt")" 6 60 message "$(winpath "$W/removed.txt")" 1 120 || exit 1
check "uninstall asks first" test "$(field "$W/confirm.txt" text)" = \
  "Remove Selenarium 3D and all of its files from this computer?"
check "uninstall reports" test "$(field "$W/removed.txt" text)" = \
  "Selenarium 3D has been removed from this computer"
check "no screensaver left" test ! -e "$SYSTEM32/Selenarium.scr"
check "no install folder left" test ! -e "$FOLDER"
check "no user settings left" eval '! key_exists "HKCU\SOFTWARE\Kestrelwick"'
check "no machine settings left" eval '! key_exists "HKLM\SOFTWARE\Kestrelwick"'
check "no uninstall entry left" eval '! key_exists "$ENTRY"'
check "screensaver switched off" test "$(value_of 'HKCU\Control Panel\Desktop' ScreenSaveActive)" = 0
check "screensaver no longer chosen" test -z "$(value_of 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE)"
setup_e2e_finish
