#!/usr/bin/env bash
# The layer check fails on a shell file that includes a scene header and passes the scene's
# own allowed includes.
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/shell" "$tree/scene" "$tree/app"
printf '#include "scene/scene_state.h"\n' >"$tree/shell/saver_window.cpp"
printf '#include "ephemeris/moon_ephemeris.h"\n#include "settings/saver_settings.h"\n' >"$tree/scene/globe.cpp"
printf '#include "shell/saver_plugin.h"\n#include "scene/moon_scene.h"\n' >"$tree/app/main.cpp"
out=$(python3 "$check" "$tree" 2>&1)
rc=$?
[ "$rc" -eq 1 ] || { echo "FAIL: exit $rc for a crossing include: $out"; exit 1; }
grep -q 'shell/saver_window.cpp:1: shell includes scene/scene_state.h' <<<"$out" || { echo "FAIL: $out"; exit 1; }
! grep -q 'scene/globe.cpp\|app/main.cpp' <<<"$out" || { echo "FAIL: an allowed include was refused: $out"; exit 1; }
echo PASS
