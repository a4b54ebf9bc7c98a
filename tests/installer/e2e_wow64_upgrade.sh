#!/usr/bin/env bash
# The shipped 32-bit installer on 64-bit Windows (WOW64) over an earlier 32-bit-only
# installation (its screensaver in syswow64, its entry, record and defaults in the 32-bit
# registry view, its folder in Program Files (x86)): it proposes the earlier folder, and
# afterwards one entry and one screensaver remain, the 64-bit ones, the user's settings and
# places are kept and the earlier copy is gone. The uninstaller, started as the Apps list
# starts it, then leaves nothing in either view or system folder.
set -u
. "$SELENARIUM_SOURCE_DIR/tests/installer/setup_e2e_lib.sh"
. "$SELENARIUM_SOURCE_DIR/tests/installer/wow64_e2e_lib.sh"
wow64_start
W=$SETUP_WORK
OLD='C:\Program Files (x86)\Selenarium 3D'
OLD_DIR=$(cpath "$OLD")
PLACES="python3 $SELENARIUM_SOURCE_DIR/tests/installer/place_file_edit.py"

# 1. The earlier installation, as a 32-bit installer that knew nothing of WOW64 left it:
#    its files, the 32-bit screensaver where GetSystemDirectory led it (syswow64), and in
#    the 32-bit view its entry, its record (the screensaver named as that program saw it)
#    and the machine-wide defaults.
mkdir -p "$OLD_DIR"
while IFS=$'\t' read -r name source; do cp "$source" "$OLD_DIR/$name"; done < <(setup_installed_files)
cp "$SETUP_BIN/Selenarium.scr" "$SYSWOW64/Selenarium.scr"
add32() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /reg:32 /f >/dev/null 2>&1; }
add32 "$ENTRY" DisplayName REG_SZ "Selenarium 3D Screensaver"
add32 "$ENTRY" DisplayVersion REG_SZ "1.0"
add32 "$ENTRY" InstallLocation REG_SZ "$OLD"
add32 "$ENTRY" UninstallString REG_SZ "\"$OLD\\uninstall.exe\""
add32 "$RECORD" InstallFolder REG_SZ "$OLD\\"
add32 "$RECORD" ScreenSaver REG_SZ 'C:\windows\system32\Selenarium.scr'
earlier_files() {
  echo 'C:\windows\system32\Selenarium.scr'
  setup_installed_files | cut -f 1 | while read -r name; do printf '%s\\%s\n' "$OLD" "$name"; done
}
wine reg add "$RECORD" /v Files /t REG_MULTI_SZ /s '|' /d "$(earlier_files | paste -sd '|')" /reg:32 /f >/dev/null
add32 "$RECORD" Language REG_DWORD 0
for name in places00:town_en places01:town_ru textures00:moon_globe_8192x2048.bmp textures01:moon_globe_256x128.bmp; do
  add32 "$MACHINE_SETTING" "${name%%:*}" REG_SZ "$OLD\\${name#*:}"
  wine reg add "$SETTING" /v "${name%%:*}" /t REG_SZ /d "$OLD\\${name#*:}" /f >/dev/null
done
check "earlier record in the 32-bit view" test "$(value_in_view 32 "$RECORD" InstallFolder)" = "$OLD\\"
check "earlier record lists its files" grep -Fqx "$OLD\\uninstall.exe" <<<"$(recorded_files_in_view 32)"
check "earlier entry only in the 32-bit view" eval '! key_in_view 64 "$ENTRY"'
#    The user's own choices: no stars, Russian, a place added and a shipped one deleted.
wine reg add "$SETTING" /v ShowStar /t REG_BINARY /d 00 /f >/dev/null
wine reg add "$SETTING" /v ShowText /t REG_BINARY /d 01 /f >/dev/null
wine reg add "$SETTING" /v Language /t REG_BINARY /d 01000000 /f >/dev/null
DELETED=$($PLACES "$OLD_DIR/town_en" names | sed -n 5p)
$PLACES "$OLD_DIR/town_en" add "My Dacha"
$PLACES "$OLD_DIR/town_en" delete "$DELETED"

# 2. The update.
install update || exit 1
check "proposes the earlier folder" test "$(field "$W/update-setup.txt" 1014)" = "$OLD"
check "says updated" test "$(field "$W/update.txt" text)" = "Setup is complete: Selenarium 3D has been updated"
check_one_native_saver update
check_native_registration update "$OLD"
check "the record no longer lists the earlier screensaver" \
  eval '! recorded_files_in_view 64 | grep -Fqi syswow64'
check "nothing in the 64-bit Program Files" test ! -e "$(cpath 'C:\Program Files\Selenarium 3D')"
check "stars stay off" test "$(value_in_view 64 "$SETTING" ShowStar)" = 00
check "language stays Russian" test "$(value_in_view 64 "$SETTING" Language)" = 01000000
check "places still in the earlier folder" test "$(value_in_view 64 "$SETTING" places00)" = "$OLD\\town_en"
check "added place kept" grep -qx "My Dacha" <<<"$($PLACES "$OLD_DIR/town_en" names)"
check "deleted place stays deleted" test -z "$(grep -x "$DELETED" <<<"$($PLACES "$OLD_DIR/town_en" names)")"
check "the map in place" same_file "$OLD_DIR/moon_globe_8192x2048.bmp" "$SETUP_DATA/moon_globe_8192x2048.bmp"
check "control panel given the System32 path" \
  grep -q ' desk.cpl,InstallScreenSaver C:\\windows\\system32\\Selenarium.scr$' "$RUNDLL_LOG"

# 3. Uninstall, as the Apps list runs it, while Selenarium is the current screensaver.
wine reg add "$DESKTOP" /v SCRNSAVE.EXE /d 'C:\windows\system32\Selenarium.scr' /f >/dev/null
wine reg add "$DESKTOP" /v ScreenSaveActive /d 1 /f >/dev/null
uninstall_as_apps_list removed || exit 1
check "uninstall reports" test "$(field "$W/removed.txt" text)" = "Selenarium 3D has been removed from this computer"
check_all_removed uninstalled "$OLD_DIR"
setup_e2e_finish
