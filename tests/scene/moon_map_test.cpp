#include "scene/moon_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scene/bmp_file.h"
#include "scene/moon_alpha.h"

TEST(MoonMap, TheUnpackedGlobeMapIsTheLeftHalfOfItsFile) {
    EXPECT_EQ(4096, MapWidthInFile(8192, 2048));
    EXPECT_EQ(256, MapWidthInFile(256, 128));  // the preview: the whole file
    EXPECT_EQ(2048, MapWidthInFile(2048, 1024));
    EXPECT_EQ(64, MapWidthInFile(64, 64));
    EXPECT_EQ(16, MapWidthInFile(16, 0));
}

TEST(MoonMap, ANearSidePictureIsToldFromAWholeGlobeMap) {
    const int w = 16, h = 8;
    std::vector<unsigned char> picture(w * h, 90);
    for (int row = 0; row < h; ++row)
        for (int column = w / 2; column < w; ++column) picture[row * w + column] = 255;
    EXPECT_DOUBLE_EQ(0.25, MapCentreS(picture.data(), w, h, picture.size()));
    EXPECT_DOUBLE_EQ(0.5, MapCentreS(picture.data(), w, h, picture.size() - 1));  // short: not known
    picture[5 * w + 12] = 254;                                                    // one texel of far side
    EXPECT_DOUBLE_EQ(0.5, MapCentreS(picture.data(), w, h, picture.size()));
    EXPECT_DOUBLE_EQ(0.5, MapCentreS(nullptr, w, h, 0));
}

TEST(MoonMap, HalvingSuitsTheDiscAndTheDriver) {
    struct Case {
        const char* what;
        int width, height;
        double disc;
        int largest, halvings;
    };
    const Case cases[] = {
        {"1024 x 768: 2048 across is too many for 635 pixels", 4096, 2048, 635.0, 0, 1},
        {"1920 x 1080", 4096, 2048, 909.0, 0, 1},
        {"2560 x 1440", 4096, 2048, 1212.0, 0, 0},
        {"3840 x 2160", 4096, 2048, 1818.0, 0, 0},
        {"exactly 1024 across still serves 1024 pixels", 4096, 2048, 1024.0, 0, 1},
        {"a small window keeps the preview's size", 4096, 2048, 10.0, 0, 4},
        {"the preview map", 256, 128, 86.0, 0, 0},
        {"a driver taking 2048", 4096, 2048, 1818.0, 2048, 1},
        {"a driver taking 1024", 4096, 2048, 1818.0, 1024, 2},
        {"a driver taking 1", 4096, 2048, 1818.0, 1, -1},
        {"unknown disc", 4096, 2048, 1e9, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.halvings, MapHalvings(c.width, c.height, c.disc, c.largest)) << c.what;
}

TEST(MoonMap, HalvingAveragesBlocksAndKeepsTrackOfMissingBytes) {
    int w = 4, h = 4;
    std::vector<unsigned char> p = {0,   2,   10, 20,  //
                                    1,   1,   30, 41,  //
                                    255, 255, 7,  7,   //
                                    254, 255, 8,  8};
    EXPECT_EQ(4u, HalveGreyPicture(p.data(), w, h, p.size()));
    ASSERT_EQ(2, w);
    ASSERT_EQ(2, h);
    EXPECT_EQ(1, p[0]);    // (0 + 2 + 1 + 1) / 4 rounds half up
    EXPECT_EQ(25, p[1]);   // 101 / 4 = 25.25
    EXPECT_EQ(255, p[2]);  // 1019 / 4 = 254.75
    EXPECT_EQ(8, p[3]);    // 30 / 4 = 7.5

    // Bytes from 7 on were never read: only blocks wholly before them count as read.
    std::vector<unsigned char> q(16, 100);
    w = 4;
    h = 4;
    EXPECT_EQ(1u, HalveGreyPicture(q.data(), w, h, 7));
    w = 4;
    h = 4;
    EXPECT_EQ(0u, HalveGreyPicture(q.data(), w, h, 5));
    w = 1;
    h = 4;
    EXPECT_EQ(3u, HalveGreyPicture(q.data(), w, h, 3));  // too narrow: unchanged
    EXPECT_EQ(1, w);
}

TEST(MoonMap, ShiftedLimbMaskIsTodaysMaskMovedAQuarterRound) {
    const int w = 256, h = 128;
    std::vector<unsigned char> today(w * h), globe(w * h);
    MakeLimbMask(today.data(), w, h);
    MakeLimbMaskCentredOn(globe.data(), w, h, w / 2);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            ASSERT_EQ(today[row * w + (column + w - w / 4) % w], globe[row * w + column])
                << row << ", " << column;
        }
    }
    EXPECT_EQ(255, globe[64 * w + 128]);  // the near side's centre
    EXPECT_EQ(63, globe[64 * w + 64]);    // its limb, 90 degrees west
    std::vector<unsigned char> same(w * h);
    MakeLimbMaskCentredOn(same.data(), w, h, w / 4);
    EXPECT_EQ(today, same);
}

namespace {

void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

TEST(MoonMap, RowStartsOfAFileAreReadUpToWhereItEnds) {
    const std::string path = ::testing::TempDir() + "moon_map_rows.bmp";
    const int w = 8, h = 4;
    std::vector<unsigned char> file(54 + w * h, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, 54);
    for (int j = 0; j < w * h; ++j) file[54 + j] = static_cast<unsigned char>(j);
    auto write = [&](size_t bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(file.data(), 1, bytes, f);
        std::fclose(f);
    };
    write(file.size());
    std::vector<unsigned char> kept(16, 0xEE);
    ASSERT_EQ(16u, ReadBmpRowStarts(path.c_str(), kept.data(), w, w / 2, h));
    const std::vector<unsigned char> left = {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27};
    EXPECT_EQ(left, kept);
    write(54 + 2 * w + 3);  // ends inside the third row's left half
    EXPECT_EQ(11u, ReadBmpRowStarts(path.c_str(), kept.data(), w, w / 2, h));
    write(54 + 2 * w + 6);  // ends in its right half: the third row's left half is whole
    EXPECT_EQ(12u, ReadBmpRowStarts(path.c_str(), kept.data(), w, w / 2, h));
    EXPECT_EQ(0u, ReadBmpRowStarts(path.c_str(), kept.data(), w, w + 1, h));
    std::remove(path.c_str());
    EXPECT_EQ(0u, ReadBmpRowStarts(path.c_str(), kept.data(), w, w / 2, h));
}
