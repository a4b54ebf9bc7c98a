#!/usr/bin/env python3
"""Seeds for the city-file fuzz target, cut from the city files the build makes.

    fuzz_place_seeds.py OUT_DIR town_en town_ru

Each file whole, its first 1, 5 and 30 records under a matching count, a count that
promises more records than follow, and a last record cut off in its name."""
import os
import struct
import sys

FIXED = 14  # time zone, latitude, longitude, reserved


def records(data):
    """The byte ranges of the records of a city file, in file order."""
    out, at = [], 2
    while at + FIXED < len(data):
        end = data.find(b"\0", at + FIXED)
        if end < 0:
            break
        out.append(data[at:end + 1])
        at = end + 1
    return out


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        if not os.path.isfile(path):
            sys.exit("fuzz_place_seeds: no city file %s (build the host data first)" % path)
        name = os.path.basename(path)
        data = open(path, "rb").read()
        found = records(data)
        seeds = {"whole": data}
        for n in (1, 5, 30):
            seeds["first%d" % n] = struct.pack("<h", n) + b"".join(found[:n])
        seeds["count_too_high"] = struct.pack("<h", 9) + b"".join(found[:3])
        seeds["cut_name"] = struct.pack("<h", 2) + found[0] + found[1][:FIXED + 2]
        for label, seed in seeds.items():
            with open(os.path.join(out, "%s_%s" % (name, label)), "wb") as f:
                f.write(seed)


if __name__ == "__main__":
    main()
