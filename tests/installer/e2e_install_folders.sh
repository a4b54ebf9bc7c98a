#!/usr/bin/env bash
# Folders: one that is not a full valid path is refused with its reason and the dialog
# stays open; a 250-character folder installs, and the installed screensaver finds its
# texture there (the textured Moon); with no settings of the user's own it starts from
# the machine-wide ones and still shows the textured Moon.
set -u
# The scene's helpers run and measure the screensaver; the installer's come second, so
# theirs (check) are the ones used here.
. "$SELENARIUM_SOURCE_DIR/tests/scene/scene_e2e.sh"
. "$SELENARIUM_SOURCE_DIR/tests/installer/setup_e2e_lib.sh"
setup_e2e_start
W=$SETUP_WORK
SAVER='C:\windows\system32\Selenarium.scr'

# 1. Refused folders, each with its reason; the setup dialog stays open for a correction.
run_setup
refused() {  # TYPED EXPECTED_TEXT
  drive dialog 1014 60 set-text 1014 "$1" click 1 message "$(winpath "$W/refused.txt")" 1 30 || return 1
  test "$(field "$W/refused.txt" text)" = "$2" && drive dialog 1014 5 && test ! -e "$RUNDLL_LOG"
}
check "drive letter twice refused" refused 'C:C:\x' \
  'Please type the full path of a folder, beginning with a drive letter, a colon and a backslash, for example C:\Program Files\Selenarium 3D'
check "forbidden character refused" refused 'C:\a|b' \
  'A folder name cannot contain any of these characters:\n\r< > : " | ? *'
check "device name refused" refused 'C:\Moon\NUL' \
  'A folder cannot be named . or .., nor with a device name such as CON, NUL, COM1 or LPT1, and its name cannot end with a dot or a space'
check "nothing written for refused folders" \
  eval '! wine reg query "HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting" >/dev/null 2>&1'
check "nothing installed for refused folders" test ! -e "$SYSTEM32/Selenarium.scr"

# 2. A 250-character folder, beyond the 260-character paths of the classic file calls
#    once the texture's name is added.
LONG='C:\Selenarium long folder'
while [ ${#LONG} -lt 250 ]; do LONG="$LONG\\Level $(printf '%03d' ${#LONG}) of a long path"; done
LONG=${LONG:0:250}
LONG=${LONG%[ .\\]}   # a level may not end with a blank or a dot
setup_e2e_log "folder of ${#LONG} characters"
drive dialog 1014 10 set-text 1014 "$LONG" click 1 dialog 1025 30 message "$(winpath "$W/long.txt")" 1 180 || exit 1
check "long folder: complete" test "$(field "$W/long.txt" text)" = "Setup is complete"
check "installer ends" wait_until 30 setup_exited
FOLDER=$(cpath "$LONG\\")
check "long folder: texture unpacked" same_file "$FOLDER/moon_globe_8192x2048.bmp" "$SETUP_DATA/moon_globe_8192x2048.bmp"
check "long folder: path stored whole" test "$(reg_query 'HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting' textures00)" = \
  "$(sed 's/.* //' <<<"$LONG")\moon_globe_8192x2048.bmp"

# 3. The installed screensaver shows the textured Moon from there (a full moon, no text,
#    no stars, so the globe is measured alone).
reg_set ShowText REG_BINARY 00
reg_set ShowStar REG_BINARY 00
start_saver '2005-10-17 15:14:00' MSK-3
wait_for_scene long_folder
stop_saver

# 4. No settings of the user's own: the machine-wide defaults the installer wrote stand in.
wine reg delete 'HKCU\SOFTWARE\Kestrelwick' /f >/dev/null
wine reg add 'HKLM\SOFTWARE\Kestrelwick\Selenarium\Setting' /v ShowText /t REG_BINARY /d 00 /f >/dev/null
wine reg add 'HKLM\SOFTWARE\Kestrelwick\Selenarium\Setting' /v ShowStar /t REG_BINARY /d 00 /f >/dev/null
start_saver '2005-10-17 15:14:00' MSK-3
wait_for_scene machine_defaults
stop_saver
check "machine defaults: the user's key is not made" eval '! wine reg query "HKCU\SOFTWARE\Kestrelwick\Selenarium\Setting" >/dev/null 2>&1'

# 5. For comparison, the globe without its texture: plain and smooth.
wine reg add 'HKLM\SOFTWARE\Kestrelwick\Selenarium\Setting' /v textures00 /d 'C:\nowhere\moon.bmp' /f >/dev/null
start_saver '2005-10-17 15:14:00' MSK-3
wait_for_scene grey
stop_saver
textured() {  # SHOT: the Moon's face shows its albedo, far rougher than the plain globe
  local rough grey
  rough=$(disc_field "$1" rough) grey=$(disc_field grey rough)
  setup_e2e_log "$1: roughness $rough, plain globe $grey"
  awk -v v="$rough" -v w="$grey" 'BEGIN { exit !(v > 3 * w && v > 0) }'
}
check "long folder: textured Moon" textured long_folder
check "machine defaults: textured Moon" textured machine_defaults
[ "$FAILURES" -eq 0 ] || SETUP_FAILURES=$((SETUP_FAILURES + FAILURES))
setup_e2e_finish
