// The shipped whole-globe Moon map: the packed map, the texture it unpacks to and the
// preview texture, against the source map and against the near-side pictures the classic
// view has always shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "globe_map.h"
#include "pack_files.h"
#include "picture_packer.h"
#include "unpacker/unpack_picture.h"

namespace {

const std::string kData = SELENARIUM_TEST_DATA_DIR;
const int kW = 4096, kH = 2048;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

const GreyPicture& Source() {
    static GreyPicture source;
    if (source.pixels.empty()) {
        std::string error;
        EXPECT_TRUE(ReadPgm(SELENARIUM_TEST_GLOBE_SOURCE, &source, &error)) << error;
    }
    return source;
}

const std::vector<uint8_t>& Pack() {
    static std::vector<uint8_t> pack;
    if (pack.empty()) {
        EXPECT_TRUE(ReadFileBytes(kData + "/moon_globe_4096x2048.pack", &pack));
    }
    return pack;
}

// The map as the unpacker rebuilds it (positive, rows top down).
const GreyPicture& Unpacked() {
    static GreyPicture unpacked;
    if (unpacked.pixels.empty()) {
        EXPECT_TRUE(UnpackedPicture(Pack(), &unpacked));
    }
    return unpacked;
}

// The central half of a globe map: the near side, longitudes -90 to +90.
GreyPicture NearSide(const GreyPicture& map) {
    GreyPicture half;
    half.width = map.width / 2;
    half.height = map.height;
    for (int r = 0; r < map.height; ++r) {
        const auto row = map.pixels.begin() + static_cast<std::ptrdiff_t>(r) * map.width + map.width / 4;
        half.pixels.insert(half.pixels.end(), row, row + half.width);
    }
    return half;
}

TEST(MoonGlobe, PackDecodesWithinTheDecodersBoundsWithAMatchingCheckValue) {
    const std::vector<uint8_t>& pack = Pack();
    ASSERT_GT(pack.size(), 54u + 9);
    PictureInfoHeader info;
    ParseInfoHeader(pack.data() + kBitmapFileHeaderSize, &info);
    ASSERT_EQ(info.width, kW);
    ASSERT_EQ(info.height, kH);
    EXPECT_TRUE(PictureSizeSupported(info.width, info.height));
    // The payload fits the unpacker's buffer, and the decoded picture its 20-to-1 work area.
    const long capacity = 2L * kW * kH;
    const long length = static_cast<long>(pack.size()) - kPictureHeaderSize;
    EXPECT_LE(length, capacity);
    EXPECT_EQ(Le32(pack, 54 + 5), static_cast<uint32_t>(kW * kH));
    EXPECT_LE(static_cast<long>(kW) * kH, 20 * length);
    std::vector<uint8_t> buffer(pack.begin() + kPictureHeaderSize, pack.end());
    buffer.resize(static_cast<size_t>(capacity));
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(DecodePicturePayload(buffer.data(), length, capacity, report), kW * kH);
    std::rewind(report);
    std::string text;
    for (int c; (c = std::fgetc(report)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(report);
    EXPECT_NE(text.find("OK\n"), std::string::npos) << text;
}

TEST(MoonGlobe, UnpackedMapKeepsTheSourceWhereverTheEarthCanSee) {
    const GreyPicture& source = Source();
    const GreyPicture& unpacked = Unpacked();
    ASSERT_EQ(unpacked.width, kW);
    ASSERT_EQ(unpacked.height, kH);
    ASSERT_EQ(source.pixels.size(), unpacked.pixels.size());
    const GlobePackSettings shipped = ShippedGlobeSettings();
    // Against the picture that was packed.
    EXPECT_GE(PicturePsnr(CutGlobeMap(source, shipped.cut), unpacked), 36.0);
    // Against the source: the near side with 10 degrees all round it, every latitude of
    // longitudes -100 to +100, and the near side alone.
    EXPECT_GE(PicturePsnr(source, unpacked, NearSideMask(kW, kH, 100)), 36.0);
    for (int halfWidth : {100, 90}) {
        std::vector<uint8_t> band(static_cast<size_t>(kW) * kH, 0);
        const int from = kW / 2 - kW * halfWidth / 360, to = kW / 2 + kW * halfWidth / 360;
        for (int r = 0; r < kH; ++r)
            for (int c = from; c < to; ++c) band[static_cast<size_t>(r) * kW + c] = 1;
        EXPECT_GE(PicturePsnr(source, unpacked, band), 36.0) << halfWidth;
    }
}

// The classic view keeps its look: the near side of the globe map, halved, is the
// near-side picture it showed before (same longitudes, north up, east right).
TEST(MoonGlobe, NearSideHalvedIsTheClassicNearSidePicture) {
    GreyPicture classic;
    std::string error;
    ASSERT_TRUE(ReadPgm(SELENARIUM_TEST_MOON_SOURCE, &classic, &error)) << error;
    const GreyPicture halved = ShrunkPicture(NearSide(Unpacked()), 2);
    ASSERT_EQ(halved.width, classic.width);
    ASSERT_EQ(halved.height, classic.height);
    EXPECT_GE(PicturePsnr(classic, halved), 36.0);
    // A map turned by a few degrees would not match.
    GreyPicture turned = halved;
    for (int r = 0; r < turned.height; ++r)
        for (int c = 0; c < turned.width; ++c)
            turned.pixels[r * turned.width + c] = halved.pixels[r * halved.width + (c + 16) % halved.width];
    EXPECT_LT(PicturePsnr(classic, turned), 30.0);
}

TEST(MoonGlobe, TextureIsTheNegativeMapWidenedWith255) {
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(ReadFileBytes(kData + "/moon_globe_8192x2048.bmp", &bmp));
    ASSERT_EQ(bmp.size(), 54u + 2u * kW * kH);
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 18), static_cast<uint32_t>(2 * kW));
    EXPECT_EQ(Le32(bmp, 22), static_cast<uint32_t>(kH));
    EXPECT_EQ(bmp[28], 8);
    const GreyPicture& unpacked = Unpacked();
    for (int r = 0; r < kH; ++r) {
        const uint8_t* row = &bmp[54 + static_cast<size_t>(r) * 2 * kW];
        const uint8_t* map = &unpacked.pixels[static_cast<size_t>(kH - 1 - r) * kW];  // bottom-up
        for (int c = 0; c < kW; ++c) ASSERT_EQ(row[c], 255 - map[c]) << r << "," << c;
        for (int c = kW; c < 2 * kW; ++c) ASSERT_EQ(row[c], 255) << r << "," << c;
    }
}

TEST(MoonGlobe, PreviewIsTheWholePositiveGlobeShrunkSixteenTimes) {
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(ReadFileBytes(kData + "/moon_globe_256x128.bmp", &bmp));
    const int w = kW / 16, h = kH / 16;
    ASSERT_EQ(bmp.size(), 54u + 1024 + static_cast<size_t>(w) * h);
    EXPECT_EQ(Le32(bmp, 10), 54u + 1024);
    EXPECT_EQ(Le32(bmp, 18), static_cast<uint32_t>(w));
    EXPECT_EQ(Le32(bmp, 22), static_cast<uint32_t>(h));
    EXPECT_EQ(bmp[28], 8);
    for (int k = 0; k < 256; ++k) {
        ASSERT_EQ(bmp[54 + 4 * k], k);
        ASSERT_EQ(bmp[54 + 4 * k + 1], k);
        ASSERT_EQ(bmp[54 + 4 * k + 2], k);
    }
    // Texel (row from the bottom, column) is the mean of its 16 x 16 block of the source,
    // the far side included.
    const GreyPicture& source = Source();
    const uint8_t* texels = &bmp[54 + 1024];
    const int probes[][2] = {{0, 0}, {0, w - 1}, {h / 2, w / 2}, {h - 1, 3}, {70, 20}, {40, 230}};
    for (const auto& p : probes) {
        int sum = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                sum += source.pixels[static_cast<size_t>((h - 1 - p[0]) * 16 + y) * kW + p[1] * 16 + x];
        EXPECT_EQ(texels[p[0] * w + p[1]], (sum + 128) / 256) << p[0] << "," << p[1];
    }
    // Its near side is the classic preview's face.
    std::vector<uint8_t> classic;
    ASSERT_TRUE(ReadFileBytes(kData + "/moon_256x128.bmp", &classic));
    ASSERT_EQ(classic.size(), bmp.size());
    GreyPicture ours, theirs;
    ours.width = theirs.width = w / 2;
    ours.height = theirs.height = h;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w / 2; ++c) {
            ours.pixels.push_back(texels[r * w + w / 4 + c]);
            theirs.pixels.push_back(classic[54 + 1024 + r * w + c]);
        }
    EXPECT_GE(PicturePsnr(theirs, ours), 36.0);
}

}  // namespace
