#include "scene/bmp_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "data_files/path_file.h"

namespace {

const size_t kFileHeaderSize = 14;
const size_t kInfoHeaderSize = 40;

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool IsTextureSide(int32_t side) {
    return side >= 4 && side <= kMaxMoonTextureSide && (side & (side - 1)) == 0;
}

bool ReadHeaderBytes(const char* path, unsigned char* bytes) {
    if (path == nullptr) return false;
    FILE* file = OpenPathFile(path, "rb");
    if (file == nullptr) return false;
    const size_t count = std::fread(bytes, 1, kFileHeaderSize + kInfoHeaderSize, file);
    std::fclose(file);
    return count == kFileHeaderSize + kInfoHeaderSize;
}

// The file opened for reading at its pixel data offset, or null.
FILE* OpenAtPixels(const char* path) {
    if (path == nullptr) return nullptr;
    FILE* file = OpenPathFile(path, "rb");
    if (file == nullptr) return nullptr;
    unsigned char header[kFileHeaderSize];
    if (std::fread(header, 1, sizeof header, file) == sizeof header) {
        const uint32_t offset = ReadU32(header + 10);
        if (offset <= 0x7fffffffu && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0) return file;
    }
    std::fclose(file);
    return nullptr;
}

}  // namespace

bool ParseBmpHeaders(const unsigned char* bytes, size_t count, BmpInfoHeader* info, uint32_t* pixelOffset) {
    if (count < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const unsigned char* p = bytes + kFileHeaderSize;
    BmpInfoHeader h;
    h.headerSize = ReadU32(p);
    h.width = static_cast<int32_t>(ReadU32(p + 4));
    h.height = static_cast<int32_t>(ReadU32(p + 8));
    h.planes = ReadU16(p + 12);
    h.bitCount = ReadU16(p + 14);
    h.compression = ReadU32(p + 16);
    h.imageSize = ReadU32(p + 20);
    h.xPixelsPerMeter = static_cast<int32_t>(ReadU32(p + 24));
    h.yPixelsPerMeter = static_cast<int32_t>(ReadU32(p + 28));
    h.coloursUsed = ReadU32(p + 32);
    h.coloursImportant = ReadU32(p + 36);
    const uint32_t offset = ReadU32(bytes + 10);
    if (info != nullptr) *info = h;
    if (pixelOffset != nullptr) *pixelOffset = offset;
    return h.headerSize >= kInfoHeaderSize && h.bitCount == 8 && h.compression == 0 &&
           IsTextureSide(h.width) && IsTextureSide(h.height) &&
           static_cast<long>(h.width) * h.height <= kMaxMoonPicturePixels &&
           offset >= kFileHeaderSize + kInfoHeaderSize;
}

bool ReadBmpHeader(const char* path, BmpInfoHeader* info) {
    unsigned char bytes[kFileHeaderSize + kInfoHeaderSize];
    if (!ReadHeaderBytes(path, bytes)) return false;
    return ParseBmpHeaders(bytes, sizeof bytes, info, nullptr);
}

size_t ReadBmpPixels(const char* path, unsigned char* buffer, size_t capacity) {
    if (path == nullptr || buffer == nullptr) return 0;
    FILE* file = OpenAtPixels(path);
    if (file == nullptr) return 0;
    const size_t count = std::fread(buffer, 1, capacity, file);
    std::fclose(file);
    return count;
}

size_t ReadBmpRowStarts(const char* path, unsigned char* buffer, size_t rowBytes, size_t keepBytes,
                        size_t rows) {
    if (buffer == nullptr || keepBytes > rowBytes) return 0;
    FILE* file = OpenAtPixels(path);
    if (file == nullptr) return 0;
    std::vector<unsigned char> row(rowBytes);
    size_t kept = 0;
    for (size_t r = 0; r < rows; ++r) {
        const size_t got = std::fread(row.data(), 1, rowBytes, file);
        const size_t keep = got < keepBytes ? got : keepBytes;
        std::memcpy(buffer + kept, row.data(), keep);
        kept += keep;
        if (got < rowBytes) break;
    }
    std::fclose(file);
    return kept;
}
