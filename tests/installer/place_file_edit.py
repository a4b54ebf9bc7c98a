#!/usr/bin/env python3
"""Reads and edits a city list file as the configuration dialog would, for the installer's
tests: the count, then records (int16 zone, float latitude, longitude, reserved, name in
Windows-1251 with its NUL).

usage: place_file_edit.py FILE names            print every name, one a line
       place_file_edit.py FILE add NAME         append a place
       place_file_edit.py FILE delete NAME      remove a place (any case)
"""
import struct
import sys


def read(path):
    data = open(path, 'rb').read()
    records, at = [], 2
    while at + 14 <= len(data):
        fields = struct.unpack_from('<hfff', data, at)
        end = data.index(b'\0', at + 14)
        records.append(fields + (data[at + 14:end],))
        at = end + 1
    return records


def write(path, records):
    out = struct.pack('<h', len(records))
    for zone, latitude, longitude, reserved, name in records:
        out += struct.pack('<hfff', zone, latitude, longitude, reserved) + name + b'\0'
    open(path, 'wb').write(out)


def main():
    path, command = sys.argv[1], sys.argv[2]
    records = read(path)
    if command == 'names':
        for record in records:
            print(record[4].decode('cp1251'))
    elif command == 'add':
        write(path, records + [(3, 55.5, 37.25, 0.0, sys.argv[3].encode('cp1251'))])
    elif command == 'delete':
        name = sys.argv[3].lower()
        write(path, [r for r in records if r[4].decode('cp1251').lower() != name])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main())
