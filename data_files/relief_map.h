// The Moon's relief beside the Moon map: the surface normal and the local horizon of the
// LOLA elevation model, on the map's equirectangular layout, for the sky view's light.
// Portable: the installer writes the file, the saver reads it.
//
// Grids (rows south to north as in the map's texture, columns from longitude -180):
// - normals: kReliefWidth x kReliefHeight, the centre of column c at longitude
//   -180 + (c + 0.5) x 360 / W, of row r at latitude -90 + (r + 0.5) x 180 / H. Two bytes a
//   texel, the east and the north component of the unit normal in the local east-north-up
//   frame stored as 128 + 255 x (component - 0.5) rounded, i.e. byte / 255 - 0.5 is the
//   component; the up component is what makes the vector unit length.
// - horizons: kHorizonWidth x kHorizonHeight, the same layout at half the size. Four bytes
//   a texel, the local horizon's elevation looking north, east, south and west: with
//   v = 2 (byte / 255 - 0.5), the sine of the elevation is v |v| (128: level).
// Each row stores one span of columns (the tools store the texels within 102 degrees of the
// near side's centre); the rest read as level ground (normal straight up, horizon 128).
//
// File (little-endian): the 8 bytes kReliefMagic; four 32-bit values (normal grid width and
// height, horizon grid width and height); the normal grid's spans, then the horizon grid's,
// each row's as two 16-bit values (first column, count); then the east bytes of every
// stored texel (rows in order, each span from west to east), the north bytes in the same
// order, and the horizon grid's stored texels, four bytes each (N, E, S, W). The spans are
// data, so the program that writes the file and the one that reads it never have to agree
// on floating-point arithmetic.
#ifndef SELENARIUM_DATA_FILES_RELIEF_MAP_H
#define SELENARIUM_DATA_FILES_RELIEF_MAP_H

#include <cstddef>
#include <cstdint>
#include <vector>

const int kReliefWidth = 2048;
const int kReliefHeight = 1024;
const int kHorizonWidth = 1024;
const int kHorizonHeight = 512;
const int kReliefHeaderSize = 24;
const char kReliefMagic[9] = "SELRELF1";
// The installed file's name, beside the Moon map (the installer names it in
// unpacker/moon_map_files.h, which a test holds to this).
constexpr char kReliefFileName[] = "moon_relief_2048x1024.bin";

// A row's stored columns: [first, first + count).
struct ReliefSpan {
    uint16_t first = 0, count = 0;
};

struct ReliefMap {
    int width = 0, height = 0;                // the normal grid
    int horizonWidth = 0, horizonHeight = 0;  // the horizon grid
    std::vector<ReliefSpan> spans;            // height spans, then horizonHeight spans
    std::vector<uint8_t> east, north;         // width x height each, row-major from the south
    std::vector<uint8_t> horizon;             // horizonWidth x horizonHeight x 4 (N, E, S, W)
};

// A level map of the shipped size storing every texel: normals straight up, horizons level.
void LevelReliefMap(ReliefMap& map);

// Reads the relief file. False (map emptied) for a missing, short, long or corrupt file or
// one whose grids are not the shipped ones.
bool ReadReliefMap(const char* path, ReliefMap& map);

// Writes the stored texels of `map`. False when its sizes or spans are not of the shipped
// kind or the file cannot be written (no partial file is left).
bool WriteReliefMap(const char* path, const ReliefMap& map);

// The file's bytes for `map`, as WriteReliefMap writes them; empty for a map WriteReliefMap refuses.
std::vector<uint8_t> ReliefFileBytes(const ReliefMap& map);

// Parses the header and spans at the start of a relief file's bytes into `map` (planes
// level): the bytes they take, or 0 when they are not of the shipped kind (map emptied).
size_t ParseReliefHeader(const uint8_t* bytes, size_t size, ReliefMap& map);

// Bytes of stored texel data the map's spans call for (2 per normal, 4 per horizon texel).
size_t ReliefDataBytes(const ReliefMap& map);

// Parses a relief file's bytes (ReadReliefMap's rules).
bool ParseReliefMap(const uint8_t* bytes, size_t size, ReliefMap& map);

#endif
