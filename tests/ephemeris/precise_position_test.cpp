// The lunar eclipses' own Moon and Sun (moon_position_precise.h, sun_position_precise.h):
// Meeus' worked examples, which check the tables' transcription term by term, and the places
// against astronomy-engine's at 54 instants of 1950-2050, beside those of the theories the
// moon state keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ephemeris/angles.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/moon_position_precise.h"
#include "ephemeris/sun_position.h"
#include "ephemeris/sun_position_precise.h"

namespace {

// Rows of precise_position_reference_table.inc (printed by make_position_reference.js from
// astronomy-engine's vectors): mean ecliptic and equinox of date, TT day numbers.
struct ReferencePlace {
    double dayNumber;
    double moonLongitude, moonLatitude, moonDistanceKm;  // geometric
    double sunLongitude, sunLatitude, sunDistanceAu;     // apparent (aberration, no nutation)
};

const ReferencePlace kReferencePlaces[] = {
#include "precise_position_reference_table.inc"
};

const double kEarthEquatorialRadiusKm = 6378.14;

// The day number of a Julian ephemeris day.
double FromJulianDay(double julianDay) { return julianDay - 2451545.0; }

// The Moon and the Sun of Meeus, Astronomical Algorithms (2nd ed.), examples 47.a and 25.b, to
// the last digit printed there: a wrong multiplier, or a wrong digit in any but the smallest
// coefficients, shows here.
TEST(PrecisePositions, MeeusWorkedExamples) {
    const PreciseMoonPlace moon = PreciseMoonPlaceAt(FromJulianDay(2448724.5));  // 1992-04-12 0h TD
    EXPECT_NEAR(moon.longitude, 133.162655, 6e-7);
    EXPECT_NEAR(moon.latitude, -3.229126, 6e-7);
    EXPECT_NEAR(moon.distanceKm, 368409.7, 0.05);
    EXPECT_NEAR(moon.parallax, 0.991990, 6e-7);

    const PreciseSunPlace sun = PreciseSunPlaceAt(FromJulianDay(2448908.5));  // 1992-10-13 0h TD
    EXPECT_NEAR(sun.longitude, 199.907347, 6e-7);                             // on FK5
    EXPECT_NEAR(sun.latitude * 3600.0, 0.62, 0.005);
    EXPECT_NEAR(sun.distanceAu, 0.99760775, 6e-9);
}

struct Figures {
    std::vector<double> values;
    void Add(double v) { values.push_back(std::fabs(v)); }
    double Largest() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
    double Median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

// Where the Moon stands against the shadow's axis, as the eclipses use it: the Moon's
// offset from the antisolar point along the ecliptic and across it (arcseconds), and
// how far one such offset lies from another.
double OffsetDifference(double moonLongitude, double moonLatitude, double sunLongitude,
                        const ReferencePlace& r) {
    const double along = SignedDegrees((moonLongitude - sunLongitude) - (r.moonLongitude - r.sunLongitude)) *
                         std::cos(r.moonLatitude * kRadiansPerDegree);
    const double across = moonLatitude - (r.moonLatitude - r.sunLatitude);
    return std::hypot(along, across) * 3600.0;
}

// Each place within a few arcseconds of the reference's. The bounds sit some 30 % above the
// largest differences over these instants (20,000 instants spread over the century give at
// most 17" in the Moon's longitude, 6" in its latitude, 23 km in its distance and 2.2" in the
// Sun's longitude); the old theories miss them several times over. The Sun's latitude, under
// 1" and taken as 0 by the shadow, differs by up to 1.5" (the two ecliptics of date part by
// some 0.7" a century).
TEST(PrecisePositions, AgreeWithTheReferenceFrom1950To2050) {
    Figures moonLongitude, moonLatitude, moonDistance, sunLongitude, sunLatitude, sunDistance, offset;
    Figures oldMoonLongitude, oldMoonLatitude, oldMoonDistance, oldSunLongitude, oldOffset;
    for (const ReferencePlace& r : kReferencePlaces) {
        SCOPED_TRACE(r.dayNumber);
        const PreciseMoonPlace moon = PreciseMoonPlaceAt(r.dayNumber);
        const PreciseSunPlace sun = PreciseSunPlaceAt(r.dayNumber);
        const double apparentSun = sun.longitude - kAberrationAt1Au / 3600.0 / sun.distanceAu;
        moonLongitude.Add(SignedDegrees(moon.longitude - r.moonLongitude) * 3600.0);
        moonLatitude.Add((moon.latitude - r.moonLatitude) * 3600.0);
        moonDistance.Add(moon.distanceKm - r.moonDistanceKm);
        sunLongitude.Add(SignedDegrees(apparentSun - r.sunLongitude) * 3600.0);
        sunLatitude.Add((sun.latitude - r.sunLatitude) * 3600.0);
        sunDistance.Add(sun.distanceAu - r.sunDistanceAu);
        offset.Add(OffsetDifference(moon.longitude, moon.latitude, apparentSun, r));
        EXPECT_NEAR(SignedDegrees(moon.longitude - r.moonLongitude) * 3600.0, 0.0, 12.0);
        EXPECT_NEAR((moon.latitude - r.moonLatitude) * 3600.0, 0.0, 4.5);
        EXPECT_NEAR(moon.distanceKm, r.moonDistanceKm, 20.0);
        EXPECT_NEAR(moon.parallax, std::asin(kEarthEquatorialRadiusKm / moon.distanceKm) * kDegreesPerRadian,
                    1e-12);
        EXPECT_NEAR(SignedDegrees(apparentSun - r.sunLongitude) * 3600.0, 0.0, 2.5);
        EXPECT_NEAR((sun.latitude - r.sunLatitude) * 3600.0, 0.0, 2.0);
        EXPECT_NEAR(sun.distanceAu, r.sunDistanceAu, 2e-5);
        EXPECT_GE(moon.longitude, 0.0);
        EXPECT_LT(moon.longitude, 360.0);
        EXPECT_GE(sun.longitude, 0.0);
        EXPECT_LT(sun.longitude, 360.0);

        // The theories the moon state keeps, for the figures.
        double oldLongitude = 0, oldParallax = 0, oldSun = 0, oldSunDistance = 0;
        MoonLongitudeAndParallax(r.dayNumber, oldLongitude, oldParallax);
        SunLongitudeAndDistance(r.dayNumber, oldSun, oldSunDistance);
        const double oldLatitude = MoonLatitude(r.dayNumber);
        const double oldApparentSun = oldSun - kAberrationAt1Au / 3600.0 / oldSunDistance;
        oldMoonLongitude.Add(SignedDegrees(oldLongitude - r.moonLongitude) * 3600.0);
        oldMoonLatitude.Add((oldLatitude - r.moonLatitude) * 3600.0);
        oldMoonDistance.Add(kEarthEquatorialRadiusKm / std::sin(oldParallax * kRadiansPerDegree) -
                            r.moonDistanceKm);
        oldSunLongitude.Add(SignedDegrees(oldApparentSun - r.sunLongitude) * 3600.0);
        oldOffset.Add(OffsetDifference(oldLongitude, oldLatitude, oldApparentSun, r));
    }
    std::printf(
        "[ figures  ] %zu instants, |difference| largest / median. Eclipses' series: Moon longitude "
        "%.1f / %.1f\", latitude %.1f / %.1f\", distance %.1f / %.1f km; Sun longitude %.2f / %.2f\", "
        "latitude %.2f / %.2f\", distance %.1e / %.1e au; Moon against the antisolar point %.1f / %.1f\". "
        "Moon state's theories: Moon longitude %.1f / %.1f\", latitude %.1f / %.1f\", distance %.1f / "
        "%.1f km; Sun longitude %.1f / %.1f\"; Moon against the antisolar point %.1f / %.1f\"\n",
        moonLongitude.values.size(), moonLongitude.Largest(), moonLongitude.Median(), moonLatitude.Largest(),
        moonLatitude.Median(), moonDistance.Largest(), moonDistance.Median(), sunLongitude.Largest(),
        sunLongitude.Median(), sunLatitude.Largest(), sunLatitude.Median(), sunDistance.Largest(),
        sunDistance.Median(), offset.Largest(), offset.Median(), oldMoonLongitude.Largest(),
        oldMoonLongitude.Median(), oldMoonLatitude.Largest(), oldMoonLatitude.Median(),
        oldMoonDistance.Largest(), oldMoonDistance.Median(), oldSunLongitude.Largest(),
        oldSunLongitude.Median(), oldOffset.Largest(), oldOffset.Median());
}

// The eclipses read exactly these places: the inputs of an instant carry the Moon's and the
// apparent Sun's places of the series, and the shadow, the almanac's magnitudes and the
// shading frame all come from those inputs.
TEST(PrecisePositions, TheEclipsesUseThem) {
    for (const ReferencePlace& r : kReferencePlaces) {
        SCOPED_TRACE(r.dayNumber);
        const PreciseMoonPlace moon = PreciseMoonPlaceAt(r.dayNumber);
        const PreciseSunPlace sun = PreciseSunPlaceAt(r.dayNumber);
        const EclipseInputs in = EclipseInputsAt(r.dayNumber);
        EXPECT_EQ(in.moonLongitude, moon.longitude);
        EXPECT_EQ(in.moonLatitude, moon.latitude);
        EXPECT_EQ(in.moonParallax, moon.parallax);
        EXPECT_EQ(in.sunDistance, sun.distanceAu);
        EXPECT_NEAR(in.sunLongitude,
                    ReduceDegrees(sun.longitude - kAberrationAt1Au / 3600.0 / sun.distanceAu), 1e-12);
        const EarthShadowRecord a = EarthShadowAt(r.dayNumber), b = EarthShadowFrom(in);
        EXPECT_EQ(a.umbralMagnitude, b.umbralMagnitude);
        EXPECT_EQ(a.penumbralMagnitude, b.penumbralMagnitude);
        EXPECT_EQ(a.kind, b.kind);
        const EclipseShadingFrame f = EclipseShadingFrameFrom(in);
        EXPECT_EQ(f.umbraRadius, b.umbraRadius * kRadiansPerDegree);
        EXPECT_NEAR(1.0 / std::sqrt(f.moonCentre[0] * f.moonCentre[0] + f.moonCentre[1] * f.moonCentre[1] +
                                    f.moonCentre[2] * f.moonCentre[2]),
                    std::sin(moon.parallax * kRadiansPerDegree), 1e-12);
    }
}

}  // namespace
