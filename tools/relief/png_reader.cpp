/*
 * Reads a whole PNG from memory or disk into unfiltered 8-bit pixel rows. DecodePng walks the
 * chunks and checks each CRC. It takes the size and pixel kind from IHDR, joins every IDAT body,
 * and stops at IEND. zlib then inflates the joined data into rows, each led by a filter byte, and
 * Unfilter undoes the filters. On failure *picture is left as it was, and *error, when given,
 * holds a message.
 */
#include "png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t GetBe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties prefer a, then b. For a = 10, b = 20, c = 15, p = 15, so c wins with distance 0.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the row filters of `raw` (a filter byte and `rowBytes` bytes per row) into out.
bool Unfilter(const std::vector<uint8_t>& raw, int height, size_t rowBytes, int pixelBytes,
              std::vector<uint8_t>& out, std::string* error) {
    out.assign(rowBytes * height, 0);
    for (int r = 0; r < height; ++r) {
        // Each row in raw is one filter byte followed by rowBytes bytes; DecodePng has already
        // checked that raw holds exactly height such rows.
        const uint8_t filter = raw[r * (rowBytes + 1)];
        const uint8_t* in = raw.data() + r * (rowBytes + 1) + 1;
        uint8_t* row = out.data() + r * rowBytes;
        const uint8_t* up = r > 0 ? row - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            // a, b and c are the same channel of the pixels to the left, above and above-left, and
            // 0 beyond the top or left edge.
            const int a = i >= static_cast<size_t>(pixelBytes) ? row[i - pixelBytes] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= static_cast<size_t>(pixelBytes)) ? up[i - pixelBytes] : 0;
            int value;
            switch (filter) {
            case 0:
                value = in[i];
                break;
            case 1:
                value = in[i] + a;
                break;
            case 2:
                value = in[i] + b;
                break;
            case 3:
                // a + b is never negative, so the division rounds down.
                value = in[i] + (a + b) / 2;
                break;
            case 4:
                value = in[i] + Paeth(a, b, c);
                break;
            default:
                return Fail(error, "unknown row filter " + std::to_string(filter));
            }
            // Sums above 255 wrap modulo 256 in this cast.
            row[i] = static_cast<uint8_t>(value);
        }
    }
    return true;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t>& file, PngPicture* picture, std::string* error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Fail(error, "not a PNG file");
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> compressed;
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        // Besides its data, each chunk carries 12 bytes: the length, the type and the CRC.
        if (at + 12 > file.size()) return Fail(error, "truncated chunk");
        const uint32_t length = GetBe32(file.data() + at);
        const std::string type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        // at + 12 already fits within the file, so this subtraction cannot wrap the way at + 12 +
        // length could.
        if (length > file.size() - at - 12) return Fail(error, "truncated chunk " + type);
        const uint8_t* data = file.data() + at + 8;
        // The CRC covers the type and the data, not the length field.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), file.data() + at + 4, length + 4);
        if (crc != GetBe32(data + length)) return Fail(error, "bad checksum in chunk " + type);
        if (type == "IHDR") {
            if (length != 13) return Fail(error, "bad header");
            width = static_cast<int>(GetBe32(data));
            height = static_cast<int>(GetBe32(data + 4));
            const int depth = data[8], colour = data[9], interlace = data[12];
            // Indexed by colour type: grey gives 1, RGB 3, grey-alpha 2 and RGBA 4. The zeros
            // reject palette pictures and undefined types.
            static const int kChannels[7] = {1, 0, 3, 0, 2, 0, 4};
            if (depth != 8 || colour > 6 || kChannels[colour] == 0 || interlace != 0 || data[10] != 0 ||
                data[11] != 0)
                return Fail(error, "only 8-bit grey, RGB and their alpha forms without interlacing are read");
            channels = kChannels[colour];
            if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return Fail(error, "bad size");
        } else if (type == "IDAT") {
            // Chunks of other types are skipped once their CRC passes.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (channels == 0) return Fail(error, "no header");
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The buffer is sized exactly. uncompress fails when the data needs more room, and the size
    // comparison catches a shorter result.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(error, "damaged picture data");
    PngPicture result;
    result.width = width;
    result.height = height;
    result.channels = channels;
    if (!Unfilter(raw, height, rowBytes, channels, result.pixels, error)) return false;
    *picture = std::move(result);
    return true;
}

bool ReadPng(const std::string& path, PngPicture* picture, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodePng(file, picture, error)) {
        // Puts the file's path in front of DecodePng's message.
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}
