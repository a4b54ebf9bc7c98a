// libFuzzer target: a texture bitmap as it may lie on disk, damaged or foreign, read as the
// screensaver loads its Moon map (headers, the rows the map takes, the map's centre, the
// halvings for the screen) and compared with what the same bytes in memory say.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "scene/bmp_file.h"
#include "scene/moon_map.h"

namespace {

// Larger maps take the same steps; small ones keep each run fast.
const long kLargestFuzzedMap = 512L * 512L;

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr && dir[0] != 0 ? dir : "/tmp") + "/bmp_fuzz_" +
               std::to_string(static_cast<long>(getpid()));
    }();
    return path;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// What ReadBmpRowStarts should keep, worked out from the bytes in memory.
std::vector<unsigned char> ExpectedRowStarts(const uint8_t* data, size_t size, size_t offset, size_t rowBytes,
                                             size_t keepBytes, size_t rows) {
    std::vector<unsigned char> kept;
    for (size_t r = 0; r < rows; ++r) {
        const size_t start = offset + r * rowBytes;
        const size_t got = start < size ? std::min(rowBytes, size - start) : 0;
        if (got > 0) kept.insert(kept.end(), data + start, data + start + std::min(got, keepBytes));
        if (got < rowBytes) break;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BmpInfoHeader inMemory = {};
    uint32_t offset = 0;
    const bool parsed = ParseBmpHeaders(data, size, &inMemory, &offset);

    const std::string& path = ScratchPath();
    if (!WriteFile(path, data, size)) return 0;
    BmpInfoHeader info = {};
    const bool readable = ReadBmpHeader(path.c_str(), &info);
    Require(readable == parsed, "the file and memory readers agree");
    if (!readable) {
        std::remove(path.c_str());
        return 0;
    }
    Require(info.width == inMemory.width && info.height == inMemory.height, "the same sides");
    Require(info.width >= 4 && info.height >= 4 &&
                static_cast<long>(info.width) * info.height <= kMaxMoonPicturePixels,
            "sides the loader can hold");

    int width = MapWidthInFile(info.width, info.height);
    int height = info.height;
    Require(width > 0 && width <= info.width, "the map lies in the file");
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (static_cast<long>(texels) <= kLargestFuzzedMap) {
        std::vector<unsigned char> pixels(texels, 0);
        size_t valid = ReadBmpRowStarts(path.c_str(), pixels.data(), static_cast<size_t>(info.width),
                                        static_cast<size_t>(width), static_cast<size_t>(height));
        const std::vector<unsigned char> expected =
            ExpectedRowStarts(data, size, offset, static_cast<size_t>(info.width), static_cast<size_t>(width),
                              static_cast<size_t>(height));
        Require(valid == expected.size() && std::equal(expected.begin(), expected.end(), pixels.begin()),
                "the rows read are the file's");
        Require(valid <= texels, "no more than the map");

        const double centre = MapCentreS(pixels.data(), width, height, valid);
        Require(centre == 0.25 || centre == 0.5, "the map's centre is one of the two layouts");

        // The disc's size and the driver's largest side come from the file header's reserved
        // bytes, which the readers ignore.
        const double discPixels = static_cast<double>(data[6] | (data[7] << 8));
        const int largestSide = (data[8] | (data[9] << 8)) & 0x3FFF;
        const int halvings = MapHalvings(width, height, discPixels, largestSide);
        for (int k = 0; k < halvings; ++k) {
            valid = HalveGreyPicture(pixels.data(), width, height, valid);
            Require(valid <= static_cast<size_t>(width) * static_cast<size_t>(height),
                    "halved: no more than the map");
        }
        if (halvings >= 0 && largestSide > 0)
            Require(width <= largestSide && height <= largestSide, "fits the driver");

        std::vector<unsigned char> all(size);
        const size_t count = ReadBmpPixels(path.c_str(), all.data(), all.size());
        const size_t expectedCount = offset < size ? size - offset : 0;
        Require(count == expectedCount, "the pixel bytes run from the offset to the end");
        Require(count == 0 || std::memcmp(all.data(), data + offset, count) == 0,
                "the pixel bytes are the file's");
    }
    std::remove(path.c_str());
    return 0;
}
