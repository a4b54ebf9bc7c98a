#!/usr/bin/env bash
# The layer check fails on each kind of crossing planted in a small tree (a shell source
# including a scene header, the shell's library linking the scene's, a target built from
# another room's source, a resource script reading a scene header and one reading a
# settings header through a dialog header) and passes the uses the layers allow.
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# plant FILE TEXT: writes TEXT (printf escapes) into FILE below the tree.
plant() {
  mkdir -p "$(dirname "$tree/$1")"
  printf "$2" >"$tree/$1"
}

# The uses the layers allow.
plant scene/globe.cpp '#include "ephemeris/moon_ephemeris.h"\n#include "settings/saver_settings.h"\n#include "data_files/relief_map.h"\n'
plant app/main.cpp '#include "shell/saver_plugin.h"\n#include "scene/moon_scene.h"\n#include "dialog/config_dialog.h"\n'
plant dialog/dialog_ids.h '#define IDD_CONFIG_DIALOG 2003\n'
plant dialog/config_dialog.cpp '#include "settings/settings_store.h"\n#include "strings/ui_text_win.h"\n'
plant strings/maker.h '#include "strings/version.h"\n'
plant strings/version.h '#define VERSION 1\n'
plant resources/saver/saver.rc '#include <windows.h>\n#include "dialog/dialog_ids.h"\n#include "strings/maker.h"\n'
plant scene/CMakeLists.txt 'add_library(selenarium_scene STATIC globe.cpp)\ntarget_link_libraries(selenarium_scene PUBLIC\n  selenarium_ephemeris opengl32) # a comment (selenarium_shell)\n'
plant ephemeris/CMakeLists.txt 'add_library(selenarium_ephemeris STATIC time_scale.cpp)\n'
plant shell/CMakeLists.txt 'add_library(selenarium_shell STATIC saver_run.cpp)\ntarget_link_libraries(selenarium_shell PUBLIC opengl32)\n'
plant app/CMakeLists.txt 'add_executable(Selenarium WIN32 main.cpp)\ntarget_link_libraries(Selenarium PRIVATE selenarium_shell selenarium_scene)\n'
plant resources/saver/CMakeLists.txt 'target_sources(Selenarium PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/saver.rc")\n'
plant tests/shell/CMakeLists.txt 'add_executable(probe probe.cpp "${CMAKE_SOURCE_DIR}/shell/saver_run.cpp")\ntarget_link_libraries(probe PRIVATE selenarium_scene)\n'

out=$(python3 "$check" "$tree" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "exit $rc for allowed uses: $out"

# Each crossing alone must fail, naming where it is.
expect_crossing() {
  local what="$1" message="$2"
  out=$(python3 "$check" "$tree" 2>&1)
  rc=$?
  [ "$rc" -eq 1 ] || fail "$what: exit $rc: $out"
  grep -qF "$message" <<<"$out" || fail "$what: no '$message' in: $out"
  ! grep -qE '^(scene/|app/|dialog/config_dialog.cpp|tests/|resources/saver/)' <<<"$out" ||
    fail "$what: an allowed use was refused: $out"
}

plant shell/saver_window.cpp '#include "scene/scene_state.h"\n'
expect_crossing "an include" 'shell/saver_window.cpp:1: shell includes scene/scene_state.h'
rm "$tree/shell/saver_window.cpp"

cp "$tree/shell/CMakeLists.txt" "$tree/shell_cmake"
plant shell/CMakeLists.txt 'add_library(selenarium_shell STATIC saver_run.cpp)\ntarget_link_libraries(selenarium_shell\n  PUBLIC opengl32 selenarium_scene)\n'
expect_crossing "a link" 'shell/CMakeLists.txt:2: shell links selenarium_scene (scene)'
plant shell/CMakeLists.txt 'add_library(selenarium_shell STATIC saver_run.cpp "${PROJECT_SOURCE_DIR}/scene/globe.cpp")\n'
expect_crossing "another room's source" 'shell/CMakeLists.txt:1: shell builds ${PROJECT_SOURCE_DIR}/scene/globe.cpp (scene)'
mv "$tree/shell_cmake" "$tree/shell/CMakeLists.txt"

plant resources/art/icon.rc '#include "scene/scene_state.h"\n'
expect_crossing "a resource include" 'resources/art/icon.rc:1: resources reads scene/scene_state.h'
rm "$tree/resources/art/icon.rc"

plant dialog/dialog_ids.h '#include "settings/settings_names.h"\n#define IDD_CONFIG_DIALOG 2003\n'
expect_crossing "a header a resource script reads" \
  'dialog/dialog_ids.h:1: resources reads settings/settings_names.h through dialog/dialog_ids.h'

[ "$status" -eq 0 ] && echo PASS
exit "$status"
