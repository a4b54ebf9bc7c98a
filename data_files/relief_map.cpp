#include "data_files/relief_map.h"

#include <cstdio>
#include <cstring>

#include "data_files/path_file.h"

namespace {

uint32_t GetLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool ShippedGrids(int width, int height, int horizonWidth, int horizonHeight) {
    return width == kReliefWidth && height == kReliefHeight && horizonWidth == kHorizonWidth &&
           horizonHeight == kHorizonHeight;
}

// Texels the spans of rows [from, from + rows) store, or -1 when a span leaves its row.
long SpanTexels(const std::vector<ReliefSpan>& spans, size_t from, int rows, int width) {
    long total = 0;
    for (int r = 0; r < rows; ++r) {
        const ReliefSpan& s = spans[from + r];
        if (s.first + s.count > width) return -1;
        total += s.count;
    }
    return total;
}

bool Consistent(const ReliefMap& map) {
    if (!ShippedGrids(map.width, map.height, map.horizonWidth, map.horizonHeight)) return false;
    const size_t texels = static_cast<size_t>(map.width) * map.height;
    const size_t horizonTexels = static_cast<size_t>(map.horizonWidth) * map.horizonHeight;
    return map.spans.size() == static_cast<size_t>(map.height + map.horizonHeight) &&
           map.east.size() == texels && map.north.size() == texels &&
           map.horizon.size() == horizonTexels * 4 && SpanTexels(map.spans, 0, map.height, map.width) >= 0 &&
           SpanTexels(map.spans, map.height, map.horizonHeight, map.horizonWidth) >= 0;
}

void Clear(ReliefMap& map) { map = ReliefMap(); }

}  // namespace

void LevelReliefMap(ReliefMap& map) {
    map.width = kReliefWidth;
    map.height = kReliefHeight;
    map.horizonWidth = kHorizonWidth;
    map.horizonHeight = kHorizonHeight;
    map.spans.assign(kReliefHeight + kHorizonHeight, ReliefSpan());
    for (int r = 0; r < kReliefHeight; ++r) map.spans[r].count = kReliefWidth;
    for (int r = 0; r < kHorizonHeight; ++r) map.spans[kReliefHeight + r].count = kHorizonWidth;
    map.east.assign(static_cast<size_t>(kReliefWidth) * kReliefHeight, 128);
    map.north.assign(map.east.size(), 128);
    map.horizon.assign(static_cast<size_t>(kHorizonWidth) * kHorizonHeight * 4, 128);
}

std::vector<uint8_t> ReliefFileBytes(const ReliefMap& map) {
    if (!Consistent(map)) return {};
    std::vector<uint8_t> out(8);
    out.reserve(kReliefHeaderSize + 4 * map.spans.size() + ReliefDataBytes(map));
    std::memcpy(out.data(), kReliefMagic, 8);
    PutLe(out, static_cast<uint32_t>(map.width), 4);
    PutLe(out, static_cast<uint32_t>(map.height), 4);
    PutLe(out, static_cast<uint32_t>(map.horizonWidth), 4);
    PutLe(out, static_cast<uint32_t>(map.horizonHeight), 4);
    for (const ReliefSpan& s : map.spans) {
        PutLe(out, s.first, 2);
        PutLe(out, s.count, 2);
    }
    for (const std::vector<uint8_t>* plane : {&map.east, &map.north}) {
        for (int r = 0; r < map.height; ++r) {
            const ReliefSpan& s = map.spans[r];
            const uint8_t* row = plane->data() + static_cast<size_t>(r) * map.width + s.first;
            out.insert(out.end(), row, row + s.count);
        }
    }
    for (int r = 0; r < map.horizonHeight; ++r) {
        const ReliefSpan& s = map.spans[map.height + r];
        const uint8_t* row = map.horizon.data() + (static_cast<size_t>(r) * map.horizonWidth + s.first) * 4;
        out.insert(out.end(), row, row + static_cast<size_t>(s.count) * 4);
    }
    return out;
}

size_t ParseReliefHeader(const uint8_t* bytes, size_t size, ReliefMap& map) {
    Clear(map);
    if (!bytes || size < static_cast<size_t>(kReliefHeaderSize) || std::memcmp(bytes, kReliefMagic, 8) != 0)
        return 0;
    const int width = static_cast<int>(GetLe32(bytes + 8)), height = static_cast<int>(GetLe32(bytes + 12));
    const int horizonWidth = static_cast<int>(GetLe32(bytes + 16));
    const int horizonHeight = static_cast<int>(GetLe32(bytes + 20));
    if (!ShippedGrids(width, height, horizonWidth, horizonHeight)) return 0;
    const size_t headerBytes = kReliefHeaderSize + static_cast<size_t>(height + horizonHeight) * 4;
    if (size < headerBytes) return 0;
    std::vector<ReliefSpan> spans(height + horizonHeight);
    const uint8_t* p = bytes + kReliefHeaderSize;
    for (ReliefSpan& s : spans) {
        s.first = static_cast<uint16_t>(p[0] | p[1] << 8);
        s.count = static_cast<uint16_t>(p[2] | p[3] << 8);
        p += 4;
    }
    if (SpanTexels(spans, 0, height, width) < 0 || SpanTexels(spans, height, horizonHeight, horizonWidth) < 0)
        return 0;
    LevelReliefMap(map);
    map.spans = spans;
    return headerBytes;
}

size_t ReliefDataBytes(const ReliefMap& map) {
    if (map.spans.size() != static_cast<size_t>(map.height + map.horizonHeight)) return 0;
    size_t total = 0;
    for (int r = 0; r < map.height; ++r) total += 2 * static_cast<size_t>(map.spans[r].count);
    for (int r = 0; r < map.horizonHeight; ++r)
        total += 4 * static_cast<size_t>(map.spans[map.height + r].count);
    return total;
}

bool ParseReliefMap(const uint8_t* bytes, size_t size, ReliefMap& map) {
    ReliefMap read;
    const size_t headerBytes = ParseReliefHeader(bytes, size, read);
    Clear(map);
    if (headerBytes == 0 || size != headerBytes + ReliefDataBytes(read)) return false;
    const uint8_t* p = bytes + headerBytes;
    for (std::vector<uint8_t>* plane : {&read.east, &read.north}) {
        for (int r = 0; r < read.height; ++r) {
            const ReliefSpan& s = read.spans[r];
            std::memcpy(plane->data() + static_cast<size_t>(r) * read.width + s.first, p, s.count);
            p += s.count;
        }
    }
    for (int r = 0; r < read.horizonHeight; ++r) {
        const ReliefSpan& s = read.spans[read.height + r];
        std::memcpy(read.horizon.data() + (static_cast<size_t>(r) * read.horizonWidth + s.first) * 4, p,
                    static_cast<size_t>(s.count) * 4);
        p += static_cast<size_t>(s.count) * 4;
    }
    map = std::move(read);
    return true;
}

bool ReadReliefMap(const char* path, ReliefMap& map) {
    Clear(map);
    std::FILE* f = path ? OpenPathFile(path, "rb") : nullptr;
    if (!f) return false;
    // The shipped file is some 3.5 MB; anything much larger is not a relief file.
    const size_t limit = static_cast<size_t>(kReliefWidth) * kReliefHeight * 2 +
                         static_cast<size_t>(kHorizonWidth) * kHorizonHeight * 4 + 65536;
    std::vector<uint8_t> bytes(limit + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got > limit) return false;
    return ParseReliefMap(bytes.data(), got, map);
}

bool WriteReliefMap(const char* path, const ReliefMap& map) {
    const std::vector<uint8_t> bytes = ReliefFileBytes(map);
    if (bytes.empty() || !path) return false;
    std::FILE* f = OpenPathFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) RemovePathFile(path);
    return ok;
}
