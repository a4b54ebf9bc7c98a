// Lunar eclipses: Danjon's radii and the magnitudes against their formulas, the eclipses of
// 1950-2050 against an independent ephemeris, famous eclipses against their published
// circumstances, and the share of the Sun's disc a point of the Moon sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ephemeris/angles.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_physical.h"
#include "ephemeris/nutation.h"
#include "ephemeris/sun_position.h"
#include "ephemeris/time_scale.h"

namespace {

const double kSecondsPerDay = 86400.0;

// Rows of eclipse_reference_table.inc (printed by make_eclipse_reference.js from
// astronomy-engine's places; instants are TT day numbers).
struct ReferenceEclipse {
    LunarEclipseKind kind;
    double greatest, umbralMagnitude, penumbralMagnitude;
    double p1, u1, u2, u3, u4, p4;
    double deltaT;  // seconds
    LunarEclipseKind ownKind;
    double ownPeak, ownPenumbralMinutes, ownPartialMinutes, ownTotalMinutes;
};

const ReferenceEclipse kReferenceEclipses[] = {
#include "eclipse_reference_table.inc"
};

EclipseInputs Inputs(double moonLongitude, double moonLatitude, double moonParallax, double sunLongitude,
                     double sunDistance) {
    EclipseInputs in = {moonLongitude, moonLatitude, moonParallax, sunLongitude, sunDistance, 0.0, 0.0};
    return in;
}

// Day number of a UT calendar instant.
double Day(int year, int month, int day, int hour, int minute, int second) {
    const DateTimeRecord r = {static_cast<double>(year),
                              static_cast<double>(month),
                              static_cast<double>(day),
                              static_cast<double>(hour),
                              static_cast<double>(minute),
                              static_cast<double>(second),
                              0};
    return DayNumber(r);
}

std::string DateText(double dayNumber) {
    DateTimeRecord r = {};
    DateFromDayNumber(dayNumber, r);
    char text[32];
    std::snprintf(text, sizeof text, "%04.0f-%02.0f-%02.0f %02.0f:%02.0f", r.year, r.month, r.day, r.hour,
                  r.minute);
    return text;
}

// Hand-computed radii (degrees) for a parallax and a distance of the Sun.
TEST(EarthShadow, RadiiFollowDanjonsRule) {
    const struct {
        double parallax, sunDistance, umbra, penumbra, sunSemiDiameter, sunParallax, moonSemiDiameter;
    } cases[] = {
        {0.95, 1.0, 0.69537889, 1.22850667, 0.26656389, 0.00244278, 0.25876823},
        {0.9, 1.0167, 0.64921726, 1.17358805, 0.26218539, 0.00240265, 0.24514991},
        {1.0, 0.9833, 0.74139315, 1.28357538, 0.27109111, 0.00248427, 0.27238636},
    };
    for (const auto& c : cases) {
        const EarthShadowRecord s = EarthShadowFrom(Inputs(100.0, 0.5, c.parallax, 280.0, c.sunDistance));
        EXPECT_NEAR(s.umbraRadius, c.umbra, 1e-8);
        EXPECT_NEAR(s.penumbraRadius, c.penumbra, 1e-8);
        EXPECT_NEAR(s.sunSemiDiameter, c.sunSemiDiameter, 1e-8);
        EXPECT_NEAR(s.sunParallax, c.sunParallax, 1e-8);
        EXPECT_NEAR(s.moonSemiDiameter, c.moonSemiDiameter, 1e-8);
        EXPECT_DOUBLE_EQ(s.moonParallax, c.parallax);
        EXPECT_NEAR(s.axisDistance, 0.5, 1e-12);
    }
}

// The Moon set at known distances from the axis, along the ecliptic and across it: each
// limb touching each shadow gives the magnitudes 0 and 1 and changes the kind there.
TEST(EarthShadow, MagnitudesMeasureTheMoonsDiameterInsideTheShadow) {
    const double sunLongitude = 358.0;
    const EarthShadowRecord centred = EarthShadowFrom(Inputs(178.0, 0.0, 0.95, sunLongitude, 1.0));
    EXPECT_NEAR(centred.axisDistance, 0.0, 1e-12);
    const double u = centred.umbraRadius, p = centred.penumbraRadius, s = centred.moonSemiDiameter;
    EXPECT_NEAR(centred.umbralMagnitude, (u + s) / (2 * s), 1e-12);
    EXPECT_EQ(centred.kind, LunarEclipseTotal);
    const struct {
        double distance, umbral, penumbral;
        LunarEclipseKind kind;
    } cases[] = {
        {u - s - 1e-6, 1.0, (p - u + 2 * s) / (2 * s), LunarEclipseTotal},
        {u - s + 1e-6, 1.0, (p - u + 2 * s) / (2 * s), LunarEclipsePartial},
        {u, 0.5, (p - u + s) / (2 * s), LunarEclipsePartial},
        {u + s - 1e-6, 0.0, (p - u) / (2 * s), LunarEclipsePartial},
        {u + s + 1e-6, 0.0, (p - u) / (2 * s), LunarEclipsePenumbral},
        {p, (u - p + s) / (2 * s), 0.5, LunarEclipsePenumbral},
        {p + s - 1e-6, (u - p) / (2 * s), 0.0, LunarEclipsePenumbral},
        {p + s + 1e-6, (u - p) / (2 * s), 0.0, LunarEclipseNone},
        {5.0, (u + s - 5.0) / (2 * s), (p + s - 5.0) / (2 * s), LunarEclipseNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        for (const EclipseInputs& in : {Inputs(178.0, c.distance, 0.95, sunLongitude, 1.0),
                                        Inputs(178.0, -c.distance, 0.95, sunLongitude, 1.0),
                                        Inputs(178.0 + c.distance, 0.0, 0.95, sunLongitude, 1.0),
                                        Inputs(178.0 - c.distance, 0.0, 0.95, sunLongitude, 1.0)}) {
            const EarthShadowRecord r = EarthShadowFrom(in);
            EXPECT_NEAR(r.axisDistance, c.distance, 1e-9);
            EXPECT_NEAR(r.umbralMagnitude, c.umbral, 1e-5);
            EXPECT_NEAR(r.penumbralMagnitude, c.penumbral, 1e-5);
            EXPECT_EQ(r.kind, c.kind);
        }
    }
}

TEST(EarthShadow, KindsAndTheirNames) {
    EXPECT_EQ(LunarEclipseKindOf(1.0, 2.0), LunarEclipseTotal);
    EXPECT_EQ(LunarEclipseKindOf(0.3, 1.2), LunarEclipsePartial);
    EXPECT_EQ(LunarEclipseKindOf(-0.2, 0.7), LunarEclipsePenumbral);
    EXPECT_EQ(LunarEclipseKindOf(-1.2, -0.1), LunarEclipseNone);
    EXPECT_EQ(LunarEclipseKindOf(std::nan(""), std::nan("")), LunarEclipseNone);
    EXPECT_STREQ(LunarEclipseKindName(LunarEclipseNone), "none");
    EXPECT_STREQ(LunarEclipseKindName(LunarEclipsePenumbral), "penumbral");
    EXPECT_STREQ(LunarEclipseKindName(LunarEclipsePartial), "partial");
    EXPECT_STREQ(LunarEclipseKindName(LunarEclipseTotal), "total");
    EXPECT_STREQ(LunarEclipseKindName(static_cast<LunarEclipseKind>(7)), "none");
    EXPECT_EQ(EarthShadowAt(std::nan("")).kind, LunarEclipseNone);
}

// Median of absolute values.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    for (double& x : v) x = std::fabs(x);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Largest(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::fmax(m, std::fabs(x));
    return m;
}

// The magnitude that decides between a kind and the next one up: the penumbral magnitude
// against 0 (none / penumbral), the umbral one against 0 (penumbral / partial) and 1
// (partial / total); how far the reference's magnitudes lie from that kind's bounds.
double MarginOfKind(const ReferenceEclipse& r) {
    switch (r.kind) {
    case LunarEclipseTotal:
        return r.umbralMagnitude - 1.0;
    case LunarEclipsePartial:
        return std::fmin(r.umbralMagnitude, 1.0 - r.umbralMagnitude);
    case LunarEclipsePenumbral:
        return std::fmin(r.penumbralMagnitude, -r.umbralMagnitude);
    default:
        return -r.penumbralMagnitude;
    }
}

// The magnitude whose crossing makes contact i (P1, U1, U2, U3, U4, P4).
double ContactMagnitude(int i, double dayNumber) {
    const EarthShadowRecord s = EarthShadowAt(dayNumber);
    return i == 0 || i == 5 ? s.penumbralMagnitude : s.umbralMagnitude;
}

// The tolerances are the bounds the eclipses must keep against an independent ephemeris: the
// same kind for every eclipse, the magnitudes within 0.01 and the first and last umbral
// contacts (U1, U4) within 2 minutes. The eclipses' own series keep the Moon within some 17"
// (longitude) and 6" (latitude) of astronomy-engine's and the Sun within 2" (see
// precise_position_test.cpp): that moves the Moon against the shadow by up to 0.002 of its
// diameter, the greatest eclipse by up to 16 s and U1 or U4 by up to 27 s. The greatest
// eclipse has no such bound; it is held to a minute. The other contacts are held to 2 minutes
// too, except where the Moon's limb grazes a shadow's edge and a small error of place moves
// the contact far: there the bound is the time in which the magnitude changes by the
// magnitudes' tolerance.
const double kMagnitude = 0.01;
const double kGreatestSeconds = 60.0;
const double kContactSeconds = 120.0;

// Every eclipse of the table. Both sides are on the theories' own time scale (TT): the
// ephemeris has no Delta T, so against UT its instants come Delta T (29-93 s here) late.
TEST(LunarEclipseSearch, AgreesWithTheReferenceFrom1950To2050) {
    std::vector<double> umbral, penumbral, greatest, umbralContacts, otherContacts, againstUt;
    int kindsDiffer = 0, contactsPastTwoMinutes = 0;
    for (const ReferenceEclipse& r : kReferenceEclipses) {
        SCOPED_TRACE(DateText(r.greatest));
        const LunarEclipseRecord e = LunarEclipseAtFullMoon(r.greatest);
        EXPECT_EQ(e.kind, r.kind) << "the reference's magnitudes lie " << MarginOfKind(r)
                                  << " inside the kind's bounds";
        if (e.kind != r.kind) ++kindsDiffer;
        EXPECT_NEAR(e.umbralMagnitude, r.umbralMagnitude, kMagnitude);
        EXPECT_NEAR(e.penumbralMagnitude, r.penumbralMagnitude, kMagnitude);
        EXPECT_NEAR(e.greatest, r.greatest, kGreatestSeconds / kSecondsPerDay);
        EXPECT_LT(std::fabs(e.fullMoon - e.greatest), 0.1);
        umbral.push_back(e.umbralMagnitude - r.umbralMagnitude);
        penumbral.push_back(e.penumbralMagnitude - r.penumbralMagnitude);
        greatest.push_back((e.greatest - r.greatest) * kSecondsPerDay);
        if (e.kind != r.kind) continue;
        const double found[6] = {e.penumbralBegin, e.partialBegin, e.totalBegin,
                                 e.totalEnd,       e.partialEnd,   e.penumbralEnd};
        const double expected[6] = {r.p1, r.u1, r.u2, r.u3, r.u4, r.p4};
        for (int i = 0; i < 6; ++i) {
            if (expected[i] == r.greatest) {  // a phase the eclipse does not reach
                EXPECT_EQ(found[i], e.greatest) << "contact " << i;
                continue;
            }
            const double seconds = (found[i] - expected[i]) * kSecondsPerDay;
            const bool umbralContact = i == 1 || i == 4;
            // Magnitude per second at the contact.
            const double h = 60.0 / kSecondsPerDay;
            const double rate =
                std::fabs(ContactMagnitude(i, found[i] + h) - ContactMagnitude(i, found[i] - h)) / 120.0;
            const double bound =
                umbralContact ? kContactSeconds : std::fmax(kContactSeconds, kMagnitude / rate);
            EXPECT_LE(std::fabs(seconds), bound) << "contact " << i;
            if (std::fabs(seconds) > 120.0) ++contactsPastTwoMinutes;
            (umbralContact ? umbralContacts : otherContacts).push_back(seconds);
            if (umbralContact) againstUt.push_back(seconds + r.deltaT);
        }
    }
    std::printf(
        "[ figures  ] %zu eclipses, %d kinds differ; |difference| largest / median: umbral magnitude "
        "%.4f / %.4f, penumbral %.4f / %.4f; greatest eclipse %.1f / %.1f s; U1, U4 (%zu) %.1f / %.1f s "
        "(against UT %.1f / %.1f s); P1, U2, U3, P4 (%zu) %.1f / %.1f s; %d contacts past 2 minutes\n",
        greatest.size(), kindsDiffer, Largest(umbral), Median(umbral), Largest(penumbral), Median(penumbral),
        Largest(greatest), Median(greatest), umbralContacts.size(), Largest(umbralContacts),
        Median(umbralContacts), Largest(againstUt), Median(againstUt), otherContacts.size(),
        Largest(otherContacts), Median(otherContacts), contactsPastTwoMinutes);
}

// Walking from eclipse to eclipse finds the table's eclipses, in order, each at its greatest
// instant, and none that the table lacks.
TEST(LunarEclipseSearch, WalksTheCenturyEclipseByEclipse) {
    const double end = Day(2051, 1, 1, 0, 0, 0);
    const size_t count = sizeof kReferenceEclipses / sizeof kReferenceEclipses[0];
    size_t i = 0;
    double last = Day(1950, 1, 1, 0, 0, 0);
    for (LunarEclipseRecord e = SearchLunarEclipse(last); e.greatest < end; e = NextLunarEclipse(e)) {
        SCOPED_TRACE(DateText(e.greatest));
        ASSERT_NE(e.kind, LunarEclipseNone);
        ASSERT_GT(e.greatest, last + 20);  // never the same eclipse twice
        last = e.greatest;
        ASSERT_LT(i, count) << "not in the table";
        const ReferenceEclipse& r = kReferenceEclipses[i];
        ASSERT_NEAR(e.greatest, r.greatest, kGreatestSeconds / kSecondsPerDay)
            << "the table's next eclipse is " << DateText(r.greatest);
        EXPECT_EQ(e.kind, r.kind);
        ++i;
    }
    EXPECT_EQ(i, count) << "missed at the end: "
                        << (i < count ? DateText(kReferenceEclipses[i].greatest) : "");
}

// Published circumstances (UT) of three total eclipses, Danjon's shadow: the ephemeris'
// instants lie Delta T after them. The times of 2025 are given to the minute.
TEST(LunarEclipseSearch, FamousTotalEclipses) {
    const struct {
        const char* name;
        double deltaT;  // seconds, observed
        double magnitude;
        double u1, greatest, u4;  // UT day numbers
    } cases[] = {
        {"2000-01-21", 63.8, 1.3246, Day(2000, 1, 21, 3, 1, 50), Day(2000, 1, 21, 4, 43, 31),
         Day(2000, 1, 21, 6, 25, 9)},
        {"2022-11-08", 69.2, 1.3589, Day(2022, 11, 8, 9, 9, 12), Day(2022, 11, 8, 10, 59, 8),
         Day(2022, 11, 8, 12, 49, 3)},
        {"2025-09-07", 69.2, 1.3638, Day(2025, 9, 7, 16, 27, 0), Day(2025, 9, 7, 18, 11, 48),
         Day(2025, 9, 7, 19, 56, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LunarEclipseRecord e = LunarEclipseAtFullMoon(c.greatest);
        EXPECT_EQ(e.kind, LunarEclipseTotal);
        EXPECT_NEAR(e.umbralMagnitude, c.magnitude, 0.005);
        const double shift = c.deltaT / kSecondsPerDay;
        EXPECT_NEAR(e.greatest - shift, c.greatest, 30.0 / kSecondsPerDay);
        EXPECT_NEAR(e.partialBegin - shift, c.u1, 60.0 / kSecondsPerDay);
        EXPECT_NEAR(e.partialEnd - shift, c.u4, 60.0 / kSecondsPerDay);
        // What the saver shows for the UT clock (the panel's line, the almanac, the globe's
        // shadow): the eclipse of the instant.
        EXPECT_EQ(EarthShadowAt(c.greatest).kind, LunarEclipseTotal);
        EXPECT_NEAR(EarthShadowAt(c.greatest).umbralMagnitude, c.magnitude, 0.005);
        EXPECT_EQ(EarthShadowAt(c.u1 - 10.0 / 1440).kind, LunarEclipsePenumbral);
        EXPECT_EQ(EarthShadowAt(c.u1 + 10.0 / 1440).kind, LunarEclipsePartial);
    }
    // Six months before the 2025 eclipse's full moon there is none.
    EXPECT_EQ(LunarEclipseAtFullMoon(Day(2025, 4, 13, 0, 0, 0)).kind, LunarEclipseNone);
}

// Two equal discs through each other's centres and at a right angle's chord (exact areas);
// a cover's edge through the disc's centre, its middle, against a numerical integration of
// the uncovered area by strips; apart; inside.
TEST(UncoveredDisc, AreasAndTheirEnds) {
    EXPECT_NEAR(UncoveredDiscFraction(1, 1, 1), 1 - (2 * kPi / 3 - std::sqrt(3.0) / 2) / kPi, 1e-12);
    EXPECT_NEAR(UncoveredDiscFraction(1, 1, std::sqrt(2.0)), 1 - (kPi / 2 - 1) / kPi, 1e-12);
    EXPECT_NEAR(UncoveredDiscFraction(1, 100, 100), 0.501061035, 1e-7);
    EXPECT_NEAR(UncoveredDiscFraction(0.2666, 0.95, 0.95), 0.529834934, 1e-7);
    EXPECT_EQ(UncoveredDiscFraction(0.27, 0.95, 1.22), 1.0);
    EXPECT_EQ(UncoveredDiscFraction(0.27, 0.95, 5.0), 1.0);
    EXPECT_EQ(UncoveredDiscFraction(0.27, 0.95, 0.67), 0.0);
    EXPECT_EQ(UncoveredDiscFraction(0.27, 0.95, 0.0), 0.0);
    EXPECT_NEAR(UncoveredDiscFraction(1, 0.5, 0.2), 0.75, 1e-12);  // a cover inside the disc
    EXPECT_EQ(UncoveredDiscFraction(0.27, 0.95, std::nan("")), 1.0);
    // Continuous at both ends and never decreasing between them.
    double last = 0;
    for (double c = 0.67; c <= 1.23; c += 1e-4) {
        const double f = UncoveredDiscFraction(0.27, 0.95, c);
        EXPECT_GE(f, last - 1e-12) << c;
        EXPECT_LE(f - last, 0.004) << c;
        last = f;
    }
    EXPECT_EQ(last, 1.0);
}

// Body-frame unit vector of a direction given in the shadow frame.
void BodyDirection(const EclipseShadingFrame& f, const double shadow[3], double out[3]) {
    for (int k = 0; k < 3; ++k)
        out[k] = shadow[0] * f.across[0][k] + shadow[1] * f.across[1][k] + shadow[2] * f.axis[k];
}

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The frame turns with the physical ephemeris: the Earth stands over the libration point and
// the Sun over the subsolar point (seen from the Moon, up to 0.16 deg from the Earth's view).
TEST(EclipseShading, FrameMatchesThePhysicalEphemeris) {
    for (double day : {Day(2025, 9, 7, 18, 13, 0), Day(1970, 2, 21, 8, 30, 0), Day(2044, 3, 13, 19, 37, 0),
                       Day(2031, 5, 7, 3, 50, 0)}) {
        SCOPED_TRACE(DateText(day));
        const EclipseInputs in = EclipseInputsAt(day);
        const EclipseShadingFrame f = EclipseShadingFrameFrom(in);
        for (int a = 0; a < 3; ++a) {
            const double* u = a < 2 ? f.across[a] : f.axis;
            EXPECT_NEAR(Length(u), 1.0, 1e-12);
            for (int b = a + 1; b < 3; ++b) {
                const double* v = b < 2 ? f.across[b] : f.axis;
                EXPECT_NEAR(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], 0.0, 1e-12);
            }
        }
        double sunLongitude = 0, sunDistance = 0;
        SunLongitudeAndDistance(day, sunLongitude, sunDistance);
        MoonPhysicalInputs p = {};
        p.dayNumber = day;
        p.moonLongitude = in.moonLongitude;
        p.moonLatitude = in.moonLatitude;
        p.moonParallax = in.moonParallax;
        p.sunLongitude = sunLongitude;
        p.sunDistance = sunDistance;
        MoonPhysicalRecord physical = {};
        ComputeMoonPhysical(p, physical);

        const double toEarth[3] = {-f.moonCentre[0], -f.moonCentre[1], -f.moonCentre[2]};
        double earth[3];
        BodyDirection(f, toEarth, earth);
        const double n = Length(earth);
        EXPECT_NEAR(std::asin(earth[1] / n) * kDegreesPerRadian, physical.librationLatitude, 1e-9);
        EXPECT_NEAR(
            SignedDegrees(std::atan2(earth[0], earth[2]) * kDegreesPerRadian - physical.librationLongitude),
            0.0, 1e-9);
        EXPECT_NEAR(std::asin(-f.axis[1]) * kDegreesPerRadian, physical.subsolarLatitude, 0.2);
        EXPECT_NEAR(SignedDegrees(std::atan2(-f.axis[0], -f.axis[2]) * kDegreesPerRadian -
                                  (90.0 - physical.colongitude)),
                    0.0, 0.2);

        // The Moon's centre sits where the shadow record puts it.
        const EarthShadowRecord s = EarthShadowFrom(in);
        const ShadowPointRecord centre = ShadowPointAt(f, 0, 0, 0);
        EXPECT_NEAR(std::atan(centre.axisAngle) * kDegreesPerRadian, s.axisDistance, 1e-9);
        // The cone's width at the distance along the axis, against Danjon's angle: they part by
        // the square of the angle from the axis and the parallax's cube, under 1".
        EXPECT_NEAR((centre.earthRadius - f.sunSemiDiameter) * kDegreesPerRadian, s.umbraRadius, 2e-4);
        EXPECT_NEAR(f.umbraRadius * kDegreesPerRadian, s.umbraRadius, 1e-12);
        EXPECT_NEAR(f.penumbraRadius * kDegreesPerRadian, s.penumbraRadius, 1e-12);
    }
}

// Away from an eclipse every point of the globe, far side included, is in full light: at a
// full moon clear of the shadow, at the quarters, and at a new moon during a total eclipse
// of the Sun, when the Moon stands on the shadow's axis line on the Sun's side.
TEST(EclipseShading, FullLightAwayFromLunarEclipses) {
    for (double day : {Day(2025, 10, 7, 3, 48, 0), Day(2025, 9, 14, 10, 33, 0), Day(2025, 9, 29, 23, 54, 0),
                       Day(2024, 4, 8, 18, 18, 0)}) {
        SCOPED_TRACE(DateText(day));
        const EclipseShadingFrame f = EclipseShadingFrameFrom(EclipseInputsAt(day));
        for (int i = 0; i < 36; ++i) {
            for (int j = -8; j <= 8; ++j) {
                const double longitude = i * 10 * kRadiansPerDegree, latitude = j * 10 * kRadiansPerDegree;
                EXPECT_EQ(SunlightFractionAt(f, std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                                             std::cos(latitude) * std::cos(longitude)),
                          1.0)
                    << i * 10 << " " << j * 10;
            }
        }
    }
}

// Along the Moon's diameter that points to the shadow axis, as the Earth's centre sees it:
// - a point is dark exactly inside the umbra's cone and in full light exactly outside the
//   penumbra's; the limb nearest the axis is dark exactly when the umbral magnitude is
//   positive, and short of full light when the penumbral one is;
// - the dark part makes up the umbral magnitude and the part short of full light the
//   penumbral one, or a little more: the magnitudes measure the shadow at the distance of
//   the Moon's centre, while the Earth-facing side lies up to 1737 km nearer, where the
//   cones seen from the Earth's centre are wider by up to 0.45 % (0.004 deg);
// - the light grows with the distance from the cones' middle, passing just over one half
//   there (the Earth's edge curves away from the Sun's centre).
TEST(EclipseShading, PointsAlongTheDiameterAgreeWithTheMagnitudes) {
    int middles = 0;
    for (double day : {Day(2022, 11, 8, 9, 40, 0), Day(2025, 9, 7, 16, 50, 0), Day(2020, 1, 10, 19, 11, 0),
                       Day(2024, 9, 18, 2, 45, 0)}) {
        SCOPED_TRACE(DateText(day));
        const EclipseInputs in = EclipseInputsAt(day);
        const EclipseShadingFrame f = EclipseShadingFrameFrom(in);
        const EarthShadowRecord s = EarthShadowFrom(in);
        ASSERT_GT(s.penumbralMagnitude, 0.2);
        ASSERT_LT(s.umbralMagnitude, 0.9);
        ASSERT_GT(std::fabs(s.umbralMagnitude), 0.05);
        // The line of sight, and across it the direction towards the axis.
        const double* c = f.moonCentre;
        const double sight[3] = {c[0] / Length(c), c[1] / Length(c), c[2] / Length(c)};
        double towards[3] = {-c[0], -c[1], 0.0};
        const double along = towards[0] * sight[0] + towards[1] * sight[1];
        for (int k = 0; k < 3; ++k) towards[k] -= along * sight[k];
        const double t = Length(towards);
        for (double& x : towards) x /= t;

        const int steps = 20000;
        int dark = 0, shaded = 0;
        struct Sample {
            double fromMiddle, light;
        };
        std::vector<Sample> samples;
        for (int i = 0; i <= steps; ++i) {
            const double x = 1.0 - 2.0 * i / steps;  // from the limb nearest the axis
            const double depth = std::sqrt(std::fmax(0.0, 1.0 - x * x));
            const double shadowFrame[3] = {x * towards[0] - depth * sight[0],
                                           x * towards[1] - depth * sight[1],
                                           x * towards[2] - depth * sight[2]};
            double body[3];
            BodyDirection(f, shadowFrame, body);
            const double light = SunlightFractionAt(f, body[0], body[1], body[2]);
            const ShadowPointRecord p = ShadowPointAt(f, body[0], body[1], body[2]);
            ASSERT_GE(light, 0.0);
            ASSERT_LE(light, 1.0);
            EXPECT_NEAR(light, UncoveredDiscFraction(f.sunSemiDiameter, p.earthRadius, p.axisAngle), 3e-4)
                << x;
            if (light == 0.0) ++dark;
            if (light < 1.0) ++shaded;
            EXPECT_EQ(light == 0.0, p.axisAngle <= p.earthRadius - f.sunSemiDiameter) << x;
            EXPECT_EQ(light == 1.0, p.axisAngle >= p.earthRadius + f.sunSemiDiameter) << x;
            if (i == 0) {
                EXPECT_EQ(light == 0.0, s.umbralMagnitude > 0);
                EXPECT_EQ(light<1.0, s.penumbralMagnitude> 0);
            }
            const double fromMiddle = (p.axisAngle - p.earthRadius) / f.sunSemiDiameter;
            if (std::fabs(fromMiddle) < 1e-3) {
                ++middles;
                EXPECT_GT(light, 0.5);
                EXPECT_LT(light, 0.54);
            }
            samples.push_back({fromMiddle, light});
        }
        const double darkPart = static_cast<double>(dark) / steps;
        const double shadedPart = static_cast<double>(shaded) / steps;
        EXPECT_GE(darkPart, std::fmax(0.0, s.umbralMagnitude) - 1e-4);
        EXPECT_LE(darkPart, std::fmax(0.0, s.umbralMagnitude) + 0.01);
        EXPECT_GE(shadedPart, std::fmin(1.0, s.penumbralMagnitude) - 1e-4);
        EXPECT_LE(shadedPart, std::fmin(1.0, s.penumbralMagnitude) + 0.01);
        std::sort(samples.begin(), samples.end(),
                  [](const Sample& a, const Sample& b) { return a.fromMiddle < b.fromMiddle; });
        for (size_t i = 1; i < samples.size(); ++i) {
            ASSERT_GE(samples[i].light, samples[i - 1].light - 1e-4) << samples[i].fromMiddle;
        }
    }
    EXPECT_GT(middles, 0);
}

}  // namespace
