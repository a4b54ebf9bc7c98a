// The photometry's laws and the tone curve: McEwen's lunar-Lambert weight and the surge,
// the Sun's disc at a horizon, the earthshine model by phase against the sunlit side, and
// what the one tone curve shows of it.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/moon_photometry.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kPerigeeKm = 356400.0, kApogeeKm = 406700.0;
// The near side's median grey in the Moon map.
const int kMedianGrey = 151;

// Mean radiance (albedo 1) of the sunlit part of a smooth disc at phase angle alpha, the Sun
// to the right: the photometry's own laws summed over a grid of the disc.
double SunlitMean(double alpha) {
    const double a = alpha * kPi / 180.0, sx = std::sin(a), sz = std::cos(a);
    const double weight = LunarLambertWeight(alpha), scale = SunlightScale(alpha);
    double sum = 0.0;
    long count = 0;
    const int n = 400;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double x = (i + 0.5) / n * 2 - 1, y = (j + 0.5) / n * 2 - 1, rr = x * x + y * y;
            if (rr >= 1.0) continue;
            const double z = std::sqrt(1.0 - rr), cosI = x * sx + z * sz;
            if (cosI <= 0.0) continue;
            sum += scale * LunarLambert(cosI, z, weight);
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

}  // namespace

TEST(Photometry, LunarLambertWeightFollowsMcEwen) {
    struct Case {
        double alpha, weight;
    } cases[] = {{0, 1.0},
                 {30, 1 - 0.57 + 0.2178 - 0.03942},
                 {90, 1 - 1.71 + 1.9602 - 1.06434},
                 {100, 1 - 1.9 + 2.42 - 1.46},
                 // Past 100 degrees exp(-a/60) is the larger; the cubic would go negative.
                 {120, std::exp(-2.0)},
                 {170, std::exp(-170.0 / 60.0)}};
    for (const Case& c : cases) EXPECT_NEAR(LunarLambertWeight(c.alpha), c.weight, 1e-9) << c.alpha;
    for (double a = 0; a <= 180; a += 0.5) EXPECT_GE(LunarLambertWeight(a), 0.0) << a;
    // At full phase the law is flat across the disc: i = e gives 1 anywhere.
    EXPECT_NEAR(LunarLambert(0.2, 0.2, 1.0), 1.0, 1e-12);
    EXPECT_NEAR(LunarLambert(1.0, 1.0, 1.0), 1.0, 1e-12);
    EXPECT_EQ(LunarLambert(-0.1, 0.5, 0.5), 0.0);
    EXPECT_TRUE(std::isfinite(LunarLambert(0.3, -0.3, 1.0)));
}

TEST(Photometry, OppositionSurgeAndSunDisc) {
    EXPECT_DOUBLE_EQ(OppositionSurge(0), 1.4);
    EXPECT_DOUBLE_EQ(OppositionSurge(2), 1.2);
    EXPECT_DOUBLE_EQ(OppositionSurge(4), 1.0);
    EXPECT_DOUBLE_EQ(OppositionSurge(40), 1.0);
    EXPECT_DOUBLE_EQ(SunDiscFraction(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(SunDiscFraction(1.0), 1.0);
    EXPECT_NEAR(SunDiscFraction(0.0), 0.5, 1e-12);
    // Half a radius up: one minus the segment beyond a chord half a radius from the centre.
    EXPECT_NEAR(SunDiscFraction(0.5), 1.0 - (kPi / 3.0 - 0.5 * std::sqrt(0.75)) / kPi, 1e-12);
    EXPECT_NEAR(SunDiscFraction(-0.5) + SunDiscFraction(0.5), 1.0, 1e-12);
    EXPECT_EQ(SunDiscFraction(std::nan("")), 0.0);
}

TEST(Photometry, EarthshineByPhase) {
    // The Earth's phase function (a Lambert sphere) at the Earth's phase 180 - alpha, worked by hand.
    struct Row {
        double alpha, phi;
    } rows[] = {{180, 1.0},      {150, 0.880843}, {120, 0.608998},
                {90, 1.0 / kPi}, {60, 0.108998},  {30, 0.014817}};
    const double ratio = 6371.0 / 384400.0, full = 0.367 * ratio * ratio;
    for (const Row& r : rows) {
        EXPECT_NEAR(EarthPhaseFunction(180.0 - r.alpha), r.phi, 2e-6) << r.alpha;
        EXPECT_NEAR(EarthshineIrradiance(r.alpha, 384400.0), full * r.phi, full * 2e-6) << r.alpha;
    }
    // Against the sunlit side of the disc: about 1e-4 near quarter, about 1e-3 on a thin crescent.
    const double quarter = EarthshineRadiance(90, 384400.0) / SunlitMean(90);
    EXPECT_GT(quarter, 0.5e-4);
    EXPECT_LT(quarter, 2e-4);
    for (double alpha : {160.0, 170.0}) {
        const double crescent = EarthshineRadiance(alpha, 384400.0) / SunlitMean(alpha);
        EXPECT_GT(crescent, 4e-4) << alpha;
        EXPECT_LT(crescent, 3e-3) << alpha;
        EXPECT_GT(crescent, 4 * quarter) << alpha;
    }
}

TEST(Photometry, ToneCurveShowsEarthshineOnCrescentsOnly) {
    // Earthlit ground of the map's median grey, nearest and farthest Moon.
    const double albedo = AlbedoOfGrey(kMedianGrey);
    for (double distance : {kPerigeeKm, kApogeeKm}) {
        for (double alpha : {120.0, 135.0, 150.0, 165.0, 178.0})
            EXPECT_GE(ToneCurve(albedo * EarthshineRadiance(alpha, distance)), 0.02)
                << alpha << " " << distance;
        for (double alpha : {0.0, 30.0, 60.0, 80.0, 90.0})
            EXPECT_LT(ToneCurve(albedo * EarthshineRadiance(alpha, distance)), 0.01)
                << alpha << " " << distance;
    }
    // The brighter highlands show more of it than the maria.
    EXPECT_GT(ToneCurve(AlbedoOfGrey(180) * EarthshineRadiance(150, 384400.0)),
              ToneCurve(AlbedoOfGrey(100) * EarthshineRadiance(150, 384400.0)) + 0.01);
}

TEST(Photometry, ToneCurveAndItsTable) {
    EXPECT_EQ(ToneCurve(0.0), 0.0);
    EXPECT_EQ(ToneCurve(-1.0), 0.0);
    EXPECT_EQ(ToneCurve(std::nan("")), 0.0);
    EXPECT_EQ(ToneCurve(2.0), 1.0);
    // Above the toe it is the cube root: the full Moon's greys come back as the map's.
    EXPECT_NEAR(ToneCurve(0.125), 0.5, 1e-9);
    EXPECT_NEAR(ToneCurve(AlbedoOfGrey(kWhiteGrey) * SunlightScale(kWhitePhase)), 1.0, 1e-9);
    EXPECT_NEAR(ToneCurve(AlbedoOfGrey(100) * SunlightScale(kWhitePhase)), 100.0 / kWhiteGrey, 1e-9);
    double last = 0.0;
    for (double y = 1e-7; y < 2.0; y *= 1.01) {
        EXPECT_GE(ToneCurve(y), last);
        last = ToneCurve(y);
    }
    ToneTable table;
    BuildToneTable(table);
    for (double y = 1e-8; y < 4.0; y *= 1.003) {
        const int exact = static_cast<int>(std::lround(ToneCurve(y) * 255.0));
        EXPECT_NEAR(ToneByte(table, static_cast<float>(y)), exact, 1) << y;
    }
    EXPECT_EQ(ToneByte(table, 0.0f), 0);
    EXPECT_EQ(ToneByte(table, -0.5f), 0);
    EXPECT_EQ(ToneByte(table, std::nanf("")), 0);
    EXPECT_EQ(ToneByte(table, 1e30f), 255);
}
