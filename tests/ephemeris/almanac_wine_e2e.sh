#!/usr/bin/env bash
# The Windows almanac under Wine agrees with the host one, its figures to a close tolerance
# and its texts exactly, and takes its zone from the Windows zone information (with the
# runtime's daylight flag) exactly as the host takes it from TZ. POSIX TZ strings set both
# Wine's zone and the C runtime's.
set -uo pipefail
source "$SELENARIUM_SOURCE_DIR/tests/harness/wine_env.sh"
wine_env_start

host="$SELENARIUM_HOST_BIN/selenarium-almanac"
win="${SELENARIUM_WINE_BIN:-$SELENARIUM_WIN64_BIN}/selenarium-almanac.exe"
[ -x "$host" ] || { echo "missing $host"; exit 1; }
[ -f "$win" ] || { echo "missing $win"; exit 1; }

# How far a Windows build's figures may stray from the host's, relative to their size.
# win64: the two C runtimes' maths libraries may differ in the last bit (its sines come from
# the processor's x87 instructions); measured, its figures agree to 1.2e-14, and the bound
# leaves room for iterations such as the rise and set searches to carry that further.
# win32: the same arithmetic in SSE2 registers, its x87 sines those of the emulator, which
# computes them as the host's library does; measured, every figure equals the host's to the
# last bit. The bound allows a last-bit difference a hundredfold, while arithmetic in the x87
# unit's wider registers strays by 1e-10 in the rise and set times and fails it.
TOLERANCE=1e-9
[ "${SELENARIUM_WINE_ARCH:-}" = win32 ] && TOLERANCE=1e-12

# Compares two JSON outputs: the same keys in the same order, the almanac's known ones
# among them; the same text; numbers equal to TOLERANCE relative.
same_state() {
  python3 - "$1" "$2" "$TOLERANCE" <<'PY'
import json, sys
a, b, tolerance = json.loads(sys.argv[1]), json.loads(sys.argv[2]), float(sys.argv[3])
known = ["moonAzimuth", "moonAltitude", "moonRise", "moonSet", "sunAzimuth", "sunAltitude",
         "sunRise", "sunSet", "lunarDay", "lunarDayText", "lightVector", "lastNewMoon",
         "librationLongitude", "librationLatitude", "axisPositionAngle", "parallacticAngle", "faceAngle",
         "colongitude", "subsolarLatitude", "illuminatedFraction", "moonDistance", "eclipseType",
         "umbralMagnitude", "penumbralMagnitude", "moonTopocentricAltitude", "moonApparentAltitude",
         "sunApparentAltitude", "moonAzimuthFromNorth", "sunAzimuthFromNorth", "phaseName",
         "illuminatedPercent", "ageDays", "topocentricDistance", "apparentDiameter", "nextNewMoon",
         "nextFirstQuarter", "nextFullMoon", "nextLastQuarter", "nextEclipse"]
def close(x, y):
    if isinstance(x, dict):
        return isinstance(y, dict) and list(x) == list(y) and all(close(x[k], y[k]) for k in x)
    if isinstance(x, list):
        return isinstance(y, list) and len(x) == len(y) and all(close(p, q) for p, q in zip(x, y))
    if isinstance(x, str) or isinstance(x, bool) or x is None:
        return x == y
    return (isinstance(y, (int, float)) and not isinstance(y, bool)
            and abs(x - y) <= tolerance * max(1.0, abs(x), abs(y)))
ok = all(k in a for k in known) and close(a, b)
if not ok:
    print("differ:\n  %s\n  %s" % (json.dumps(a), json.dumps(b)))
sys.exit(0 if ok else 1)
PY
}

failures=0
# TZ, instant, latitude, longitude, the zone offset in force then (hours)
while read -r tz utc lat lon zone; do
  args=(--utc "$utc" --lat "$lat" --lon "$lon")
  expected=$(TZ=$tz "$host" "${args[@]}" --json --zone "$zone")
  from_host_zone=$(TZ=$tz "$host" "${args[@]}" --json)
  from_windows_zone=$(TZ=$tz wine "$win" "${args[@]}" --json | tr -d '\r')
  explicit_windows=$(TZ=UTC0 wine "$win" "${args[@]}" --json --zone "$zone" | tr -d '\r')
  for got in "$from_host_zone" "$from_windows_zone" "$explicit_windows"; do
    if ! same_state "$expected" "$got"; then
      echo "FAIL: TZ=$tz $utc at $lat, $lon (zone $zone)"
      failures=$((failures + 1))
    fi
  done
  # The report for people: the same text, every rounded figure included.
  host_text=$(TZ=$tz "$host" "${args[@]}")
  windows_text=$(TZ=$tz wine "$win" "${args[@]}" | tr -d '\r')
  if [ "$host_text" != "$windows_text" ]; then
    echo "FAIL: TZ=$tz $utc at $lat, $lon: the reports differ"
    diff <(echo "$host_text") <(echo "$windows_text")
    failures=$((failures + 1))
  fi
done <<'CASES'
EST5EDT 2005-07-01T12:00:00 40.7 -74.0 -4
EST5EDT 2005-12-01T03:30:00 40.7 -74.0 -5
IST-5:30 2005-10-12T12:00:00 28.6 77.2 5.5
MSK-3 2005-10-12T12:00:00 55.75 37.62 3
UTC0 2005-06-24T12:00:00 80.0 15.0 0
JST-9 2031-05-21T09:45:00 -33.87 151.21 9
IST-5:30 2025-09-07T18:12:00 28.6 77.2 5.5
UTC0 1610-01-10T23:59:59 -64.5 -179.9 0
CASES

# The total eclipse of 2025-09-07 at its greatest, as the Windows almanac prints it: a full
# moon, the next eclipse this one, seen from Moscow (the default place).
eclipse=$(TZ=UTC0 wine "$win" --utc 2025-09-07T18:12:00 --json | tr -d '\r')
if ! python3 -c 'import json, sys; d = json.loads(sys.argv[1]); n = d["nextEclipse"]; sys.exit(not (d["eclipseType"] == "total" and 1.35 < d["umbralMagnitude"] < 1.38 and d["phaseName"] == "full" and n["type"] == "total" and n["peak"].startswith("2025-09-07T18:1") and n["visible"] == "yes"))' "$eclipse"; then
  echo "FAIL: the eclipse of 2025-09-07 at 18:12 UT: $eclipse"
  failures=$((failures + 1))
fi

# No eclipse on: its magnitudes are null, not figures from far outside the shadow; the next
# one (2005-10-17, partial) is below Moscow's horizon.
for run in "$host" "wine $win"; do
  quiet=$(TZ=UTC0 $run --utc 2005-10-12T12:00:00 --json | tr -d '\r')
  if ! python3 -c 'import json, sys; d = json.loads(sys.argv[1]); n = d["nextEclipse"]; sys.exit(not (d["eclipseType"] == "none" and d["umbralMagnitude"] is None and d["penumbralMagnitude"] is None and n["type"] == "partial" and n["peak"].startswith("2005-10-17T12:0") and n["visible"] == "no"))' "$quiet"; then
    echo "FAIL: $run on 2005-10-12, no eclipse on: $quiet"
    failures=$((failures + 1))
  fi
done

# A bad argument: one line naming it, exit code 2, on Windows too.
message=$(wine "$win" --lat 91 2>&1 >/dev/null | tr -d '\r')
code=$?
if [ "$code" -ne 2 ] || [[ "$message" != *"--lat"* ]]; then
  echo "FAIL: bad --lat gave exit $code and '$message'"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "almanac agrees on host and Windows"
exit "$failures"
