// The whole-globe map's geometry, its cut to the surface the Earth can see, and the
// picture comparison the map's checks use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "globe_map.h"

namespace {

// 361 x 181 texels: the centre row lies on the equator and the centre column on the
// central meridian, so angles along them are plain latitudes and longitudes.
const int kW = 361, kH = 181;
double Longitude(int column) { return -180 + (column + 0.5) * 360 / kW; }
double Latitude(int row) { return 90 - (row + 0.5) * 180 / kH; }

GreyPicture VariedMap() {
    GreyPicture map;
    map.width = kW;
    map.height = kH;
    uint32_t state = 12345;
    for (int i = 0; i < kW * kH; ++i) {
        state = state * 1664525u + 1013904223u;
        map.pixels.push_back(static_cast<uint8_t>(40 + (state >> 24) % 180));
    }
    return map;
}

TEST(GlobeMap, AnglesFromTheNearSideCentreFollowTheTexelCentres) {
    EXPECT_NEAR(AngleFromNearSideCentre(kW, kH, 90, 180), 0, 1e-9);
    for (int c : {0, 45, 120, 200, 300, 360}) {
        EXPECT_NEAR(AngleFromNearSideCentre(kW, kH, 90, c), std::fabs(Longitude(c)), 1e-9) << c;
    }
    for (int r : {0, 30, 100, 180}) {
        EXPECT_NEAR(AngleFromNearSideCentre(kW, kH, r, 180), std::fabs(Latitude(r)), 1e-9) << r;
    }
    // Around a pole every longitude lies about a quarter turn away.
    for (int c = 0; c < kW; c += 40) EXPECT_NEAR(AngleFromNearSideCentre(kW, kH, 0, c), 90, 0.5) << c;
    // The far side's centre.
    EXPECT_NEAR(AngleFromNearSideCentre(kW, kH, 90, 0), 180 - 180.0 / kW, 1e-9);
}

TEST(GlobeMap, CutKeepsTheNearSideFadesAndFillsTheRestWithTheRowMean) {
    const GreyPicture map = VariedMap();
    GlobeCut cut;
    cut.keepRadius = 60;
    cut.fadeWidth = 10;
    const GreyPicture out = CutGlobeMap(map, cut);
    ASSERT_EQ(out.width, kW);
    ASSERT_EQ(out.height, kH);
    int kept = 0, filled = 0, faded = 0;
    for (int r = 0; r < kH; ++r) {
        double sum = 0;
        for (int c = 0; c < kW; ++c) sum += map.pixels[r * kW + c];
        const double mean = sum / kW;
        for (int c = 0; c < kW; ++c) {
            const double angle = AngleFromNearSideCentre(kW, kH, r, c);
            const int before = map.pixels[r * kW + c], after = out.pixels[r * kW + c];
            if (angle <= 60) {
                ASSERT_EQ(after, before) << r << "," << c;
                ++kept;
            } else if (angle >= 70) {
                ASSERT_EQ(after, static_cast<int>(std::floor(mean + 0.5))) << r << "," << c;
                ++filled;
            } else {
                const double share = (70 - angle) / 10;  // of the original left
                ASSERT_NEAR(after, share * before + (1 - share) * mean, 0.5 + 1e-9) << r << "," << c;
                ++faded;
            }
        }
    }
    // All three zones are there (the equator alone crosses them).
    EXPECT_GT(kept, 0);
    EXPECT_GT(faded, 0);
    EXPECT_GT(filled, 0);
}

TEST(GlobeMap, MasksMarkTheCapAroundTheCentreAndTheBandOfLongitudes) {
    const std::vector<uint8_t> cap = NearSideMask(kW, kH, 100), band = LongitudeBandMask(kW, kH, 100);
    ASSERT_EQ(cap.size(), static_cast<size_t>(kW * kH));
    ASSERT_EQ(band.size(), static_cast<size_t>(kW * kH));
    for (int c = 0; c < kW; ++c) {
        const bool inside = std::fabs(Longitude(c)) <= 100;
        EXPECT_EQ(cap[90 * kW + c] != 0, inside) << c;  // equator
        EXPECT_NE(cap[3 * kW + c], 0) << c;             // near the pole every longitude is within 100
        for (int r = 0; r < kH; r += 45) {
            EXPECT_EQ(band[r * kW + c] != 0, inside) << r << "," << c;
            if (inside) {
                EXPECT_NE(cap[r * kW + c], 0) << r << "," << c;  // the cap holds the band
            }
        }
    }
}

TEST(GlobeMap, PsnrCountsOnlyTheMaskedTexels) {
    GreyPicture a;
    a.width = 10;
    a.height = 10;
    a.pixels.assign(100, 100);
    GreyPicture b = a;
    EXPECT_EQ(PicturePsnr(a, b), 99.0);
    b.pixels[37] = 110;
    EXPECT_NEAR(PicturePsnr(a, b), 10 * std::log10(255.0 * 255.0 * 100 / 100), 1e-9);
    std::vector<uint8_t> mask(100, 1);
    mask[37] = 0;
    EXPECT_EQ(PicturePsnr(a, b, mask), 99.0);
    std::vector<uint8_t> only(100, 0);
    only[37] = 1;
    EXPECT_NEAR(PicturePsnr(a, b, only), 10 * std::log10(255.0 * 255.0 / 100), 1e-9);
    EXPECT_EQ(PicturePsnr(a, b, std::vector<uint8_t>(100, 0)), 0.0);
}

}  // namespace
