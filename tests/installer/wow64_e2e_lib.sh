# Helpers for the tests of the shipped 32-bit installer on 64-bit Windows (WOW64), in the
# WOW64 Wine: the native and the 32-bit system folders, the two registry views, and the
# native control panel beside a 32-bit one. Source after setup_e2e_lib.sh; call wow64_start
# instead of setup_e2e_start.

# The 64-bit programs of the test: the screensaver the installer must put in place, the
# driver (the shell's side: it starts programs as Explorer and the Apps list do) and the
# native control panel's double.
WOW64_BIN=$SELENARIUM_WIN64_BIN
SETUP_DRIVER="$WOW64_BIN/setup_driver.exe"
ENTRY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Selenarium'
RECORD='HKLM\SOFTWARE\Kestrelwick\Selenarium'
MACHINE_SETTING='HKLM\SOFTWARE\Kestrelwick\Selenarium\Setting'
SETTING='HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting'
DESKTOP='HKCU\Control Panel\Desktop'

wow64_start() {
  [ "${SELENARIUM_WINE_SYSTEM:-}" = wow64 ] || { setup_e2e_log "not in the WOW64 Wine"; exit 1; }
  setup_e2e_start
  # The native system folder (the 64-bit one, "system32" on disk) and the 32-bit one; each
  # has its own control panel double, so a hand-over to the wrong one shows.
  SYSWOW64="$WINEPREFIX/drive_c/windows/syswow64"
  cp "$WOW64_BIN/rundll32_double.exe" "$SYSTEM32/rundll32.exe"
  cp "$SETUP_TEST_BIN/rundll32_double.exe" "$SYSWOW64/rundll32.exe"
  RUNDLL_PROCESS_LOG="$WINEPREFIX/drive_c/rundll32-process.log"
}

# A key or value in one registry view: 64 (the native one) or 32.
key_in_view() { wine reg query "$2" "/reg:$1" >/dev/null 2>&1; }
value_in_view() {  # VIEW KEY VALUE: the data of a value ("" when missing)
  wine reg query "$2" /v "$3" "/reg:$1" 2>/dev/null | tr -d '\r' |
    awk -v v="$3" '$1 == v { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
# The files on the installation's record in a view, one a line.
recorded_files_in_view() {
  value_in_view "$1" "$RECORD" Files | sed 's/\\0/\n/g'
}

# is_pe32plus FILE: a 64-bit Windows program (PE32+, AMD64).
is_pe32plus() {
  python3 - "$1" <<'PE'
import struct, sys
data = open(sys.argv[1], 'rb').read()
pe = struct.unpack_from('<I', data, 0x3c)[0]
machine = struct.unpack_from('<H', data, pe + 4)[0]
magic = struct.unpack_from('<H', data, pe + 24)[0]
sys.exit(0 if data[pe:pe + 4] == b'PE\0\0' and machine == 0x8664 and magic == 0x20b else 1)
PE
}

# install NAME: Install pressed in the setup dialog as it opens, after writing its texts to
# $SETUP_WORK/NAME-setup.txt; the outcome's message to $SETUP_WORK/NAME.txt.
install() {
  run_setup
  drive dialog 1014 120 texts "$(winpath "$SETUP_WORK/$1-setup.txt")" click 1 dialog 1025 30 \
    message "$(winpath "$SETUP_WORK/$1.txt")" 1 180 || return 1
  wait_until 30 setup_exited
}

# uninstall_as_apps_list NAME: the uninstall entry's command, as the native view keeps it,
# started by a 64-bit program as Settings' Apps list starts it; Yes to its question, and
# its last message to $SETUP_WORK/NAME.txt.
uninstall_as_apps_list() {
  local command
  command=$(value_in_view 64 "$ENTRY" UninstallString)
  setup_e2e_log "the Apps list runs: $command"
  [ -n "$command" ] || return 1
  drive start "$command" message "$(winpath "$SETUP_WORK/$1-confirm.txt")" 6 60 \
    message "$(winpath "$SETUP_WORK/$1.txt")" 1 120
}

# One screensaver after an installation: the 64-bit one, in the native system folder, none
# in the 32-bit one.
check_one_native_saver() {
  check "$1: screensaver in the native system32 is the 64-bit build" \
    same_file "$SYSTEM32/Selenarium.scr" "$WOW64_BIN/Selenarium.scr"
  check "$1: it is a PE32+ (AMD64) program" is_pe32plus "$SYSTEM32/Selenarium.scr"
  check "$1: no screensaver in syswow64" test ! -e "$SYSWOW64/Selenarium.scr"
}

# The installation registered in the native view only: its entry, record and machine-wide
# defaults, and none of them in the 32-bit view.
check_native_registration() {  # WHAT FOLDER(without backslash)
  check "$1: uninstall entry in the 64-bit view" key_in_view 64 "$ENTRY"
  check "$1: entry names the folder" test "$(value_in_view 64 "$ENTRY" InstallLocation)" = "$2"
  check "$1: no uninstall entry in the 32-bit view" eval '! key_in_view 32 "$ENTRY"'
  check "$1: machine-wide defaults in the 64-bit view" \
    test "$(value_in_view 64 "$MACHINE_SETTING" places00)" = "$2\\town_en"
  check "$1: record names the native screensaver" \
    test "$(value_in_view 64 "$RECORD" ScreenSaver)" = 'C:\windows\system32\Selenarium.scr'
  check "$1: nothing of ours in the 32-bit view" eval '! key_in_view 32 "HKLM\SOFTWARE\Kestrelwick"'
}

# After uninstalling: no screensaver in either system folder, no entry, record or settings
# in either view, the folder gone, and the screensaver switched off (it was the current one).
check_all_removed() {  # WHAT FOLDER(Linux path)
  check "$1: no screensaver in system32" test ! -e "$SYSTEM32/Selenarium.scr"
  check "$1: no screensaver in syswow64" test ! -e "$SYSWOW64/Selenarium.scr"
  check "$1: no install folder" test ! -e "$2"
  local view
  for view in 64 32; do
    check "$1: no uninstall entry in the $view-bit view" eval "! key_in_view $view \"\$ENTRY\""
    check "$1: no machine settings in the $view-bit view" eval "! key_in_view $view 'HKLM\SOFTWARE\Kestrelwick'"
  done
  check "$1: no user settings" eval '! key_in_view 64 "HKCU\SOFTWARE\Kestrelwick"'
  check "$1: screensaver switched off" test "$(value_in_view 64 "$DESKTOP" ScreenSaveActive)" = 0
  check "$1: screensaver no longer chosen" test -z "$(value_in_view 64 "$DESKTOP" SCRNSAVE.EXE)"
}
