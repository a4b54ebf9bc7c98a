// The relief file the saver reads and the pack the installer unpacks into it: the shipped
// pair rebuilds the LOLA sources within the pack's tolerance, and every damaged or foreign
// file is refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "moon_light_fixture.h"
#include "relief_source.h"
#include "data_files/relief_map.h"
#include "tools/packer/pack_files.h"
#include "unpacker/moon_map_files.h"
#include "unpacker/relief_pack.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

std::string TempPath(const char* name) { return testing::TempDir() + name; }

const ReliefMap& SourceMap() {
    static ReliefMap map;
    if (map.width == 0) {
        PngPicture normals, horizons;
        std::string error;
        if (ReadPng(MoonSourcePath("moon_normals.png"), &normals, &error) &&
            ReadPng(MoonSourcePath("moon_horizon.png"), &horizons, &error))
            BuildReliefMap(normals, horizons, &map, &error);
    }
    return map;
}

}  // namespace

TEST(ReliefSource, PngReaderFindsCopernicusWallsFacingEachOther) {
    // Row 457 from the top is latitude 9.6 N; columns 900-918 span Copernicus (20.1 W).
    PngPicture normals;
    std::string error;
    ASSERT_TRUE(ReadPng(MoonSourcePath("moon_normals.png"), &normals, &error)) << error;
    ASSERT_EQ(normals.width, 2048);
    ASSERT_EQ(normals.height, 1024);
    ASSERT_EQ(normals.channels, 3);
    int highest = 0, lowest = 255, highestAt = 0, lowestAt = 0;
    for (int c = 895; c <= 925; ++c) {
        const int east = normals.pixels[(457 * 2048 + c) * 3];
        if (east > highest) highest = east, highestAt = c;
        if (east < lowest) lowest = east, lowestAt = c;
    }
    EXPECT_GT(highest, 170);  // the west wall faces east
    EXPECT_LT(lowest, 85);    // the east wall faces west
    EXPECT_LT(highestAt, lowestAt);

    std::vector<uint8_t> damaged = FileBytes(MoonSourcePath("moon_normals.png"));
    damaged[40] ^= 0x10;  // inside the first chunk after the header
    PngPicture unread;
    EXPECT_FALSE(DecodePng(damaged, &unread, &error));
}

TEST(ReliefFile, ShippedFileHoldsTheSourcesWithinTheTolerance) {
    const ReliefMap& source = SourceMap();
    ASSERT_EQ(source.width, kReliefWidth);
    ReliefMap shipped;
    ASSERT_TRUE(ReadReliefMap(ShippedReliefPath().c_str(), shipped));
    ASSERT_EQ(shipped.spans.size(), source.spans.size());
    // The equator keeps 102 degrees on either side of the near side's centre, the poles all round.
    const ReliefSpan equator = shipped.spans[kReliefHeight / 2];
    EXPECT_NEAR(equator.count * 360.0 / kReliefWidth, 204.0, 0.4);
    EXPECT_EQ(shipped.spans[0].count, kReliefWidth);
    int worst = 0;
    for (size_t i = 0; i < source.east.size(); ++i) {
        worst = std::max({worst, std::abs(source.east[i] - shipped.east[i]),
                          std::abs(source.north[i] - shipped.north[i])});
    }
    for (size_t i = 0; i < source.horizon.size(); ++i)
        worst = std::max(worst, std::abs(source.horizon[i] - shipped.horizon[i]));
    EXPECT_LE(worst, kShippedReliefTolerance);

    // The pack decodes to the same file the build unpacked.
    const std::vector<uint8_t> pack =
        FileBytes(std::string(SELENARIUM_TEST_DATA_DIR) + "/moon_relief_2048x1024.pack");
    ReliefMap unpacked;
    ASSERT_TRUE(DecodeReliefPack(pack.data(), pack.size(), unpacked));
    EXPECT_EQ(ReliefFileBytes(unpacked), FileBytes(ShippedReliefPath()));
}

TEST(ReliefFile, InstallerAndSaverNameTheSameFile) { EXPECT_STREQ(kMoonReliefName, kReliefFileName); }

TEST(ReliefFile, LosslessPackRebuildsEveryValue) {
    ReliefMap map;
    LevelReliefMap(map);
    for (size_t i = 0; i < map.east.size(); ++i) map.east[i] = static_cast<uint8_t>(i * 7 % 251);
    for (size_t i = 0; i < map.horizon.size(); ++i) map.horizon[i] = static_cast<uint8_t>(255 - i % 256);
    std::vector<uint8_t> pack;
    ASSERT_TRUE(EncodeReliefPack(map, 0, &pack, nullptr));
    ReliefMap decoded;
    ASSERT_TRUE(DecodeReliefPack(pack.data(), pack.size(), decoded));
    EXPECT_EQ(decoded.east, map.east);
    EXPECT_EQ(decoded.north, map.north);
    EXPECT_EQ(decoded.horizon, map.horizon);
}

TEST(ReliefFile, DamagedOrForeignFilesAreRefused) {
    const std::vector<uint8_t> good = FileBytes(ShippedReliefPath());
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + kReliefHeaderSize)});
    cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"one byte long", longer});
    std::vector<uint8_t> magic = good;
    magic[3] ^= 1;
    cases.push_back({"other magic", magic});
    std::vector<uint8_t> wide = good;
    wide[9] = 0x10;  // width 4096
    cases.push_back({"other width", wide});
    std::vector<uint8_t> span = good;
    span[kReliefHeaderSize + 2] = 0xFF;  // first row's count beyond the row
    span[kReliefHeaderSize + 3] = 0x0F;
    cases.push_back({"span beyond its row", span});
    for (const Case& c : cases) {
        ReliefMap map;
        LevelReliefMap(map);
        EXPECT_FALSE(ParseReliefMap(c.bytes.data(), c.bytes.size(), map)) << c.what;
        EXPECT_EQ(map.width, 0) << c.what;
        const std::string path = TempPath("relief_case.bin");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_FALSE(ReadReliefMap(path.c_str(), map)) << c.what;
    }
    ReliefMap map;
    EXPECT_FALSE(ReadReliefMap(TempPath("no_such_relief.bin").c_str(), map));
    EXPECT_FALSE(ReadReliefMap(nullptr, map));
}

TEST(ReliefFile, DamagedPackIsRefusedAndLeavesNoFile) {
    const std::vector<uint8_t> good =
        FileBytes(std::string(SELENARIUM_TEST_DATA_DIR) + "/moon_relief_2048x1024.pack");
    ASSERT_GT(good.size(), 100000u);
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    std::vector<uint8_t> flipped = good;
    flipped[good.size() - 5000] ^= 0x40;
    bad.push_back(flipped);
    std::vector<uint8_t> tolerance = good;
    tolerance[8] = 200;
    bad.push_back(tolerance);
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    bad.push_back(magic);
    const std::string pack = TempPath("relief_case.pack"), relief = TempPath("relief_out.bin");
    for (size_t k = 0; k < bad.size(); ++k) {
        ReliefMap map;
        EXPECT_FALSE(DecodeReliefPack(bad[k].data(), bad[k].size(), map)) << "case " << k;
        EXPECT_EQ(map.width, 0) << "case " << k;
    }
    // Unpacking a damaged pack leaves no relief file behind.
    ASSERT_TRUE(WriteFileBytes(pack, flipped));
    std::remove(relief.c_str());
    EXPECT_FALSE(UnpackRelief(pack.c_str(), relief.c_str()));
    std::FILE* left = std::fopen(relief.c_str(), "rb");
    EXPECT_EQ(left, nullptr);
    if (left) std::fclose(left);
    ASSERT_TRUE(WriteFileBytes(pack, good));
    EXPECT_TRUE(UnpackRelief(pack.c_str(), relief.c_str()));
    EXPECT_EQ(FileBytes(relief), FileBytes(ShippedReliefPath()));
}
