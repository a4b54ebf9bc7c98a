#!/usr/bin/env python3
"""Prints how far the almanac's physical ephemeris lies from the reference table, as the
README's table (largest and median absolute differences). Run by hand after a build:

    python3 tests/ephemeris/physical_accuracy.py build/host/bin/selenarium-almanac
"""

import json
import os
import re
import subprocess
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "physical_reference_table.inc")

# Columns after the place and the instant, and the almanac's key each one is compared with.
COLUMNS = [
    ("librationLongitude", "PyEphem libration_long", "deg"),
    ("librationLatitude", "PyEphem libration_lat", "deg"),
    ("colongitude", "PyEphem colong", "deg"),
    ("subsolarLatitude", "PyEphem subsolar_lat", "deg"),
    ("illuminatedFraction", "PyEphem moon_phase", ""),
    ("moonDistance", "PyEphem earth_distance", "km"),
    ("axisPositionAngle", "IAU pole, PyEphem place", "deg"),
    ("parallacticAngle", "PyEphem place and sidereal time", "deg"),
    ("faceAngle", "the two above", "deg"),
    ("librationLongitude", "IAU rotation, PyEphem Moon", "deg"),
    ("librationLatitude", "IAU rotation, PyEphem Moon", "deg"),
    ("colongitude", "IAU rotation, PyEphem Sun and Moon", "deg"),
    ("subsolarLatitude", "IAU rotation, PyEphem Sun and Moon", "deg"),
    ("illuminatedFraction", "PyEphem Sun and Moon", ""),
]
ANGLES = {"librationLongitude", "axisPositionAngle", "parallacticAngle", "faceAngle", "colongitude"}


def rows():
    pattern = re.compile(r'^\{"([^"]+)", (.*)\},$')
    with open(TABLE) as table:
        for line in table:
            match = pattern.match(line.strip())
            if match:
                values = [float(v) for v in match.group(2).split(", ")]
                yield match.group(1), values


def main():
    almanac = sys.argv[1]
    differences = [[] for _ in COLUMNS]
    for _, values in rows():
        latitude, longitude = values[0], values[1]
        y, mo, d, h, mi, s = (int(v) for v in values[2:8])
        out = subprocess.run([almanac, "--utc", "%04d-%02d-%02dT%02d:%02d:%02d" % (y, mo, d, h, mi, s),
                              "--lat", repr(latitude), "--lon", repr(longitude), "--zone", "0", "--json"],
                             check=True, capture_output=True, text=True).stdout
        state = json.loads(out)
        for i, (key, _, _) in enumerate(COLUMNS):
            difference = state[key] - values[8 + i]
            if key in ANGLES:
                difference = (difference + 180.0) % 360.0 - 180.0
            differences[i].append(abs(difference))
    print("| quantity | reference | max | median |")
    print("|---|---|---|---|")
    for (key, reference, unit), values in zip(COLUMNS, differences):
        values.sort()
        digits = 1 if unit == "km" else 4
        cells = ["%.*f%s" % (digits, v, " " + unit if unit else "") for v in (values[-1], values[len(values) // 2])]
        print("| `%s` | %s | %s | %s |" % (key, reference, cells[0], cells[1]))


if __name__ == "__main__":
    main()
