// The sky view's relight: the full Moon flat to the limb, the Copernicus walls under a
// morning Sun (and the same rule broken with the relief's east component flipped), a rim's
// shadow length, flat earthshine with the maria in it, the eclipse's colour, and the
// engine's contracts: any split into bands gives the same bytes, a cancelled relight
// stops, bad relief or angles that are not numbers give sound pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/time_scale.h"
#include "moon_light_fixture.h"
#include "data_files/relief_map.h"
#include "scene/moon_photometry.h"
#include "scene/moon_relight.h"
#include "tools/packer/pack_files.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kMoonRadiusKm = 1737.4;

double Linear(int byte) { return ToneInverse(byte / 255.0); }

// Relief row and column of a place on the 2048 x 1024 grid.
int ReliefRow(double latitude) {
    return static_cast<int>(std::floor((latitude + 90.0) / 180.0 * kReliefHeight));
}
int ReliefColumn(double longitude) {
    return static_cast<int>(std::floor((longitude + 180.0) / 360.0 * kReliefWidth));
}

std::vector<uint8_t> Uniform(int width, uint8_t grey) {
    return std::vector<uint8_t>(static_cast<size_t>(width) * width / 2, grey);
}

struct Walls {
    double west = 0, east = 0, eastShadow = 0;  // mean radiance; the east wall's mean sunlit share
    int westCount = 0, eastCount = 0;
};

struct Texel {
    int row, column;
};

// Copernicus (9.6 N, 20.1 W, 93 km across): its inner walls are the texels 22 to 47 km
// west or east of its centre (within 30 degrees of due west or east) that slope more than 8
// degrees towards the centre in the shipped relief.
void CopernicusWallTexels(std::vector<Texel>& west, std::vector<Texel>& east) {
    const ReliefMap& m = ShippedCache().map;
    const double slope = std::sin(8.0 * kPi / 180.0);
    const double centreLat = 9.6, centreLon = -20.1, kmPerDegree = kMoonRadiusKm * kPi / 180.0;
    for (int r = ReliefRow(centreLat) - 10; r <= ReliefRow(centreLat) + 10; ++r) {
        for (int c = ReliefColumn(centreLon) - 10; c <= ReliefColumn(centreLon) + 10; ++c) {
            const double lat = -90.0 + (r + 0.5) * 180.0 / kReliefHeight;
            const double lon = -180.0 + (c + 0.5) * 360.0 / kReliefWidth;
            const double eastKm = (lon - centreLon) * kmPerDegree * std::cos(centreLat * kPi / 180.0);
            const double northKm = (lat - centreLat) * kmPerDegree, distance = std::hypot(eastKm, northKm);
            if (distance < 22.0 || distance > 47.0 || std::fabs(northKm) > 0.5 * distance) continue;
            const double eastComponent = m.east[static_cast<size_t>(r) * kReliefWidth + c] / 255.0 - 0.5;
            if (eastKm < 0 && eastComponent > slope) west.push_back({r, c});
            if (eastKm > 0 && eastComponent < -slope) east.push_back({r, c});
        }
    }
}

// A texel is in sunlight when it faces the Sun and sees its disc over the horizon.
Walls CopernicusWalls(const ReliefCache& cache, const RelightLight& light) {
    std::vector<Texel> west, east;
    CopernicusWallTexels(west, east);
    Walls w;
    for (const Texel& t : west) w.west += ReliefTexelLight(cache, light, t.row, t.column).radiance[0];
    for (const Texel& t : east) {
        const TexelLight l = ReliefTexelLight(cache, light, t.row, t.column);
        w.east += l.radiance[0];
        w.eastShadow += l.cosIncidence > 0.0f ? l.sunFraction : 0.0f;
    }
    w.westCount = static_cast<int>(west.size());
    w.eastCount = static_cast<int>(east.size());
    if (w.westCount) w.west /= w.westCount;
    if (w.eastCount) w.east /= w.eastCount, w.eastShadow /= w.eastCount;
    return w;
}

// The rule of a morning Sun on Copernicus: the west inner wall, facing the Sun, at least
// twice as bright as the east one, and the east one in shadow.
bool MorningRuleHolds(const Walls& w) { return w.west >= 2.0 * w.east && w.eastShadow < 0.5; }

}  // namespace

TEST(Relight, FullMoonOfUniformAlbedoIsFlatToTheLimb) {
    // Phase angle 3 degrees: the ring at 0.85-0.95 of the radius against the centre.
    const RelightLight light = RelightLightFrom(Record(87.0));
    ASSERT_NEAR(light.phaseAngle, 3.0, 1e-9);
    for (const ReliefCache* cache : {&SmoothCache(), &ShippedCache()}) {
        const std::vector<uint8_t> out = Relight(*cache, light, Uniform(2048, 180), 2048);
        std::vector<double> radius;
        const std::vector<int> disc = ViewDisc(out, 2048, 1, light, 500, &radius);
        double centre = 0, ring = 0;
        int centreCount = 0, ringCount = 0;
        for (size_t k = 0; k < disc.size(); ++k) {
            if (radius[k] < 0.1) centre += Linear(disc[k]), ++centreCount;
            if (radius[k] >= 0.85 && radius[k] <= 0.95) ring += Linear(disc[k]), ++ringCount;
        }
        ASSERT_GT(centreCount, 100);
        EXPECT_GE(ring / ringCount, 0.95 * centre / centreCount) << (cache->hasRelief ? "relief" : "smooth");
    }
}

TEST(Relight, CopernicusWallsUnderMorningSun) {
    const ReliefCache& cache = ShippedCache();
    ASSERT_TRUE(cache.hasRelief);
    const RelightLight light = RelightLightFrom(Record(30.0));
    // The Sun stands some 10 degrees over Copernicus.
    const double lat = 9.6 * kPi / 180, lon = -20.1 * kPi / 180;
    const double up[3] = {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
    const double elevation =
        std::asin(up[0] * light.sun[0] + up[1] * light.sun[1] + up[2] * light.sun[2]) * 180 / kPi;
    EXPECT_NEAR(elevation, 10.0, 0.5);

    const Walls walls = CopernicusWalls(cache, light);
    ASSERT_GT(walls.westCount, 5);
    ASSERT_GT(walls.eastCount, 5);
    EXPECT_TRUE(MorningRuleHolds(walls))
        << "west " << walls.west << " east " << walls.east << " east sun " << walls.eastShadow;

    // The relief with its east component flipped: the same walls face the wrong way, and the rule breaks.
    ReliefMap flipped = cache.map;
    for (uint8_t& e : flipped.east) e = static_cast<uint8_t>(255 - e);
    ReliefCache wrong;
    ASSERT_TRUE(BuildReliefCache(std::move(flipped), wrong));
    const Walls wrongWalls = CopernicusWalls(wrong, light);
    EXPECT_FALSE(MorningRuleHolds(wrongWalls)) << "west " << wrongWalls.west << " east " << wrongWalls.east;
}

TEST(Relight, ShadowOfARimIsItsHeightOverTheTangentOfTheSunsElevation) {
    // A straight north-south rim of height h at longitude -30 on level ground: the horizon
    // looking east from a point d west of it stands at atan(h / d). The Sun rises due east;
    // at the shadow's tip its elevation there, eps, meets the rim's: d = h / tan(eps).
    const double rimLongitude = -30.0;
    struct Case {
        double height, sunAtRim;  // km, degrees
    } cases[] = {{3.0, 8.0}, {6.0, 8.0}, {6.0, 12.0}, {8.0, 15.0}};
    for (const Case& k : cases) {
        ReliefMap map;
        LevelReliefMap(map);
        for (int r = 0; r < kHorizonHeight; ++r) {
            const double lat = (-90.0 + (r + 0.5) * 180.0 / kHorizonHeight) * kPi / 180.0;
            for (int c = 0; c < kHorizonWidth; ++c) {
                const double lon = -180.0 + (c + 0.5) * 360.0 / kHorizonWidth;
                const double d = (rimLongitude - lon) * kPi / 180.0 * kMoonRadiusKm * std::cos(lat);
                if (d <= 0.0 || d > 400.0) continue;
                const double sine = std::sin(std::atan(k.height / d));
                const double v = std::sqrt(sine);
                map.horizon[(static_cast<size_t>(r) * kHorizonWidth + c) * 4 + 1] =
                    static_cast<uint8_t>(std::lround((v / 2.0 + 0.5) * 255.0));
            }
        }
        ReliefCache cache;
        ASSERT_TRUE(BuildReliefCache(std::move(map), cache));
        // The Sun over the equator, k.sunAtRim high at the rim.
        const RelightLight light = RelightLightFrom(Record(k.sunAtRim - rimLongitude));
        const int row = kReliefHeight / 2;
        const int rimColumn = ReliefColumn(rimLongitude);
        // Walk west from the rim to the first texel that sees more than half the Sun.
        int c = rimColumn - 1;
        while (c > rimColumn - 200 && ReliefTexelLight(cache, light, row, c).sunFraction < 0.5) --c;
        const double texelKm = 360.0 / kReliefWidth * kPi / 180.0 * kMoonRadiusKm;
        const double rimEdge = (rimLongitude + 180.0) / 360.0 * kReliefWidth;
        const double measured = (rimEdge - (c + 1.0)) * texelKm;
        // Expected: the first place west of the rim where the Sun's elevation there (it
        // sinks 1 degree every 30 km westwards) clears the rim: d = h / tan(eps).
        double d = 0.01;
        auto sunAt = [&](double km) { return k.sunAtRim - km / kMoonRadiusKm * 180.0 / kPi; };
        while (std::atan(k.height / d) * 180.0 / kPi > sunAt(d)) d += 0.01;
        EXPECT_NEAR(d, k.height / std::tan(sunAt(d) * kPi / 180.0), 0.1);
        EXPECT_NEAR(measured, d, 1.2 * texelKm) << "h " << k.height << " sun " << k.sunAtRim;
    }
}

TEST(Relight, PeaksBeyondTheTerminatorCatchLight) {
    // First quarter: the terminator on longitude 0, the night to its west.
    const RelightLight light = RelightLightFrom(Record(0.0));
    for (const ReliefCache* cache : {&ShippedCache(), &SmoothCache()}) {
        int lit = 0;
        for (int r = ReliefRow(-60); r <= ReliefRow(60); ++r) {
            for (int c = ReliefColumn(-3.0); c < ReliefColumn(-0.4); ++c)
                if (ReliefTexelLight(*cache, light, r, c).sunFraction > 0.0) ++lit;
        }
        if (cache->hasRelief) {
            EXPECT_GT(lit, 10);
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST(Relight, EarthshineIsFlatAndShowsTheMaria) {
    // A crescent, phase angle 150 degrees: the earthlit part of the disc.
    const RelightLight light = RelightLightFrom(Record(240.0));
    ASSERT_NEAR(light.phaseAngle, 150.0, 1e-9);
    const std::vector<uint8_t> flat = Relight(ShippedCache(), light, Uniform(2048, 151), 2048);
    const std::vector<uint8_t> moon = Relight(ShippedCache(), light, MoonAlbedo(2048), 2048);
    std::vector<double> radius;
    const std::vector<int> flatDisc = ViewDisc(flat, 2048, 1, light, 300, &radius);
    const std::vector<int> moonDisc = ViewDisc(moon, 2048, 1, light, 300);
    const int expected =
        static_cast<int>(std::lround(ToneCurve(AlbedoOfGrey(151) * light.earthshine) * 255.0));
    EXPECT_GE(expected, 5);  // 2 % of the display range
    int low = 255, high = 0;
    for (size_t k = 0; k < flatDisc.size(); ++k) {
        // The earthlit side: the right of the disc (the Sun lights the western limb, on the left).
        const int n = 300, i = static_cast<int>(k % n);
        if (flatDisc[k] < 0 || i < 2 * n / 3) continue;
        EXPECT_NEAR(flatDisc[k], expected, 1) << "sample " << k;  // flat to the limb
        low = std::min(low, moonDisc[k]);
        high = std::max(high, moonDisc[k]);
    }
    EXPECT_LE(low, 1);   // the maria, darker
    EXPECT_GE(high, 8);  // the highlands
}

TEST(Relight, FullMoonIsNearWhiteWithFewTexelsClipped) {
    // Full Moons outside the Earth's penumbra, phase angles some 1.5 to 5 degrees.
    struct Case {
        double colongitude, subsolarLatitude;
    } cases[] = {{88.5, 0.0}, {90.0, -1.2}, {91.0, -0.5}, {89.5, -3.5}};
    for (const Case& k : cases) {
        const RelightLight light = RelightLightFrom(Record(k.colongitude, k.subsolarLatitude, 2.0, -3.0));
        ASSERT_GE(light.phaseAngle, 1.5);
        ASSERT_LE(light.phaseAngle, 5.0);
        const std::vector<uint8_t> out = Relight(ShippedCache(), light, MoonAlbedo(2048), 2048);
        std::vector<int> disc = ViewDisc(out, 2048, 1, light, 600);
        disc.erase(std::remove(disc.begin(), disc.end(), -1), disc.end());
        const double clipped = std::count(disc.begin(), disc.end(), 255) / static_cast<double>(disc.size());
        std::sort(disc.begin(), disc.end());
        const int p99 = disc[disc.size() * 99 / 100];
        EXPECT_LE(clipped, 0.01) << light.phaseAngle;
        EXPECT_GE(p99, 217) << light.phaseAngle;  // within 15 % of white
    }
}

TEST(Relight, AnySplitIntoBandsGivesTheSameBytes) {
    RelightLight crescent = RelightLightFrom(Record(320.0, 1.2, 6.0, -5.0));
    RelightLight eclipse = RelightLightFrom(Record(90.2, 0.1, -3.0, 2.0));
    eclipse.eclipse.active = true;
    for (int i = 0; i < 3; ++i) eclipse.eclipse.axis[i] = -eclipse.view[i];
    eclipse.eclipse.umbraRadius = 0.7;
    eclipse.eclipse.penumbraRadius = 1.25;
    FillEclipseLight(eclipse.eclipse);
    ASSERT_TRUE(eclipse.eclipse.active);
    struct Case {
        const RelightLight* light;
        int width;
    } cases[] = {{&crescent, 2048}, {&crescent, 1024}, {&crescent, 4096}, {&eclipse, 2048}};
    for (const Case& k : cases) {
        const int width = k.width, height = width / 2, channels = RelightChannels(*k.light);
        const std::vector<uint8_t>& albedo = MoonAlbedo(width);
        const std::vector<uint8_t> whole = Relight(ShippedCache(), *k.light, albedo, width);
        for (int band : {1, 7, 100, 333}) {
            std::vector<uint8_t> out(whole.size(), 0);
            RelightTarget target;
            target.albedo = albedo.data();
            target.width = width;
            target.height = height;
            target.pixels = out.data();
            // Bands from the north down, as a worker handed them out in any order would do,
            // through one prepared pass (odd bands) or a pass of their own (even bands).
            RelightPass pass;
            ASSERT_TRUE(StartRelight(ShippedCache(), *k.light, target, pass));
            for (int end = height, n = 0; end > 0; end -= band, ++n) {
                const int start = std::max(end - band, 0);
                ASSERT_EQ(n % 2 ? RelightRows(pass, start, end)
                                : RelightRows(ShippedCache(), *k.light, target, start, end),
                          end);
            }
            EXPECT_TRUE(out == whole) << "width " << width << " band " << band << " channels " << channels;
            if (width == 4096) break;  // one split is enough at the largest size
        }
    }
}

TEST(Relight, RelightIsNeededWhenTheLightMovesOrAnEclipseIsOn) {
    const RelightLight drawn = RelightLightFrom(Record(30.0, 1.0, 3.0, -2.0));
    EXPECT_FALSE(RelightNeeded(drawn, drawn));
    // The Sun moves 0.0085 degree a minute across the Moon: a relight about once a minute.
    EXPECT_FALSE(RelightNeeded(drawn, RelightLightFrom(Record(30.004, 1.0, 3.0, -2.0))));
    EXPECT_TRUE(RelightNeeded(drawn, RelightLightFrom(Record(30.01, 1.0, 3.0, -2.0))));
    EXPECT_TRUE(RelightNeeded(drawn, RelightLightFrom(Record(30.0, 1.0, 3.01, -2.0))));
    EXPECT_TRUE(RelightNeeded(drawn, RelightLightFrom(Record(30.0, 1.0, 3.0, -2.0, 385500.0))));
    EXPECT_TRUE(RelightNeeded(drawn, RelightLightFrom(Record(std::nan(""), 1.0, 3.0, -2.0))));
    RelightLight eclipse = drawn;
    eclipse.eclipse.active = true;
    EXPECT_TRUE(RelightNeeded(drawn, eclipse));
    EXPECT_TRUE(RelightNeeded(eclipse, drawn));
}

TEST(Relight, CancelledRelightStopsBeforeTheNextRow) {
    const RelightLight light = RelightLightFrom(Record(10.0));
    const std::vector<uint8_t>& albedo = MoonAlbedo(2048);
    std::vector<uint8_t> out(albedo.size(), 7);
    RelightTarget target;
    target.albedo = albedo.data();
    target.width = 2048;
    target.height = 1024;
    target.pixels = out.data();
    std::atomic<bool> cancel(true);
    EXPECT_EQ(RelightRows(ShippedCache(), light, target, 100, 900, &cancel), 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 7; }));
    cancel = false;
    EXPECT_EQ(RelightRows(ShippedCache(), light, target, 100, 900, &cancel), 900);
    // Targets it cannot light get nothing.
    target.width = 2000;
    EXPECT_EQ(RelightRows(ShippedCache(), light, target, 0, 1024), 0);
    RelightPass pass;
    EXPECT_FALSE(StartRelight(ShippedCache(), light, target, pass));
    EXPECT_EQ(RelightRows(pass, 3, 1024), 3);
    target.width = 2048;
    target.pixels = nullptr;
    EXPECT_EQ(RelightRows(ShippedCache(), light, target, 0, 1024), 0);
}

TEST(Relight, BadReliefGivesThePhotometryWithoutRelief) {
    const std::string missing = testing::TempDir() + "no_relief_here.bin";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(ShippedReliefPath(), &bytes));
    bytes.resize(bytes.size() / 2);
    const std::string shortFile = testing::TempDir() + "short_relief.bin";
    ASSERT_TRUE(WriteFileBytes(shortFile, bytes));
    const RelightLight light = RelightLightFrom(Record(0.0));  // first quarter
    const std::vector<uint8_t> smooth = Relight(SmoothCache(), light, MoonAlbedo(2048), 2048);
    for (const std::string& path : {missing, shortFile}) {
        ReliefCache cache;
        EXPECT_FALSE(LoadReliefCache(path.c_str(), cache)) << path;
        EXPECT_FALSE(cache.hasRelief);
        const std::vector<uint8_t> out = Relight(cache, light, MoonAlbedo(2048), 2048);
        EXPECT_TRUE(out == smooth) << path;
    }
    // Not a grey globe: the lit half shows the map, the night half is dark.
    const std::vector<int> disc = ViewDisc(smooth, 2048, 1, light, 100);
    double lit = 0, dark = 0;
    for (int j = 40; j < 60; ++j) lit += disc[j * 100 + 75], dark += disc[j * 100 + 25];
    EXPECT_GT(lit / 20, 60);
    EXPECT_LT(dark / 20, 3);
}

TEST(Relight, AnglesThatAreNotNumbers) {
    const double nan = std::nan("");
    const RelightLight full = RelightLightFrom(Record(90.0));
    const std::vector<uint8_t> fullOut = Relight(ShippedCache(), full, MoonAlbedo(2048), 2048);
    struct Case {
        const char* what;
        MoonPhysicalRecord record;
    } cases[] = {{"colongitude", Record(nan, 0.0)},
                 {"subsolar latitude", Record(90.0, nan)},
                 {"everything", Record(nan, nan, nan, nan, nan)},
                 {"infinite", Record(INFINITY, -INFINITY, INFINITY, 0.0, INFINITY)}};
    for (const Case& k : cases) {
        const RelightLight light = RelightLightFrom(k.record);
        // The classic orientation, lit from behind the viewer: the map as it is at full Moon.
        EXPECT_TRUE(light.fallback) << k.what;
        EXPECT_DOUBLE_EQ(light.view[2], 1.0) << k.what;
        EXPECT_DOUBLE_EQ(light.sun[2], 1.0) << k.what;
        EXPECT_DOUBLE_EQ(light.moonDistance, 385000.0) << k.what;
        EXPECT_TRUE(std::isfinite(light.sunScale) && std::isfinite(light.earthshine)) << k.what;
        EXPECT_TRUE(Relight(ShippedCache(), light, MoonAlbedo(2048), 2048) == fullOut) << k.what;
    }
    // A usable Sun with librations that are not numbers keeps its own light on the classic face.
    const RelightLight turned = RelightLightFrom(Record(0.0, 0.0, nan, 3.0));
    EXPECT_FALSE(turned.fallback);
    EXPECT_DOUBLE_EQ(turned.view[2], 1.0);
    EXPECT_NEAR(turned.phaseAngle, 90.0, 1e-9);
}

TEST(Relight, EclipseColoursTheMoonRedInTheUmbra) {
    RelightLight light = RelightLightFrom(Record(90.0));
    const std::vector<uint8_t> grey = Relight(ShippedCache(), light, MoonAlbedo(2048), 2048);
    EXPECT_EQ(RelightChannels(light), 1);
    light.eclipse.active = true;
    for (int i = 0; i < 3; ++i) light.eclipse.axis[i] = -light.view[i];  // the Moon in the middle
    light.eclipse.umbraRadius = 0.72;
    light.eclipse.penumbraRadius = 1.28;
    FillEclipseLight(light.eclipse);
    ASSERT_EQ(RelightChannels(light), 3);
    const std::vector<uint8_t> rgb = Relight(ShippedCache(), light, MoonAlbedo(2048), 2048);
    EXPECT_EQ(rgb.size(), 3 * grey.size());
    double sum[3] = {0, 0, 0};
    for (int r = ReliefRow(-20); r < ReliefRow(20); ++r) {
        for (int c = ReliefColumn(-20); c < ReliefColumn(20); ++c)
            for (int k = 0; k < 3; ++k) sum[k] += rgb[(static_cast<size_t>(r) * 2048 + c) * 3 + k];
    }
    EXPECT_GT(sum[0], 1.5 * sum[1]);  // copper red
    EXPECT_GT(sum[1], sum[2]);
    const double texels = (ReliefRow(20) - ReliefRow(-20)) * (ReliefColumn(20) - ReliefColumn(-20));
    EXPECT_GT(sum[0] / texels, 5);   // visible: 2 % of the range
    EXPECT_LT(sum[0] / texels, 60);  // but dark
    // Radii that are not numbers, or out of order, leave no eclipse.
    EclipseShadow broken;
    broken.active = true;
    broken.umbraRadius = std::nan("");
    broken.penumbraRadius = 1.2;
    FillEclipseLight(broken);
    EXPECT_FALSE(broken.active);
    broken.active = true;
    broken.umbraRadius = 1.3;
    FillEclipseLight(broken);
    EXPECT_FALSE(broken.active);
}

TEST(Relight, NoDarkSpecksAtTheLimbWithTheSunBehindTheViewer) {
    // The full Moon from Moscow (phase angle 2.9 degrees, where black specks showed at the
    // limb), an hour later (3.4 degrees), and mid-totality of the eclipse of 7 September 2025
    // from New Delhi (0.3 degrees); on 1024 x 768, 1920 x 1080 and 3840 x 2160 screens, whose
    // discs are 588, 826 and 1652 pixels across (0.765 of the shorter side), from the maps
    // the saver halves to for them. (From some 4 degrees the terminator's Sun, a few degrees
    // high at 0.99 of the radius on the side away from it, casts shadows the viewer sees:
    // see the next test.)
    const RelightLight lights[] = {LightAt("2005-10-17 17:00", 55.75, 37.62),
                                   LightAt("2005-10-17 18:00", 55.75, 37.62),
                                   LightAt("2025-09-07 18:12", 28.61, 77.21)};
    ASSERT_TRUE(lights[2].eclipse.active);
    struct Screen {
        int width, pixels;
    } screens[] = {{2048, 588}, {2048, 826}, {4096, 1652}};
    for (const RelightLight& light : lights) {
        ASSERT_LT(light.phaseAngle, 3.5);
        for (const Screen& s : screens) {
            const std::vector<uint8_t> out = Relight(ShippedCache(), light, MoonAlbedo(s.width), s.width);
            const ScreenDisc disc = ShowDisc(out, s.width, RelightChannels(light), light, s.pixels, 0.8);
            EXPECT_EQ(IsolatedDarkPixels(disc, 0.85, 0.99), 0)
                << "phase " << light.phaseAngle << " map " << s.width << " disc " << s.pixels;
        }
    }
}

TEST(Relight, DarkPixelsAtTheLimbAreTheReliefsShadows) {
    // Past opposition the terminator's low Sun reaches the limb: its shadows show there, and
    // every isolated dark pixel is one (the horizon map or the slope says so). Phase angles
    // 6, 14, 38 and 73 degrees.
    for (const char* when :
         {"2005-10-17 23:00", "2005-10-18 14:00", "2005-10-20 12:00", "2005-10-23 12:00"}) {
        const RelightLight light = LightAt(when, 55.75, 37.62);
        ASSERT_GT(light.phaseAngle, 5.0);
        const std::vector<uint8_t> out = Relight(ShippedCache(), light, MoonAlbedo(2048), 2048);
        const ScreenDisc disc = ShowDisc(out, 2048, 1, light, 826, 0.8);
        std::vector<int> dark;
        IsolatedDarkPixels(disc, 0.85, 0.99, &dark);
        EXPECT_GT(dark.size(), 20u) << when;
        int unexplained = 0;
        for (int k : dark) {
            double body[3];
            ASSERT_TRUE(DiscPoint(light, disc.n, k, body));
            if (!InReliefShadow(ShippedCache(), light, body)) ++unexplained;
        }
        EXPECT_EQ(unexplained, 0) << when << " phase " << light.phaseAngle;
    }
}

namespace {

// A crater on level ground at the equator, 30 W: a flat floor 90 km across under a rim 3 km
// high, its horizons those the rim makes seen from the floor (nothing outside it).
ReliefMap CraterRelief(double heightKm) {
    const double radiusKm = 45.0, centreLongitude = -30.0;
    ReliefMap map;
    LevelReliefMap(map);
    const double kmPerDegree = kMoonRadiusKm * kPi / 180.0;
    // North, east, south, west.
    const double directions[4][2] = {{0.0, 1.0}, {1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}};
    for (int r = 0; r < kHorizonHeight; ++r) {
        const double latitude = -90.0 + (r + 0.5) * 180.0 / kHorizonHeight;
        if (std::fabs(latitude) > 3.0) continue;
        for (int c = 0; c < kHorizonWidth; ++c) {
            const double longitude = -180.0 + (c + 0.5) * 360.0 / kHorizonWidth;
            const double x = (longitude - centreLongitude) * kmPerDegree, y = latitude * kmPerDegree;
            if (x * x + y * y >= radiusKm * radiusKm) continue;
            for (int k = 0; k < 4; ++k) {
                // The distance to the rim along the direction.
                const double along = x * directions[k][0] + y * directions[k][1];
                const double s = -along + std::sqrt(radiusKm * radiusKm - (x * x + y * y) + along * along);
                const double sine = std::sin(std::atan(heightKm / s));
                map.horizon[(static_cast<size_t>(r) * kHorizonWidth + c) * 4 + k] =
                    static_cast<uint8_t>(std::lround((std::sqrt(sine) / 2.0 + 0.5) * 255.0));
            }
        }
    }
    return map;
}

// The light of a Sun standing `elevation` degrees over the crater, at `azimuth` degrees
// from the north towards the east.
RelightLight SunOverCrater(double elevation, double azimuth) {
    const double lon = -30.0 * kPi / 180.0, e = elevation * kPi / 180.0, a = azimuth * kPi / 180.0;
    const double up[3] = {std::sin(lon), 0.0, std::cos(lon)}, east[3] = {std::cos(lon), 0.0, -std::sin(lon)},
                 north[3] = {0.0, 1.0, 0.0};
    double sun[3];
    for (int i = 0; i < 3; ++i)
        sun[i] = std::cos(e) * (std::sin(a) * east[i] + std::cos(a) * north[i]) + std::sin(e) * up[i];
    const double subsolarLongitude = std::atan2(sun[0], sun[2]) * 180.0 / kPi;
    return RelightLightFrom(Record(90.0 - subsolarLongitude, std::asin(sun[1]) * 180.0 / kPi));
}

}  // namespace

TEST(Relight, ShadowInACraterFollowsTheInterpolatedHorizon) {
    // At 4096 x 2048 two map texels run along each relief texel and four along each horizon
    // texel. Under a low Sun, the shadow of a crater's rim on its floor must be where the
    // horizon interpolated to each map texel (bilinearly on the horizon grid, and between
    // its two directions nearest the Sun's azimuth) stands over the Sun: the same as that
    // shadow but within a texel of its edge and mostly on it, its edge crossing the relief
    // texels rather than running along their edges, and never along one for 4 map texels or
    // more where that shadow has no edge within a texel. The floor is what lies within 33 km
    // of the centre, clear of where the horizons stop at the rim.
    struct Case {
        double rimKm, elevation;
    } cases[] = {{3.0, 5.0}, {3.0, 7.0}, {6.0, 10.0}, {6.0, 14.0}};
    int allEdges = 0, allOnGrid = 0, allDiffer = 0;
    for (const Case& k : cases) {
        ReliefCache cache;
        ASSERT_TRUE(BuildReliefCache(CraterRelief(k.rimKm), cache));
        const ReliefMap& m = cache.map;
        const int width = 4096, height = 2048;
        const double texelKm = 360.0 / width * kPi / 180.0 * kMoonRadiusKm;
        const double centreColumn = (-30.0 + 180.0) / 360.0 * width - 0.5, centreRow = height / 2 - 0.5;
        auto onFloor = [&](int r, int c) {
            return std::hypot(r - centreRow, c - centreColumn) * texelKm < 33.0;
        };
        const int top = height / 2 + 20, bottom = height / 2 - 20;
        const int west = static_cast<int>(centreColumn) - 20, east = static_cast<int>(centreColumn) + 20;
        const double elevation = k.elevation;
        for (const double azimuth : {70.0, 100.0, 125.0}) {
            const RelightLight light = SunOverCrater(elevation, azimuth);
            const std::vector<uint8_t> out = Relight(cache, light, Uniform(width, 180), width);
            const std::vector<uint8_t> level = Relight(SmoothCache(), light, Uniform(width, 180), width);
            // The relit shadow: under half the light of level ground (the Sun's disc half hidden).
            auto shadowed = [&](int r, int c) {
                const size_t k = static_cast<size_t>(r) * width + c;
                return Linear(out[k]) < 0.5 * Linear(level[k]);
            };
            // The shadow of the interpolated horizon.
            auto expected = [&](int r, int c) {
                const double lat = (-90.0 + (r + 0.5) * 180.0 / height) * kPi / 180.0;
                const double lon = (-180.0 + (c + 0.5) * 360.0 / width) * kPi / 180.0;
                const double up[3] = {std::cos(lat) * std::sin(lon), std::sin(lat),
                                      std::cos(lat) * std::cos(lon)};
                const double east3[3] = {std::cos(lon), 0.0, -std::sin(lon)};
                const double north3[3] = {-std::sin(lat) * std::sin(lon), std::cos(lat),
                                          -std::sin(lat) * std::cos(lon)};
                double sunUp = 0, sunEast = 0, sunNorth = 0;
                for (int i = 0; i < 3; ++i) {
                    sunUp += up[i] * light.sun[i];
                    sunEast += east3[i] * light.sun[i];
                    sunNorth += north3[i] * light.sun[i];
                }
                const double t = std::atan2(std::fabs(sunEast), std::fabs(sunNorth)) / (kPi / 2);
                const int meridian = sunNorth >= 0 ? 0 : 2, parallel = sunEast >= 0 ? 1 : 3;
                const double hx = (c + 0.5) * m.horizonWidth / width - 0.5,
                             hy = (r + 0.5) * m.horizonHeight / height - 0.5;
                const int x0 = static_cast<int>(std::floor(hx)), y0 = static_cast<int>(std::floor(hy));
                double horizon = 0.0;
                for (int j = 0; j < 2; ++j) {
                    for (int i = 0; i < 2; ++i) {
                        const uint8_t* h =
                            &m.horizon[(static_cast<size_t>(y0 + j) * m.horizonWidth + x0 + i) * 4];
                        const double value =
                            (1 - t) * cache.horizonSine[h[meridian]] + t * cache.horizonSine[h[parallel]];
                        horizon += (i ? hx - x0 : 1 - (hx - x0)) * (j ? hy - y0 : 1 - (hy - y0)) * value;
                    }
                }
                return sunUp < horizon;
            };
            auto expectedEdgeNear = [&](int r, int c) {
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (expected(r + dr, c + dc) != expected(r, c)) return true;
                return false;
            };
            int shadowTexels = 0, edgeTexels = 0, onGrid = 0, astray = 0, longestRun = 0, differ = 0;
            for (int r = bottom; r < top; ++r) {
                for (int c = west; c < east; ++c) {
                    if (!onFloor(r, c)) continue;
                    shadowTexels += shadowed(r, c) ? 1 : 0;
                    if (onFloor(r, c + 1) && shadowed(r, c) != shadowed(r, c + 1)) {
                        ++edgeTexels;
                        onGrid += c % 2 == 1 ? 1 : 0;
                    }
                    if (onFloor(r + 1, c) && shadowed(r, c) != shadowed(r + 1, c)) {
                        ++edgeTexels;
                        onGrid += r % 2 == 1 ? 1 : 0;
                    }
                    if (shadowed(r, c) != expected(r, c) && !expectedEdgeNear(r, c)) ++astray;
                    differ += shadowed(r, c) != expected(r, c) ? 1 : 0;
                }
            }
            // Runs along the relief texels' edges, between map columns (rows) 2k + 1 and 2k + 2,
            // where the interpolated horizon's shadow has no edge within a texel.
            auto flatAcross = [&](int r, int c) {
                return expected(r, c - 1) == expected(r, c) && expected(r, c) == expected(r, c + 1) &&
                       expected(r, c + 1) == expected(r, c + 2);
            };
            auto flatAlong = [&](int r, int c) {
                return expected(r - 1, c) == expected(r, c) && expected(r, c) == expected(r + 1, c) &&
                       expected(r + 1, c) == expected(r + 2, c);
            };
            for (int c = west + 1 - west % 2; c < east; c += 2) {
                int run = 0;
                for (int r = bottom; r < top; ++r) {
                    const bool edge = onFloor(r, c) && onFloor(r, c + 1) &&
                                      shadowed(r, c) != shadowed(r, c + 1) && flatAcross(r, c);
                    run = edge ? run + 1 : 0;
                    longestRun = std::max(longestRun, run);
                }
            }
            for (int r = bottom + 1 - bottom % 2; r < top; r += 2) {
                int run = 0;
                for (int c = west; c < east; ++c) {
                    const bool edge = onFloor(r, c) && onFloor(r + 1, c) &&
                                      shadowed(r, c) != shadowed(r + 1, c) && flatAlong(r, c);
                    run = edge ? run + 1 : 0;
                    longestRun = std::max(longestRun, run);
                }
            }
            const std::string what = "rim " + std::to_string(k.rimKm) + " km, Sun at " +
                                     std::to_string(elevation) + ", azimuth " + std::to_string(azimuth);
            EXPECT_GT(shadowTexels, 50) << what;
            EXPECT_GT(edgeTexels, 10) << what;
            EXPECT_EQ(astray, 0) << what;
            EXPECT_LT(longestRun, 4) << what;
            allEdges += edgeTexels;
            allOnGrid += onGrid;
            allDiffer += differ;
        }
    }
    // A shadow made of whole relief texels has its edge on their edges (some four in five
    // of its steps here, against half for an edge that takes no notice of them) and a
    // wrong texel beside it in a third of its steps.
    EXPECT_LT(allOnGrid, 0.65 * allEdges);
    EXPECT_LT(allDiffer, 0.2 * allEdges);
}

TEST(Relight, DeeperEclipseIsDarkerAndRedder) {
    // Mid-totality of 7 September 2025 from New Delhi, its umbral magnitude 1.36, then the
    // same Moon in the umbra of an eclipse as deep as that of July 2000 (1.77) and of a
    // shallow one (1.02): the disc's middle half, mean red, green and blue.
    const char* when = "2025-09-07 18:12";
    const DateTimeRecord utc = {2025.0, 9.0, 7.0, 18.0, 12.0, 0.0, 0.0};
    const LunarEclipseRecord record = LunarEclipseAtFullMoon(DayNumber(utc));
    ASSERT_EQ(record.kind, LunarEclipseTotal);
    EXPECT_NEAR(record.umbralMagnitude, 1.36, 0.01);
    const RelightLight today = LightAt(when, 28.61, 77.21);  // the look before the depth counted
    ASSERT_TRUE(today.eclipse.active);
    const EclipseShadingFrame frame = EclipseShadingFrameFrom(EclipseInputsAt(DayNumber(utc)));
    auto middle = [&](double magnitude, double rgb[3]) {
        RelightLight light = today;
        if (std::isfinite(magnitude)) AddEclipseShadow(frame, light, magnitude);
        const std::vector<uint8_t> out = Relight(ShippedCache(), light, MoonAlbedo(1024), 1024);
        const ScreenDisc disc = ShowDisc(out, 1024, 3, light, 200);
        int count = 0;
        rgb[0] = rgb[1] = rgb[2] = 0.0;
        for (int k = 0; k < disc.n * disc.n; ++k) {
            if (disc.radius[k] > 0.5) continue;
            for (int c = 0; c < 3; ++c) rgb[c] += disc.value[static_cast<size_t>(k) * 3 + c];
            ++count;
        }
        for (int c = 0; c < 3; ++c) rgb[c] /= count;
    };
    double before[3], its[3], deep[3], shallow[3];
    middle(std::nan(""), before);
    middle(record.umbralMagnitude, its);
    middle(1.77, deep);
    middle(1.02, shallow);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(its[c], before[c], 0.2 * before[c]) << c;  // today's look
    EXPECT_LT(deep[0], 0.8 * its[0]);                                                  // darker
    EXPECT_LT(deep[1] / deep[0], its[1] / its[0]);                                     // redder
    EXPECT_GT(shallow[0], 1.2 * its[0]);
    EXPECT_GT(shallow[1] / shallow[0], its[1] / its[0]);
    EXPECT_DOUBLE_EQ(DanjonForMagnitude(std::nan("")), kTypicalDanjon);
}
