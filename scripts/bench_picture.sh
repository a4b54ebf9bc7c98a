#!/usr/bin/env bash
# Figures for the packed Moon pictures.
#   bench_picture.sh [near|globe|relief|all]     (default: all)
# near:  moon_1024x1024.pack - pack size, PSNR of the rebuilt picture, decode time and speed,
#        and side by side in the same run 7z's PPMd on the same decoded bytes and the source
#        picture as PNG and as JPEG at the pack's PSNR (ImageMagick).
# globe: moon_globe_4096x2048.pack - pack size; PSNR against the source map over the near
#        side and over longitudes -100..+100, and against the map as packed; JPEG of the
#        packed map at the pack's PSNR; decode time natively and under Wine (the win64
#        build's selenarium-unpack-bench.exe), the whole unpacking run and its peak memory.
# relief: moon_relief_2048x1024.pack - its size against the source PNGs and 7z's PPMd and
#        xz on the relief file it unpacks into; the unpacking's time and peak memory natively.
#   SELENARIUM_BUILD_DIR  build folder holding host/ and win64/ (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELENARIUM_BUILD_DIR:-$root/build}
bin=$build/host/bin
data=$build/host/data
which=${1:-all}
case $which in near|globe|relief|all) ;; *) echo "usage: bench_picture.sh [near|globe|relief|all]" >&2; exit 2 ;; esac
convert=/usr/bin/convert   # ImageMagick itself, not a stand-in earlier on PATH
compare=/usr/bin/compare
for tool in "$bin/selenarium-unpack" "$bin/selenarium-unpack-bench" "$bin/selenarium-pack"; do
  [ -e "$tool" ] || { echo "bench_picture: $tool is missing; build the host first" >&2; exit 1; }
done
command -v 7z >/dev/null || { echo "bench_picture: 7z missing (apt-get install p7zip-full)" >&2; exit 1; }
[ -x "$convert" ] || { echo "bench_picture: ImageMagick missing (apt-get install imagemagick)" >&2; exit 1; }
work=$(mktemp -d /tmp/bench_picture.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The rebuilt picture of a texture: its left half, grey levels inverted, rows top-down.
texture_to_pgm() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
off = struct.unpack_from('<I', d, 10)[0]; w, h = struct.unpack_from('<ii', d, 18)
rows = [d[off + r * w: off + r * w + w // 2] for r in range(h)][::-1]
invert = bytes(255 - v for v in range(256))
open(sys.argv[2], 'wb').write(b'P5\n%d %d\n255\n' % (w // 2, h) + b''.join(rows).translate(invert))
PY
}

ms_now() { date +%s%N; }
best_ms() {   # best_ms REPEATS COMMAND...: fastest wall time of a command in ms
  local n=$1; shift; local best=
  for _ in $(seq "$n"); do
    local t0 t1; t0=$(ms_now); "$@" >/dev/null 2>&1; t1=$(ms_now)
    local ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.2f", us / 1000 }'
}

# jpeg_at_psnr PICTURE TARGET MEASURE: JPEG of PICTURE at the lowest quality whose PSNR
# (MEASURE DECODED.pgm prints it) reaches TARGET, and the one just below; prints both and
# sets jpeg_equal to the JPEG size at exactly TARGET, interpolated between them.
jpeg_at_psnr() {
  local picture=$1 target=$2 measure=$3 lo=50 hi=100 mid q size q_psnr
  while [ $((hi - lo)) -gt 1 ]; do
    mid=$(( (lo + hi) / 2 ))
    "$convert" "$picture" -quality "$mid" "$work/q.jpg"; "$convert" "$work/q.jpg" "$work/q.pgm"
    if awk -v a="$("$measure" "$work/q.pgm")" -v b="$target" 'BEGIN { exit !(a >= b) }'; then hi=$mid; else lo=$mid; fi
  done
  local jpeg=()
  for q in "$lo" "$hi"; do
    "$convert" "$picture" -quality "$q" "$work/q.jpg"; "$convert" "$work/q.jpg" "$work/q.pgm"
    size=$(stat -c %s "$work/q.jpg") q_psnr=$("$measure" "$work/q.pgm")
    jpeg+=("$size" "$q_psnr")
    echo "JPEG quality $q: $size bytes, PSNR $q_psnr dB"
  done
  jpeg_equal=$(awk -v s0="${jpeg[0]}" -v p0="${jpeg[1]}" -v s1="${jpeg[2]}" -v p1="${jpeg[3]}" -v pp="$target" 'BEGIN {
    t = (p1 > p0) ? (pp - p0) / (p1 - p0) : 1; if (t < 0) t = 0; if (t > 1) t = 1
    printf "%.0f", s0 + t * (s1 - s0) }')
}

bench_near() {
  local source_pgm=$root/resources/source/moon/moon_nearside_1024.pgm pack=$data/moon_1024x1024.pack
  [ -e "$pack" ] || { echo "bench_picture: $pack is missing; build the host first" >&2; exit 1; }
  echo "== near-side picture $(basename "$pack")"
  # PSNR of a grey picture (PGM) against the source.
  near_psnr() {
    python3 - "$source_pgm" "$1" <<'PY'
import math, sys
def pgm(path):
    data = open(path, 'rb').read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i+1].isspace(): i += 1
        if data[i:i+1] == b'#':
            i = data.index(b'\n', i); continue
        j = i
        while not data[j:j+1].isspace(): j += 1
        fields.append(data[i:j]); i = j
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[i+1:i+1+w*h]
w, h, a = pgm(sys.argv[1]); _, _, b = pgm(sys.argv[2])
sse = sum((x - y) ** 2 for x, y in zip(a, b))
print("%.3f" % (10 * math.log10(255 * 255 * w * h / sse) if sse else 99))
PY
  }
  "$bin/selenarium-unpack" "$pack" "$work/texture.bmp" >/dev/null
  texture_to_pgm "$work/texture.bmp" "$work/rebuilt.pgm"
  local pack_size pack_psnr level
  pack_size=$(stat -c %s "$pack")
  pack_psnr=$(near_psnr "$work/rebuilt.pgm")
  echo "pack size: $pack_size bytes"
  echo "pack PSNR: $pack_psnr dB"
  "$bin/selenarium-unpack-bench" "$pack" 15 --decoded "$work/decoded.bin"
  echo "selenarium-unpack whole run (process, file read, decode, rebuild, write): $(best_ms 7 "$bin/selenarium-unpack" "$pack" "$work/t.bmp") ms"
  for level in 5 9; do
    (cd "$work" && 7z a -bd -m0=PPMd -mx=$level "decoded$level.7z" decoded.bin >/dev/null)
    echo "7z PPMd (-mx=$level) of the decoded bytes: $(stat -c %s "$work/decoded$level.7z") bytes," \
         "decode (process, fastest of 7): $(best_ms 7 7z e -so "$work/decoded$level.7z") ms"
  done
  echo "selenarium-unpack-bench process (one decode, fastest of 7): $(best_ms 7 "$bin/selenarium-unpack-bench" "$pack" 1) ms"
  "$convert" "$source_pgm" "$work/source.png"
  echo "PNG of the source: $(stat -c %s "$work/source.png") bytes (lossless)"
  jpeg_at_psnr "$source_pgm" "$pack_psnr" near_psnr
  awk -v equal="$jpeg_equal" -v pack="$pack_size" -v pp="$pack_psnr" 'BEGIN {
    printf "JPEG at the pack'"'"'s PSNR (interpolated): %.0f bytes; pack / JPEG = %.3f\n", equal, pack / equal
    printf "goal (PSNR >= 36.3 dB and pack <= JPEG of equal PSNR): %s\n", (pp >= 36.3 && pack <= equal) ? "met" : "not met"
  }'
}

bench_globe() {
  local source_pgm=$root/resources/source/moon/moon_full_4096x2048.pgm pack=$data/moon_globe_4096x2048.pack
  local preview=$data/moon_globe_256x128.bmp win64=$build/win64/bin
  [ -e "$pack" ] || { echo "bench_picture: $pack is missing; build the host first" >&2; exit 1; }
  echo "== whole-globe map $(basename "$pack")"
  # PSNR of a globe map (PGM) against another over the texel columns of longitudes
  # -HALF..+HALF (every latitude); HALF 180: the whole map.
  band_psnr() {   # band_psnr A B HALF
    local w=4096 h=2048 from crop
    # The first column whose centre lies within: the least c with c + 0.5 >= w/2 - HALF w/360.
    from=$(awk -v w=$w -v d="$3" 'BEGIN { c = w / 2 - d * w / 360 - 0.5; printf "%d", (c <= int(c)) ? int(c) : int(c) + 1 }')
    crop="$((w - 2 * from))x$h+$from+0"
    { "$compare" -metric PSNR "$1[$crop]" "$2[$crop]" null: 2>&1 || true; } | awk '{ printf "%.3f", $1 }'
  }
  fringe_psnr() { band_psnr "$source_pgm" "$1" 100; }
  "$bin/selenarium-unpack" "$pack" "$work/globe.bmp" >/dev/null
  texture_to_pgm "$work/globe.bmp" "$work/globe.pgm"
  "$bin/selenarium-pack" "$source_pgm" - --globe --cut-map "$work/cut.pgm"
  local pack_size fringe
  pack_size=$(stat -c %s "$pack")
  fringe=$(fringe_psnr "$work/globe.pgm")
  echo "pack size: $pack_size bytes; preview texture $(basename "$preview"): $(stat -c %s "$preview") bytes"
  echo "PSNR against the source map: $(band_psnr "$source_pgm" "$work/globe.pgm" 90) dB over the near side" \
       "(longitudes -90..+90), $fringe dB over longitudes -100..+100"
  echo "PSNR against the map as packed (whole map): $(band_psnr "$work/cut.pgm" "$work/globe.pgm" 180) dB"
  echo "native:"
  "$bin/selenarium-unpack-bench" "$pack" 5 | sed 's/^/  /'
  echo "  selenarium-unpack whole run (process, file read, decode, rebuild, write), fastest of 3:" \
       "$(best_ms 3 "$bin/selenarium-unpack" "$pack" "$work/t.bmp") ms"
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "  selenarium-unpack peak memory (whole process): %M kB" "$bin/selenarium-unpack" "$pack" "$work/t.bmp" 2>&1 >/dev/null
  fi
  if [ -e "$win64/selenarium-unpack-bench.exe" ] && command -v wine >/dev/null; then
    echo "under Wine (win64 build):"
    (
      export SELENARIUM_WINE_TEMPLATE=${SELENARIUM_WINE_TEMPLATE:-$build/win64/wine-template}
      . "$root/tests/harness/wine_env.sh"
      wine_env_start >/dev/null 2>&1
      wine "$win64/selenarium-unpack-bench.exe" "Z:$pack" 5 | tr -d '\r' | sed 's/^/  /'
      echo "  selenarium-unpack.exe whole run (Wine's process start included), fastest of 3:" \
           "$(best_ms 3 wine "$win64/selenarium-unpack.exe" "Z:$pack" "Z:$work/t.bmp") ms;" \
           "Wine's process start alone (the program without arguments): $(best_ms 3 wine "$win64/selenarium-unpack.exe") ms"
    )
  else
    echo "under Wine: skipped (no win64 build or no wine)"
  fi
  "$convert" "$work/cut.pgm" "$work/cut.png"
  echo "PNG of the map as packed: $(stat -c %s "$work/cut.png") bytes (lossless)"
  echo "JPEG of the map as packed, PSNR over longitudes -100..+100 against the source map:"
  jpeg_at_psnr "$work/cut.pgm" "$fringe" fringe_psnr
  awk -v equal="$jpeg_equal" -v pack="$pack_size" 'BEGIN {
    printf "JPEG at the pack'"'"'s PSNR (interpolated): %.0f bytes; pack / JPEG = %.3f\n", equal, pack / equal }'
}

bench_relief() {
  local pack=$data/moon_relief_2048x1024.pack source=$root/resources/source/moon
  [ -e "$pack" ] && [ -e "$bin/selenarium-relief" ] || { echo "bench_picture: build the relief first" >&2; exit 1; }
  echo "relief: $(stat -c %s "$pack") bytes packed (tolerance 1); sources moon_normals.png" \
       "$(stat -c %s "$source/moon_normals.png") + moon_horizon.png $(stat -c %s "$source/moon_horizon.png") bytes"
  "$bin/selenarium-relief" unpack "$pack" "$work/relief.bin"
  echo "relief file: $(stat -c %s "$work/relief.bin") bytes;" \
       "7z PPMd of it: $(7z a -m0=PPMd -mx=9 "$work/relief.7z" "$work/relief.bin" >/dev/null && stat -c %s "$work/relief.7z") bytes;" \
       "xz -9: $(xz -9 -k -c "$work/relief.bin" | wc -c) bytes"
  echo "unpacking natively (read, decode, write), fastest of 5: $(best_ms 5 "$bin/selenarium-relief" unpack "$pack" "$work/r.bin") ms"
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "  peak memory (whole process): %M kB" "$bin/selenarium-relief" unpack "$pack" "$work/r.bin"
  fi
}

case $which in
  near) bench_near ;;
  globe) bench_globe ;;
  relief) bench_relief ;;
  all) bench_near; echo; bench_globe; echo; bench_relief ;;
esac
