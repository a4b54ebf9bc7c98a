// The relief's packed form, which the installer carries and unpacks into the relief file
// (relief/relief_map.h) beside the Moon map. Portable.
//
// Pack file: the 8 bytes kReliefPackMagic, the tolerance (32-bit little-endian), the relief
// file's header and spans as they will be written, then the payload of the picture packer's
// context model (unpack_picture.h) holding one byte per stored value: the east plane, the
// north plane, then the horizons looking north, east, south and west, each over the spans.
// A value is coded as the difference from its prediction (the median of the left, lower and
// lower-left neighbours already decoded, as JPEG-LS predicts) divided by 2 x tolerance + 1,
// so every decoded value lies within `tolerance` of the original.
#ifndef SELENARIUM_UNPACKER_RELIEF_PACK_H
#define SELENARIUM_UNPACKER_RELIEF_PACK_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "relief/relief_map.h"

const char kReliefPackMagic[9] = "SELRELP1";
const int kReliefPackPlanes = 6;

// One plane of a relief map: the byte `offset` of every `stride`-byte texel of a grid.
struct ReliefPlane {
    uint8_t* values;
    int width, height, stride, offset;
    const ReliefSpan* spans;
};

// The six planes of `map` in the pack's order.
void ReliefPlanes(ReliefMap& map, ReliefPlane planes[kReliefPackPlanes]);

// Encoder's side: replaces the plane's stored values by what the decoder will rebuild and
// appends one code byte per value to `codes`.
void QuantiseReliefPlane(const ReliefPlane& plane, int tolerance, std::vector<uint8_t>& codes);

// Decoder's side: rebuilds the plane's stored values from the code bytes at `codes`; the
// number of bytes used.
size_t RestoreReliefPlane(const ReliefPlane& plane, int tolerance, const uint8_t* codes);

// Code bytes a map's planes take (its stored values).
size_t ReliefCodeBytes(const ReliefMap& map);

// Turns a pack file's bytes into the relief map; false for anything damaged or of the
// wrong kind (map emptied).
bool DecodeReliefPack(const uint8_t* bytes, size_t size, ReliefMap& map);

// Unpacks the pack file into the relief file: true when the relief file was written (a
// failure leaves none).
bool UnpackRelief(const char* packPath, const char* reliefPath);

#endif
