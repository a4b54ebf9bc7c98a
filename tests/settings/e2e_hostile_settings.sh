#!/usr/bin/env bash
# Hostile values in the settings key. For each way of spoiling them (the wrong type, zero
# length, 64 KB, and not-a-number or infinite coordinates) every value of the key is
# written that way at once; then the real screensaver runs full-screen (/s) and in a
# preview parent (/p), and its configuration dialog opens (/c) and closes by OK and by
# Cancel. Each run must start, draw the Moon with each spoilt value's default (a grey
# globe without texture paths, the panel and the stars on, the request for a place when
# no coordinates can be read), end as it should (0 on a key or when the parent goes, 1
# for OK, 2 for Cancel), and leave the key exactly as it was written.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scene/scene_e2e.sh"
BIN=$SELENARIUM_WINE_TEST_BIN
DRIVER="$BIN/setup_driver.exe"
SAVER_DRIVER="$BIN/saver_test_driver.exe"
WHEN='2005-10-17 15:14:00' ZONE=MSK-3  # full moon
# Regions of the 1024 x 768 screen (left top right bottom): the panel's Sun and Moon block,
# the line that asks for a place, the sky beside the globe.
SUN_MOON="0 560 440 768" ASK_PLACE="100 0 500 30" SIDES_LEFT="0 120 180 560" SIDES_RIGHT="860 120 1024 700"
scene_e2e_start
started=$SECONDS
# A crash ends the program at once with a failure code instead of showing Wine's dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

# The normal settings of this build, whose texture paths the spoilt ones are made from.
seed
full_path=$(reg_query "$SETTING_KEY" textures00)
preview_path=$(reg_query "$SETTING_KEY" textures01)
places_path=$(reg_query "$SETTING_KEY" places00)

# write_key WAY: the key holds every value spoilt that way (a .reg file gives exact types
# and bytes, zero-length and 64 KB values included).
write_key() {
  python3 - "$1" "$WINE_ENV_DIR/hostile.reg" "$full_path" "$preview_path" "$places_path" <<'PY'
import struct, sys
way, out, full, preview, places = sys.argv[1:6]
key = r"HKEY_CURRENT_USER\SOFTWARE\Kestrelwick\Selenarium\Setting"

def hexes(data, kind=""):
    """hex:01,02,... wrapped with a backslash as regedit wraps long lines."""
    parts = ["%02x" % b for b in data]
    lines, line = [], "hex%s:" % kind
    for i, part in enumerate(parts):
        piece = part + ("," if i + 1 < len(parts) else "")
        if len(line) + len(piece) > 76:
            lines.append(line + "\\")
            line = "  "
        line += piece
    lines.append(line)
    return "\r\n".join(lines)

def text(s): return '"%s"' % s.replace("\\", "\\\\")
def dword(n): return "dword:%08x" % n
def double(x): return hexes(struct.pack("<d", x))

paths = ["textures00", "textures01", "places00", "places01"]
binaries = ["Language", "ShowStar", "ShowText", "Latitude", "Longitude", "PlaceOther",
            "CityCurrent_en", "CityCurrent_ru", "SkyView"]
values = {}
if way == "wrong-type":
    # Paths as binary (the right bytes, the wrong type) or a number; numbers as text or,
    # for the one-byte switches, a REG_DWORD 0 that must not switch them off.
    values["textures00"] = hexes(full.encode() + b"\0")
    values["textures01"] = hexes(preview.encode() + b"\0")
    values["places00"] = hexes(places.encode() + b"\0")
    values["places01"] = dword(1)
    values.update({"Language": text("1"), "ShowStar": dword(0), "ShowText": dword(0),
                   "Latitude": text("55.75"), "Longitude": text("37.62"), "PlaceOther": dword(1),
                   "CityCurrent_en": text("2"), "CityCurrent_ru": text("2"), "SkyView": text("0")})
elif way == "zero-length":
    values.update({n: hexes(b"", "(1)") for n in paths})
    values.update({n: hexes(b"") for n in binaries})
elif way == "64k":
    values.update({n: text("x" * 65535) for n in paths})
    values.update({n: hexes(bytes(65536)) for n in binaries})  # zeros: read in part, they would mean something
elif way in ("nan", "infinity"):
    # Only the coordinates spoilt; everything else sound, the place typed by hand.
    values.update({"textures00": text(full), "textures01": text(preview), "places00": text(places),
                   "places01": text(places.replace("town_en", "town_ru")), "Language": hexes(b"\0\0\0\0"),
                   "ShowStar": hexes(b"\1"), "ShowText": hexes(b"\1"), "PlaceOther": hexes(b"\1"),
                   "CityCurrent_en": hexes(b"\2\0\0\0"), "CityCurrent_ru": hexes(b"\1\0\0\0"),
                   "SkyView": hexes(b"\1\0\0\0")})
    nan, inf = float("nan"), float("inf")
    values["Latitude"], values["Longitude"] = (double(nan), double(-inf)) if way == "nan" else (double(inf), double(nan))
with open(out, "w", encoding="utf-16") as f:  # regedit's own file format
    f.write("Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n" % key)
    for name in paths + binaries:
        f.write('"%s"=%s\r\n' % (name, values[name]))
PY
  wine reg delete "$SETTING_KEY" /f >/dev/null 2>&1
  wine reg import "$(winpath "$WINE_ENV_DIR/hostile.reg")" >/dev/null 2>&1 || fail "$1: reg import"
  export_key "$WINE_ENV_DIR/written.reg"
}

export_key() {
  rm -f "$1"
  wine reg export "$SETTING_KEY" "$(winpath "$1")" /y >/dev/null 2>&1
}

# key_untouched WAY WHAT: the key is byte for byte as written.
key_untouched() {
  export_key "$WINE_ENV_DIR/now.reg"
  if cmp -s "$WINE_ENV_DIR/written.reg" "$WINE_ENV_DIR/now.reg"; then
    pass "$1: $2 left every value as it was"
  else
    fail "$1: $2 changed the key: $(diff <(iconv -f utf-16 -t utf-8 "$WINE_ENV_DIR/written.reg" | cut -c1-100) \
      <(iconv -f utf-16 -t utf-8 "$WINE_ENV_DIR/now.reg" | cut -c1-100) | head -n 6 | tr '\n' '|')"
  fi
}

saver_gone() { ! kill -0 "$SAVER_PID" 2>/dev/null; }
# ends_with CODE WAY WHAT: the program ends within 20 s with that exit code.
ends_with() {
  local rc=0
  if ! wait_until 20 saver_gone; then
    fail "$2: $3 still running after 20 s"; stop_saver; return
  fi
  wait "$SAVER_PID" || rc=$?
  SAVER_PID=
  check "$2: $3 ends with exit code $1 (got $rc)" "v == $1" "$rc"
}

# full_screen WAY: /s draws the Moon lit across with the defaults, and a key ends it.
full_screen() {
  local way=$1
  xdotool mousemove 500 400
  start_saver "$WHEN" "$ZONE" /s
  if ! wait_for_scene "$way-s"; then stop_saver; return; fi
  check "$way: /s draws the full Moon lit across" 'v > 0.9' "$(disc_field "$way-s" lit)"
  check "$way: the panel is on" 'v > 400' "$(count "$way-s" $SUN_MOON blue)"
  check "$way: the stars are on" 'v > 20' \
    "$(( $(count "$way-s" $SIDES_LEFT notsky) + $(count "$way-s" $SIDES_RIGHT notsky) ))"
  check "$way: no coordinates could be read, so the panel asks for a place" 'v > 80' \
    "$(count "$way-s" $ASK_PLACE red)"
  if [ "$way" = nan ] || [ "$way" = infinity ]; then
    check "$way: the texture path is sound, so the face shows its albedo" 'v > 2' "$(disc_field "$way-s" rough)"
  else
    check "$way: no texture path could be read, so the globe is plain grey" 'v < 1' "$(disc_field "$way-s" rough)"
  fi
  kill -0 "$SAVER_PID" 2>/dev/null || fail "$way: /s ended before the key"
  xdotool key space
  ends_with 0 "$way" "/s after a key"
}

# preview WAY: /p in a parent window draws the Moon lit across on the sky of the parent's
# client area, and ends when the parent goes. Wine draws OpenGL in a child window into an
# X window of its own (off the screen), which is where the picture is taken from.
preview() {
  local way=$1 out="$WINE_ENV_DIR/parent.out" parent
  : >"$out"
  wine "$SAVER_DRIVER" parent 100 100 320 240 "$(winpath "$WINE_ENV_DIR/parent.log")" >"$out" 2>/dev/null &
  local parent_pid=$!
  if ! wait_until 30 grep -q '[0-9]' "$out"; then fail "$way: no preview parent"; return; fi
  parent=$(tr -d '\r' <"$out" | head -n 1)
  start_saver "$WHEN" "$ZONE" /p "$parent"
  if wait_until 60 preview_drawn "$way-p"; then
    check "$way: /p draws the full Moon lit across on the sky in its parent" 'v > 0.9' "$(disc_field "$way-p" lit)"
  else
    fail "$way: /p drew no Moon in its parent"
  fi
  kill -0 "$SAVER_PID" 2>/dev/null || fail "$way: /p ended while its parent was there"
  wine "$SAVER_DRIVER" close "$parent" >/dev/null 2>&1
  ends_with 0 "$way" "/p after its parent closed"
  wait "$parent_pid" 2>/dev/null
}

# preview_drawn NAME: the preview's picture, 320 x 240, as NAME.ppm once it shows a globe
# on the sky (of the X windows that size, the one that does).
preview_drawn() {
  local id
  for id in $(xwininfo -root -tree | awk '/ 320x240\+/ && !/Preview parent/ {print $1}'); do
    import -window "$id" "$WINE_ENV_DIR/$1.png" 2>/dev/null &&
      convert "$WINE_ENV_DIR/$1.png" "ppm:$WINE_ENV_DIR/$1.ppm" &&
      [ "$(count "$1" 140 100 180 140 notsky)" -gt 1500 ] &&
      [ "$(count "$1" 2 80 38 160 sky)" -gt 2500 ] && return 0
  done
  return 1
}

# dialog WAY BUTTON CODE NAME: /c opens dialog 2003 showing the default place; the button
# ends it with the code.
dialog() {
  local way=$1 button=$2 code=$3 name=$4
  local texts="$WINE_ENV_DIR/$way-$name.txt"
  wine "$SAVER" /c >/dev/null 2>&1 &
  SAVER_PID=$!
  if wine "$DRIVER" dialog 1002 60 texts "$(winpath "$texts")" click "$button" >/dev/null 2>&1; then
    local shown
    shown=$(tr -d '\r' <"$texts" | awk -F'\t' '$1>=1003 && $1<=1008 {t[$1] = $2}
      END {for (id = 1003; id <= 1008; id++) printf "%s ", t[id]}')
    check "$way: /c shows the default place 55 8 0 / 60 8 0 (shows $shown)" 'v == "55 8 0 60 8 0 "' "$shown"
  else
    fail "$way: /c showed no configuration dialog"
  fi
  ends_with "$code" "$way" "/c by $name"
}

for way in ${HOSTILE_WAYS:-wrong-type zero-length 64k nan infinity}; do
  write_key "$way"
  full_screen "$way"
  key_untouched "$way" "/s"
  preview "$way"
  key_untouched "$way" "/p"
  dialog "$way" 1 1 OK
  key_untouched "$way" "/c and OK"
  dialog "$way" 2 2 Cancel
  key_untouched "$way" "/c and Cancel"
done
echo "hostile settings: $((SECONDS - started)) s"
finish
