#!/usr/bin/env bash
# At 144 DPI (LogPixels 144): Wine's loader reads the programs' manifests (their DPI
# settings and common controls 6 reach probes that carry the same manifests, and not
# their twin without one), the probes run per-monitor DPI-aware with the real screen
# size, and the screensaver covers the whole screen with its panel laid out in real
# pixels, as at 96 DPI.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scene/scene_e2e.sh"
scene_e2e_start
BIN=$SELENARIUM_WIN64_BIN

manifest_of() {
  python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); from check_setup_resources import resources
sys.stdout.buffer.write(next(iter(resources(sys.argv[2]).get(24, {}).get(1, {0: b""}).values())))' \
    "$here/../installer" "$1" | md5sum
}
check "the probe carries the screensaver's manifest" 'v == w && v !~ /^d41d8cd9/' \
  "$(manifest_of "$BIN/manifest_probe.exe")" "$(manifest_of "$SAVER")"
check "the setup probe carries the installer's manifest" 'v == w && v !~ /^d41d8cd9/' \
  "$(manifest_of "$BIN/manifest_probe_setup.exe")" "$(manifest_of "$BIN/setup_selenarium.exe")"

# block_height NAME: the Sun and Moon block of a full-screen run, in pixels.
block_height() {
  seed SELENARIUM_SEED_SHOW_STAR=0
  start_saver '2005-10-12 16:00:00' MSK-4
  wait_for_scene "$1"
  stop_saver
  "$MEASURE" extent "$WINE_ENV_DIR/$1.ppm" 0 384 512 768 blue | awk '{ print $4 - $2 + 1 }'
}
at96=$(block_height dpi96)

wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
probe() { wine "$BIN/$1.exe" 2>/dev/null | tr -d '\r'; }
without=$(probe manifest_probe_plain)
value() { printf '%s\n' "$1" | awk -F= -v k="$2" '$1 == k { print $2 }'; }
echo "without a manifest: $(echo $without)"
check "without a manifest: no DPI settings and the older common controls (system32)" \
  'v == "" && tolower(w) ~ /system32/' "$(value "$without" dpiAware)" "$(value "$without" common_controls_file)"
for program in manifest_probe manifest_probe_setup; do
  with=$(probe $program)
  echo "$program: $(echo $with)"
  check "$program: dpiAware read from the manifest" 'v == "true/pm"' "$(value "$with" dpiAware)"
  check "$program: dpiAwareness read from the manifest, v2 first" 'v ~ /^PerMonitorV2/' "$(value "$with" dpiAwareness)"
  # Common controls 6 live in their side-by-side assembly.
  check "$program: common controls 6" 'tolower(v) ~ /winsxs.*common-controls_6595b64144ccf1df_6\./' \
    "$(value "$with" common_controls_file)"
  check "$program: per-monitor DPI-aware (2)" 'v == 2' "$(value "$with" awareness)"
  check "$program: the system reports 144 DPI" 'v == 144' "$(value "$with" system_dpi)"
  check "$program: the real screen size" 'v == "1024x768"' "$(value "$with" screen)"
done

at144=$(block_height dpi144)
check "the saver covers the screen at 144 DPI (sky beside the Moon on both sides)" 'v == 1' \
  "$(sky_beside_globe dpi144 && echo 1 || echo 0)"
check "the panel in real pixels: the block as high at 144 DPI as at 96 ($at144 vs $at96)" \
  'v > 100 && (v - w) ^ 2 <= 1' "$at144" "$at96"
finish
