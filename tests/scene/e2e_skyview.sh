#!/usr/bin/env bash
# The Moon as it stands in the observer's sky, under Wine with a fixed clock: the face is
# turned by the almanac's face angle (Sydney near full moon: nearly upside down; Moscow:
# half a right angle the other way), the libration point sits at the disc's centre, the
# disc's size follows the distance, the band that libration brings into view shows surface,
# the limb stays soft; with SkyView 0 the same instant shows the classic picture.
#
# The turn is measured by correlating the disc with the whole-globe source map seen with
# the almanac's libration, over every whole degree and then tenths. It must be the face
# angle within 1 degree: the drawn turn is the ephemeris' own (the first frame takes it at
# once), the clock moves the face by under 0.01 degrees in the seconds before the shot,
# and 1 degree moves the measured area's edge by 4 pixels on this screen, far more than
# the map's halving and the correlation's sampling blur.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scene_e2e.sh"
scene_e2e_start
ALMANAC="$SELENARIUM_HOST_BIN/selenarium-almanac"
GLOBE_MAP="$SELENARIUM_SOURCE_DIR/resources/source/moon/moon_full_4096x2048.pgm"

# physical UTC LAT LON: "faceAngle librationLongitude librationLatitude scale", the scale
# being the disc's size at the Moon's distance against the classic one.
physical() {
  "$ALMANAC" --utc "$1" --lat "$2" --lon "$3" --zone 0 --json | tr ',{}' '\n\n\n' | awk -F': ' '
    /"faceAngle"/ { f = $2 } /"librationLongitude"/ { l = $2 } /"librationLatitude"/ { b = $2 }
    /"moonDistance"/ { d = $2 }
    END { print f, l, b, 385000 / d }'
}


# turn_of NAME LIBRATION-LONGITUDE LIBRATION-LATITUDE SCALE: "angle size", the size being
# the disc's radius against the classic one that fits the map best.
turn_of() { "$MEASURE" turn "$WINE_ENV_DIR/$1.ppm" "$GLOBE_MAP" "$2" "$3" "$4" | awk '{print $2, $8}'; }
off_by() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; while (d > 180) d -= 360; while (d <= -180) d += 360; print (d < 0 ? -d : d) }'; }

# Sydney, 03:00 local time, the full moon past the meridian in the west.
read -r face lon lat scale < <(physical 2005-10-17T17:00:00 -33.87 151.21)
view sydney '2005-10-18 03:00:00' SYD-10 -33.87 151.21 1
view sydney-classic '2005-10-18 03:00:00' SYD-10 -33.87 151.21 0
read -r turned size < <(turn_of sydney "$lon" "$lat" "$scale")
read -r classic classic_size < <(turn_of sydney-classic 0 0 1)
check "Sydney: the face turned by the face angle $face (measured $turned)" 'v <= 1.0' "$(off_by "$turned" "$face")"
check "Sydney: nearly upside down against the classic view (measured $classic)" 'v > 135' "$(off_by "$turned" "$classic")"
check "SkyView 0: the classic view, north up (measured $classic)" 'v <= 1.0' "$(off_by "$classic" 0)"
read -r _ upright _ mirrored _ upside _ < <("$MEASURE" orient "$WINE_ENV_DIR/sydney-classic.ppm" "$MOON_MAP")
check "SkyView 0: the near side as the classic view has always shown it" 'v > 0.6 && v - w > 0.3 && v - u > 0.3' \
  "$upright" "$mirrored" "$upside"
check "the disc at 371,500 km is $scale of the classic one (measured $size, classic $classic_size)" \
  'v > u - 0.005 && v < u + 0.005 && w > 0.995 && w < 1.005' "$size" "$classic_size" "$scale"

# Moscow, 05:00 local time, the same full moon low in the south-west.
read -r face lon lat scale < <(physical 2005-10-18T01:00:00 55.75 37.62)
view moscow '2005-10-18 05:00:00' MSK-4 55.75 37.62 1
read -r turned size < <(turn_of moscow "$lon" "$lat" "$scale")
check "Moscow: the face turned by the face angle $face (measured $turned)" 'v <= 1.0' "$(off_by "$turned" "$face")"

# A first quarter with 7.5 degrees of libration in longitude: the lit limb is the one
# libration reveals (the band beyond longitude 90 E).
read -r face lon lat scale < <(physical 2005-01-17T12:00:00 55.75 37.62)
view quarter '2005-01-17 15:00:00' MSK-3 55.75 37.62 1
revealed=$(awk -v f="$face" -v l="$lon" -v b="$lat" 'BEGIN { print f + atan2(b, l) * 45 / atan2(1, 1) }')
band=$(ring quarter "$scale" 0.99 1.0 "$revealed" 20)
inside=$(ring quarter "$scale" 0.97 0.985 "$revealed" 20)
beyond=$(ring quarter "$scale" 1.0 1.02 "$revealed" 20)
check "the libration band at the limb shows surface (grey $band, just inside $inside, beyond the edge $beyond)" \
  'v > 0.75 * w && v > u + 25' "$band" "$inside" "$beyond"
lit=$(ring quarter "$scale" 0.95 0.97 "$revealed" 20)
check "the lit limb fades at the disc's edge (grey $lit, then $band)" 'w < 0.95 * v' "$lit" "$band"

# A clock set a thousand years ahead: the ephemeris' libration and distance are far from
# anything it was made for, and the saver still draws the globe and keeps running.
seed SELENARIUM_SEED_SHOW_TEXT=0 SELENARIUM_SEED_SHOW_STAR=0 SELENARIUM_SEED_SKY_VIEW=1
start_saver '2999-06-01 00:00:00' MSK-3
if wait_for_scene far; then
  state=ended
  kill -0 "$SAVER_PID" 2>/dev/null && state=running
  check "the year 2999: a globe drawn and the saver still $state after its first frames" 'v == "running"' "$state"
fi
stop_saver
finish
