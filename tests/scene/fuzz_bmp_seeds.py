#!/usr/bin/env python3
"""Seeds for the texture-bitmap fuzz target, made from the small bitmaps the build makes.

    fuzz_bmp_seeds.py OUT_DIR DATA_DIR

Every bitmap of DATA_DIR under 64 KB (the Moon map's previews, the installer's picture)
whole, and smaller ones sampled from each 8-bit one with its own headers and palette:
4 x 4, 8 x 4 and 32 x 16 (the whole width is the map) and 16 x 4, 32 x 8 and 64 x 16
(four times as wide as high: the map is the left half). The file header's reserved bytes
(which the target takes as the disc's size and the driver's largest side) vary."""
import glob
import os
import struct
import sys


def read_bitmap(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    pixels = data[offset:offset + width * height]
    return data[14:offset], width, height, pixels


def write_bitmap(path, info_and_palette, width, height, pixels, reserved):
    info = bytearray(info_and_palette)
    struct.pack_into("<ii", info, 4, width, height)
    struct.pack_into("<I", info, 20, width * height)
    offset = 14 + len(info)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), reserved[0], reserved[1], offset)
    with open(path, "wb") as f:
        f.write(header + bytes(info) + pixels)


def sample(pixels, width, height, w, h):
    rows = []
    for r in range(h):
        src = (r * height // h) * width
        rows.append(bytes(pixels[src + c * width // w] for c in range(w)))
    return b"".join(rows)


def main():
    out, data_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    small = sorted(p for p in glob.glob(os.path.join(data_dir, "*.bmp")) if os.path.getsize(p) < 65536)
    if not small:
        sys.exit("fuzz_bmp_seeds: no small bitmap in %s (build the host data first)" % data_dir)
    for index, path in enumerate(small):
        name = os.path.splitext(os.path.basename(path))[0]
        with open(path, "rb") as f, open(os.path.join(out, name + "_whole.bmp"), "wb") as whole:
            whole.write(f.read())
        info, width, height, pixels = read_bitmap(path)
        if struct.unpack_from("<H", info, 14)[0] != 8 or len(pixels) < width * height:
            continue
        sizes = [(4, 4), (8, 4), (32, 16), (16, 4), (32, 8), (64, 16)]
        for k, (w, h) in enumerate(sizes):
            reserved = ((k * 37 + index * 11) % 300, (1 << (k % 5)) * 2 if k % 2 else 0)
            write_bitmap(os.path.join(out, "%s_%dx%d.bmp" % (name, w, h)), info, w, h,
                         sample(pixels, width, height, w, h), reserved)


if __name__ == "__main__":
    main()
