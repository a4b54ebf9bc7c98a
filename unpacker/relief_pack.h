// The relief's packed form, which the installer carries and unpacks into the relief file
// (data_files/relief_map.h) beside the Moon map. Portable.
//
// Pack file: the 8 bytes kReliefPackMagic; the tolerance and the check value (CRC-16 of the
// code bytes in coding order), 32-bit little-endian each; the relief file's header and spans
// as they will be written; then the range coder's stream (the picture packer's coder,
// range_decoder.h). One code byte a stored value: the east plane, the north plane, then the
// horizons looking north, east, south and west, each over the spans. A value's code is the
// difference from its prediction (the median of the left, lower and lower-left neighbours
// already decoded, as JPEG-LS predicts) divided by 2 x tolerance + 1, so every decoded value
// lies within `tolerance` of the original; it is coded with adaptive frequencies chosen by
// the plane and by how much the neighbours differ (kReliefActivityClasses classes).
#ifndef SELENARIUM_UNPACKER_RELIEF_PACK_H
#define SELENARIUM_UNPACKER_RELIEF_PACK_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data_files/relief_map.h"

const char kReliefPackMagic[9] = "SELRELP1";
const int kReliefPackPlanes = 6;
const int kReliefActivityClasses = 8;
const size_t kReliefPackHeaderBytes = 16;  // magic, tolerance, check value

// One plane of a relief map: the byte `offset` of every `stride`-byte texel of a grid.
struct ReliefPlane {
    uint8_t* values;
    int width, height, stride, offset;
    const ReliefSpan* spans;
};

// The six planes of `map` in the pack's order.
void ReliefPlanes(ReliefMap& map, ReliefPlane planes[kReliefPackPlanes]);

// Adaptive frequencies of the 256 code bytes in one context, kept in the order of the
// codes' sizes (0, -1, 1, -2, ...); the coder's total stays within 16 bits.
struct ReliefSymbolModel {
    uint16_t frequency[256];
    uint32_t total;
};
void StartSymbolModel(ReliefSymbolModel& model);
// The code byte's interval: [low, low + size) of total.
void SymbolInterval(const ReliefSymbolModel& model, uint8_t code, uint32_t& low, uint32_t& size);
// The code byte whose interval holds `target`, and its interval.
uint8_t SymbolAt(const ReliefSymbolModel& model, uint32_t target, uint32_t& low, uint32_t& size);
void CountSymbol(ReliefSymbolModel& model, uint8_t code);

// Walks the plane's stored values in coding order: for each, code(context, value) gets the
// context (0 .. kReliefActivityClasses - 1) and the source value (the encoder) and returns
// the code byte, and the value is replaced by what the decoder rebuilds. The decoder's
// code() ignores the value and returns the next decoded byte. Returns false as soon as
// code() reports failure through `failed`.
template <typename CodeFn>
bool WalkReliefPlane(const ReliefPlane& plane, int tolerance, CodeFn code, const bool& failed);

// Code bytes a map's planes take (its stored values).
size_t ReliefCodeBytes(const ReliefMap& map);

// Turns a pack file's bytes into the relief map; false for anything damaged or of the
// wrong kind (map emptied).
bool DecodeReliefPack(const uint8_t* bytes, size_t size, ReliefMap& map);

// Unpacks the pack file into the relief file: true when the relief file was written (a
// failure leaves none).
bool UnpackRelief(const char* packPath, const char* reliefPath);

// ---- The walk, shared by the encoder and the decoder.

namespace relief_pack_detail {

inline uint8_t& At(const ReliefPlane& p, int row, int column) {
    return p.values[(static_cast<size_t>(row) * p.width + column) * p.stride + p.offset];
}

inline bool Stored(const ReliefPlane& p, int row, int column) {
    if (row < 0 || row >= p.height) return false;
    const ReliefSpan& s = p.spans[row];
    return column >= s.first && column < s.first + s.count;
}

// The value a code byte rebuilds. Lossless codes (tolerance 0) wrap around 256, so that
// every difference fits a byte; with a tolerance they are signed (at most 85 steps).
inline uint8_t Rebuilt(int prediction, uint8_t codeByte, int tolerance) {
    if (tolerance == 0) return static_cast<uint8_t>(prediction + codeByte);
    const int value = prediction + static_cast<int8_t>(codeByte) * (2 * tolerance + 1);
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

inline int ActivityClass(int activity) {
    static const int kLimits[kReliefActivityClasses - 1] = {0, 1, 2, 4, 7, 12, 20};
    int k = 0;
    while (k < kReliefActivityClasses - 1 && activity > kLimits[k]) ++k;
    return k;
}

}  // namespace relief_pack_detail

template <typename CodeFn>
bool WalkReliefPlane(const ReliefPlane& p, int tolerance, CodeFn code, const bool& failed) {
    using namespace relief_pack_detail;
    const int step = 2 * tolerance + 1;
    for (int r = 0; r < p.height; ++r) {
        const ReliefSpan& s = p.spans[r];
        for (int c = s.first; c < s.first + s.count; ++c) {
            // JPEG-LS's median edge detector over the decoded neighbours; a missing one stands
            // in for another, and a texel with neither left nor lower neighbour is predicted
            // level (128).
            const bool hasLeft = Stored(p, r, c - 1), hasDown = Stored(p, r - 1, c);
            int prediction = 128, activity = 0;
            if (hasLeft || hasDown) {
                const int a = hasLeft ? At(p, r, c - 1) : At(p, r - 1, c);
                const int b = hasDown ? At(p, r - 1, c) : a;
                const int d = Stored(p, r - 1, c - 1) ? At(p, r - 1, c - 1) : a;
                const int low = a < b ? a : b, high = a < b ? b : a;
                prediction = d >= high ? low : d <= low ? high : a + b - d;
                activity = (a > d ? a - d : d - a) + (b > d ? b - d : d - b);
            }
            const int source = At(p, r, c) - prediction;
            const int value = source >= 0 ? (source + tolerance) / step : -((tolerance - source) / step);
            const uint8_t codeByte = code(ActivityClass(activity / step), static_cast<uint8_t>(value & 0xFF));
            if (failed) return false;
            At(p, r, c) = Rebuilt(prediction, codeByte, tolerance);
        }
    }
    return true;
}

#endif
