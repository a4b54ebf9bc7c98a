#include "unpacker/relief_pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/path_file.h"
#include "unpacker/crc16.h"
#include "unpacker/unpack_picture.h"

namespace {

const int kMaxTolerance = 8;
const size_t kPackHeaderBytes = 12;  // magic and tolerance

uint8_t& At(const ReliefPlane& p, int row, int column) {
    return p.values[(static_cast<size_t>(row) * p.width + column) * p.stride + p.offset];
}

bool Stored(const ReliefPlane& p, int row, int column) {
    if (row < 0 || row >= p.height) return false;
    const ReliefSpan& s = p.spans[row];
    return column >= s.first && column < s.first + s.count;
}

// JPEG-LS's median edge detector over the decoded neighbours; a missing one stands in for
// another, and a texel with neither left nor lower neighbour is predicted level (128).
int Predict(const ReliefPlane& p, int row, int column) {
    const bool hasLeft = Stored(p, row, column - 1), hasDown = Stored(p, row - 1, column);
    if (!hasLeft && !hasDown) return 128;
    const int a = hasLeft ? At(p, row, column - 1) : At(p, row - 1, column);
    const int b = hasDown ? At(p, row - 1, column) : a;
    const int c = Stored(p, row - 1, column - 1) ? At(p, row - 1, column - 1) : a;
    const int low = a < b ? a : b, high = a < b ? b : a;
    if (c >= high) return low;
    if (c <= low) return high;
    return a + b - c;
}

// The value a code byte rebuilds. Lossless codes (tolerance 0) wrap around 256, so that
// every difference fits a byte; with a tolerance they are signed (at most 85 steps).
uint8_t Rebuilt(int prediction, uint8_t codeByte, int tolerance) {
    if (tolerance == 0) return static_cast<uint8_t>(prediction + codeByte);
    const int value = prediction + static_cast<int8_t>(codeByte) * (2 * tolerance + 1);
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

uint32_t GetLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

void ReliefPlanes(ReliefMap& map, ReliefPlane planes[kReliefPackPlanes]) {
    planes[0] = {map.east.data(), map.width, map.height, 1, 0, map.spans.data()};
    planes[1] = {map.north.data(), map.width, map.height, 1, 0, map.spans.data()};
    for (int k = 0; k < 4; ++k)
        planes[2 + k] = {map.horizon.data(),           map.horizonWidth, map.horizonHeight, 4, k,
                         map.spans.data() + map.height};
}

void QuantiseReliefPlane(const ReliefPlane& plane, int tolerance, std::vector<uint8_t>& codes) {
    const int step = 2 * tolerance + 1;
    for (int r = 0; r < plane.height; ++r) {
        const ReliefSpan& s = plane.spans[r];
        for (int c = s.first; c < s.first + s.count; ++c) {
            const int prediction = Predict(plane, r, c);
            const int difference = At(plane, r, c) - prediction;
            const int code =
                difference >= 0 ? (difference + tolerance) / step : -((tolerance - difference) / step);
            const uint8_t codeByte = static_cast<uint8_t>(code & 0xFF);
            At(plane, r, c) = Rebuilt(prediction, codeByte, tolerance);
            codes.push_back(codeByte);
        }
    }
}

size_t RestoreReliefPlane(const ReliefPlane& plane, int tolerance, const uint8_t* codes) {
    size_t used = 0;
    for (int r = 0; r < plane.height; ++r) {
        const ReliefSpan& s = plane.spans[r];
        for (int c = s.first; c < s.first + s.count; ++c) {
            At(plane, r, c) = Rebuilt(Predict(plane, r, c), codes[used++], tolerance);
        }
    }
    return used;
}

size_t ReliefCodeBytes(const ReliefMap& map) { return ReliefDataBytes(map); }

bool DecodeReliefPack(const uint8_t* bytes, size_t size, ReliefMap& map) {
    map = ReliefMap();
    if (!bytes || size < kPackHeaderBytes || std::memcmp(bytes, kReliefPackMagic, 8) != 0) return false;
    const uint32_t tolerance = GetLe32(bytes + 8);
    if (tolerance > static_cast<uint32_t>(kMaxTolerance)) return false;
    ReliefMap decoded;
    const size_t headerBytes = ParseReliefHeader(bytes + kPackHeaderBytes, size - kPackHeaderBytes, decoded);
    if (headerBytes == 0) return false;
    const size_t payloadAt = kPackHeaderBytes + headerBytes;
    const size_t codeBytes = ReliefCodeBytes(decoded);
    if (size <= payloadAt || codeBytes == 0) return false;
    const size_t length = size - payloadAt;
    // The decoder works in place: the payload first, the decoded bytes over it.
    const size_t capacity = codeBytes > length ? codeBytes : length;
    std::vector<uint8_t> buffer(capacity);
    std::memcpy(buffer.data(), bytes + payloadAt, length);
    // The decoder only reports a wrong check value; a relief with one is refused.
    const uint16_t check = static_cast<uint16_t>(length >= 5 ? buffer[3] | buffer[4] << 8 : 0);
    const long got =
        DecodePicturePayload(buffer.data(), static_cast<long>(length), static_cast<long>(capacity), nullptr);
    if (got < 0 || static_cast<size_t>(got) != codeBytes || Crc16(buffer.data(), codeBytes) != check) return false;
    ReliefPlane planes[kReliefPackPlanes];
    ReliefPlanes(decoded, planes);
    size_t used = 0;
    for (const ReliefPlane& plane : planes)
        used += RestoreReliefPlane(plane, static_cast<int>(tolerance), buffer.data() + used);
    map = std::move(decoded);
    return true;
}

bool UnpackRelief(const char* packPath, const char* reliefPath) {
    std::FILE* f = packPath ? OpenPathFile(packPath, "rb") : nullptr;
    if (!f) return false;
    // The shipped pack is some 1.6 MB; its decoded bytes may be at most 20 times the payload.
    const size_t limit = static_cast<size_t>(kReliefWidth) * kReliefHeight * 2;
    std::vector<uint8_t> bytes(limit + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ReliefMap map;
    if (got > limit || !DecodeReliefPack(bytes.data(), got, map)) return false;
    return WriteReliefMap(reliefPath, map);
}
