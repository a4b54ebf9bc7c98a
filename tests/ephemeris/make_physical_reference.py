#!/usr/bin/python3
"""Prints the reference table of the Moon's physical ephemeris (physical_reference_table.inc).

Run by hand, never by the build or the tests, with Debian's python3-ephem (PyEphem):

    /usr/bin/python3 tests/ephemeris/make_physical_reference.py > tests/ephemeris/physical_reference_table.inc

Every value is taken as the Earth's centre sees it, except q, which belongs to the place:

- librationLongitude/-Latitude, colongitude, subsolarLatitude, illuminatedFraction and
  moonDistance are PyEphem's own (libration_long, libration_lat, colong, subsolar_lat,
  moon_phase, earth_distance), from a Moon computed for the date alone: with an observer,
  earth_distance becomes the distance from the observer (up to 6,400 km less).
- P: the Moon's north pole from the IAU rotation model of the Moon (which also carries the
  physical libration), precessed by PyEphem from J2000 to the mean equator of the date,
  against PyEphem's geocentric astrometric place of the Moon of the same date.
- The same rotation model turned on PyEphem's geocentric places of the Moon and the Sun
  (J2000, with their distances) gives a second libration, colongitude, subsolar latitude
  and illuminated fraction: PyEphem's own colong and moon_phase come from compact formulas
  that stray from its own precise places by up to 0.3 deg and 0.003, and its libration
  sits some 0.02 deg off the rotation model's mean-Earth frame.
- q: from PyEphem's apparent geocentric place of the Moon (g_ra, g_dec) and its apparent
  local sidereal time for the place; the scene's "up" is the geocentric Moon's too.

On stderr it prints how far PyEphem's own values lie from the rotation model's: the spread
of the reference's own models.
"""

import math
import random
import sys

import ephem

DEG = 180.0 / math.pi
KM_PER_AU = ephem.meters_per_au / 1000.0

PLACES = [
    ("Moscow", 55.75, 37.62),
    ("New York", 40.71, -74.01),
    ("Tokyo", 35.68, 139.69),
    ("Reykjavik", 64.15, -21.94),
    ("Quito", -0.18, -78.47),
    ("Singapore", 1.35, 103.82),
    ("Honolulu", 21.31, -157.86),
    ("Sydney", -33.87, 151.21),
    ("Cape Town", -33.92, 18.42),
    ("Ushuaia", -54.80, -68.30),
]
CASES_PER_PLACE = 8
FIRST = ephem.Date("1950/01/01 00:00:00")
LAST = ephem.Date("2050/12/31 23:59:59")


def iau_moon_frame(days):
    """Pole (right ascension, declination, J2000) and prime meridian angle W of the Moon,
    IAU working group model, for days from J2000 (the model's TDB; UT is close enough for
    angles that move at most 0.02 deg a day, and W is only used for the cross-check)."""
    t = days / 36525.0
    e = [0.0] + [math.radians(a + b * days) for a, b in (
        (125.045, -0.0529921), (250.089, -0.1059842), (260.008, 13.0120009),
        (176.625, 13.3407154), (357.529, 0.9856003), (311.589, 26.4057084),
        (134.963, 13.0649930), (276.617, 0.3287146), (34.226, 1.7484877),
        (15.134, -0.1589763), (119.743, 0.0036096), (239.961, 0.1643573),
        (25.053, 12.9590088))]
    s = [math.sin(x) for x in e]
    c = [math.cos(x) for x in e]
    ra = (269.9949 + 0.0031 * t - 3.8787 * s[1] - 0.1204 * s[2] + 0.0700 * s[3] - 0.0172 * s[4]
          + 0.0072 * s[6] - 0.0052 * s[10] + 0.0043 * s[13])
    dec = (66.5392 + 0.0130 * t + 1.5419 * c[1] + 0.0239 * c[2] - 0.0278 * c[3] + 0.0068 * c[4]
           - 0.0029 * c[6] + 0.0009 * c[7] + 0.0008 * c[10] - 0.0009 * c[13])
    w = (38.3213 + 13.17635815 * days - 1.4e-12 * days * days + 3.5610 * s[1] + 0.1208 * s[2]
         - 0.0642 * s[3] + 0.0158 * s[4] + 0.0252 * s[5] - 0.0066 * s[6] - 0.0047 * s[7]
         - 0.0046 * s[8] + 0.0028 * s[9] + 0.0052 * s[10] + 0.0040 * s[11] + 0.0019 * s[12]
         - 0.0044 * s[13])
    return ra, dec, w


def unit(ra, dec):
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def position_angle(ra, dec, ra_point, dec_point):
    """Position angle (degrees, 0..360) of the direction to a point, seen at (ra, dec)."""
    h = ra_point - ra
    p = math.atan2(math.cos(dec_point) * math.sin(h),
                   math.sin(dec_point) * math.cos(dec) - math.cos(dec_point) * math.sin(dec) * math.cos(h))
    return math.degrees(p) % 360.0


def signed(angle):
    a = math.fmod(angle, 360.0)
    if a > 180.0:
        a -= 360.0
    if a <= -180.0:
        a += 360.0
    return a


def axis_position_angle(date):
    days = date - ephem.J2000
    pole_ra, pole_dec, _ = iau_moon_frame(days)
    pole = ephem.Equatorial(math.radians(pole_ra), math.radians(pole_dec), epoch=ephem.J2000)
    pole_of_date = ephem.Equatorial(pole, epoch=date)
    moon = ephem.Moon()
    moon.compute(date, epoch=date)
    return position_angle(moon.a_ra, moon.a_dec, pole_of_date.ra, pole_of_date.dec)


def parallactic_angle(date, latitude, longitude):
    observer = ephem.Observer()
    observer.lat = str(latitude)
    observer.lon = str(longitude)
    observer.elevation = 0
    observer.pressure = 0
    observer.date = date
    moon = ephem.Moon(observer)
    h = observer.sidereal_time() - moon.g_ra
    phi = math.radians(latitude)
    q = math.atan2(math.sin(h) * math.cos(phi),
                   math.sin(phi) * math.cos(moon.g_dec) - math.cos(phi) * math.sin(moon.g_dec) * math.cos(h))
    return signed(math.degrees(q))


def iau_selenographic(date):
    """Sub-Earth and sub-solar points by the IAU model from PyEphem's J2000 geocentric
    places of the Moon and the Sun, and the illuminated fraction from the same places."""
    pole_ra, pole_dec, w = iau_moon_frame(date - ephem.J2000)
    z = unit(math.radians(pole_ra), math.radians(pole_dec))
    node = unit(math.radians(pole_ra + 90.0), 0.0)
    wr = math.radians(w)
    x = tuple(math.cos(wr) * n + math.sin(wr) * m for n, m in zip(node, cross(z, node)))
    y = cross(z, x)
    moon, sun = ephem.Moon(date), ephem.Sun(date)
    m = tuple(moon.earth_distance * v for v in unit(moon.a_ra, moon.a_dec))
    s = tuple(sun.earth_distance * v for v in unit(sun.a_ra, sun.a_dec))

    def place(v):
        n = math.sqrt(dot(v, v))
        return signed(math.degrees(math.atan2(dot(v, y), dot(v, x)))), math.degrees(math.asin(dot(v, z) / n))

    to_earth = tuple(-v for v in m)
    to_sun = tuple(p - q for p, q in zip(s, m))
    cos_phase = dot(to_earth, to_sun) / math.sqrt(dot(to_earth, to_earth) * dot(to_sun, to_sun))
    return place(to_earth), place(to_sun), 0.5 * (1.0 + cos_phase)


def instants(rng):
    for _ in range(CASES_PER_PLACE):
        yield ephem.Date(round(rng.uniform(FIRST, LAST) * 86400.0) / 86400.0)


def main():
    rng = random.Random(20240613)
    spread = {"librationLongitude": [], "librationLatitude": [], "colongitude": [], "subsolarLatitude": [],
              "illuminatedFraction": []}
    print("// Reference values of the Moon's physical ephemeris, printed by make_physical_reference.py")
    print("// (python3-ephem %s). Do not edit: run the script again." % ephem.__version__)
    print("// place, latitude, longitude, UTC instant; PyEphem's own librationLongitude,")
    print("// librationLatitude, colongitude, subsolarLatitude (degrees), illuminatedFraction and")
    print("// moonDistance (km); from PyEphem's places and the IAU rotation model: axisPositionAngle,")
    print("// parallacticAngle, faceAngle, librationLongitude, librationLatitude, colongitude,")
    print("// subsolarLatitude, illuminatedFraction.")
    for name, latitude, longitude in PLACES:
        for date in instants(rng):
            moon = ephem.Moon(date)
            p = axis_position_angle(date)
            q = parallactic_angle(date, latitude, longitude)
            earth, subsolar, lit = iau_selenographic(date)
            own = [moon.libration_long * DEG, moon.libration_lat * DEG, moon.colong * DEG % 360.0,
                   moon.subsolar_lat * DEG, moon.moon_phase]
            model = [p, q, signed(p - q), earth[0], earth[1], (90.0 - subsolar[0]) % 360.0, subsolar[1], lit]
            y, mo, d, h, mi, s = date.tuple()
            print('{"%s", %.2f, %.2f, %d, %d, %d, %d, %d, %d, %s, %.3f, %s},' % (
                name, latitude, longitude, y, mo, d, h, mi, int(round(s)), ", ".join("%.6f" % v for v in own),
                moon.earth_distance * KM_PER_AU, ", ".join("%.6f" % v for v in model)))
            for i, key in enumerate(spread):
                spread[key].append(signed(own[i] - model[3 + i]))
    for key, values in spread.items():
        values = sorted(abs(v) for v in values)
        print("PyEphem - rotation model, %-19s max %.4f  median %.4f" % (key, values[-1], values[len(values) // 2]),
              file=sys.stderr)


if __name__ == "__main__":
    main()
