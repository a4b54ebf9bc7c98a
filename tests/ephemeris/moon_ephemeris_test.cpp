// The ephemeris as a function of its inputs: what it refuses, what the physical part and the
// caller's cache leave alone, and that it keeps nothing between calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ephemeris/moon_ephemeris.h"

namespace {

DateTimeRecord Utc(double y, double mo, double d, double h = 0, double mi = 0, double s = 0) {
    DateTimeRecord r = {y, mo, d, h, mi, s, 0};
    return r;
}

const ObserverPlaceRecord kMoscow = {55.75, 37.62};
const ObserverPlaceRecord kSydney = {-33.87, 151.21};

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
bool AllZero(const T& value) {
    const T zero = {};
    return SameBits(value, zero);
}

struct Input {
    const char* what;
    DateTimeRecord utc;
    double zone;
    ObserverPlaceRecord place;
};

TEST(MoonEphemeris, RefusesWhatIsNotAnInstantAZoneOrAPlace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const DateTimeRecord noon = Utc(2005, 10, 12, 12);
    DateTimeRecord nanSecond = noon;
    nanSecond.second = nan;
    const Input cases[] = {
        {"latitude beyond the north pole", noon, 4, {90.5, 37.62}},
        {"latitude beyond the south pole", noon, 4, {-91, 37.62}},
        {"latitude not a number", noon, 4, {nan, 37.62}},
        {"longitude infinite", noon, 4, {55.75, inf}},
        {"zone beyond a day", noon, 24.5, kMoscow},
        {"zone not a number", noon, nan, kMoscow},
        {"month 0", Utc(2005, 0, 12, 12), 4, kMoscow},
        {"month 13", Utc(2005, 13, 12, 12), 4, kMoscow},
        {"second not a number", nanSecond, 4, kMoscow},
        {"year infinite", Utc(-inf, 10, 12, 12), 4, kMoscow},
        {"year a billion", Utc(1e9, 10, 12, 12), 4, kMoscow},
        {"year before the range", Utc(-kMaxYears - 1, 10, 12, 12), 4, kMoscow},
    };
    for (const Input& c : cases) {
        EphemerisDateCache cache = {};
        const MoonEphemeris e = ComputeMoonEphemeris(c.utc, c.zone, c.place, &cache);
        EXPECT_EQ(e.status, EphemerisInvalidInput) << c.what;
        EXPECT_TRUE(AllZero(e.state)) << c.what;
        EXPECT_TRUE(AllZero(e.light)) << c.what;
        EXPECT_TRUE(AllZero(e.physical)) << c.what;
        EXPECT_EQ(e.lastNewMoon, 0) << c.what;
        EXPECT_EQ(e.sky.moon.distanceKm, 0) << c.what;
        EXPECT_EQ(e.phase.nextFullMoon, 0) << c.what;
        EXPECT_EQ(e.nextEclipse.kind, LunarEclipseNone) << c.what;
        EXPECT_FALSE(cache.valid) << c.what;
    }
}

TEST(MoonEphemeris, TakesTheEdgesOfTheRanges) {
    const Input cases[] = {
        {"north pole", Utc(2005, 10, 12, 12), 0, {90, 0}},
        {"south pole", Utc(2005, 10, 12, 12), 0, {-90, 0}},
        {"widest zone east", Utc(2005, 12, 31, 23, 59, 59.5), 24, kMoscow},
        {"widest zone west", Utc(2005, 1, 1), -24, kMoscow},
        {"longitude past the date line", Utc(2005, 10, 12, 12), 4, {55.75, 397.62}},
        {"last year of the range", Utc(kMaxYears, 10, 12, 12), 4, kMoscow},
        {"first year of the range", Utc(-kMaxYears, 10, 12, 12), 4, kMoscow},
    };
    for (const Input& c : cases) {
        const MoonEphemeris e = ComputeMoonEphemeris(c.utc, c.zone, c.place, nullptr);
        EXPECT_EQ(e.status, EphemerisOk) << c.what;
        EXPECT_GT(e.physical.moonDistance, 350000) << c.what;
        EXPECT_NE(e.lastNewMoon, 0) << c.what;
        EXPECT_TRUE(std::isfinite(e.sky.moon.apparentAltitude)) << c.what;
        EXPECT_TRUE(std::isfinite(e.phase.ageDays)) << c.what;
    }
}

// Leaving out the physical ephemeris saves its cost and changes no other bit.
TEST(MoonEphemeris, PhysicalPartChangesNothingElse) {
    for (const Input& c : {Input{"Moscow", Utc(2005, 10, 12, 12), 4, kMoscow},
                           Input{"Sydney", Utc(2024, 7, 3, 1, 30), 10, kSydney},
                           Input{"pole", Utc(2020, 4, 10, 12), 0, {90, 0}}}) {
        const MoonEphemeris with =
            ComputeMoonEphemeris(c.utc, c.zone, c.place, nullptr, EphemerisWithPhysical);
        const MoonEphemeris without =
            ComputeMoonEphemeris(c.utc, c.zone, c.place, nullptr, EphemerisWithoutPhysical);
        EXPECT_EQ(without.status, EphemerisOk) << c.what;
        EXPECT_TRUE(SameBits(with.state, without.state)) << c.what;
        EXPECT_TRUE(SameBits(with.light, without.light)) << c.what;
        EXPECT_TRUE(SameBits(with.lastNewMoon, without.lastNewMoon)) << c.what;
        EXPECT_TRUE(SameBits(with.sky.moon.apparentAltitude, without.sky.moon.apparentAltitude)) << c.what;
        EXPECT_TRUE(SameBits(with.phase.illuminatedFraction, without.phase.illuminatedFraction)) << c.what;
        EXPECT_TRUE(AllZero(without.physical)) << c.what;
        EXPECT_GT(with.physical.moonDistance, 350000) << c.what;
        EXPECT_TRUE(SameBits(with.light, LightVectorFromState(with.state))) << c.what;
    }
}

// Two callers with a cache each, taking turns over two places, zones and dates, get what
// a computation without a cache gives: a cache holds only its own caller's date.
TEST(EphemerisDateCache, EachCallerKeepsItsOwn) {
    EphemerisDateCache moscowCache = {}, sydneyCache = {};
    for (int i = 0; i < 6; ++i) {
        const DateTimeRecord utc = AddDays(Utc(2005, 10, 12, 12), 0.3 * i);
        const MoonEphemeris moscow = ComputeMoonEphemeris(utc, 4, kMoscow, &moscowCache);
        const MoonEphemeris sydney = ComputeMoonEphemeris(utc, 10, kSydney, &sydneyCache);
        const MoonEphemeris moscowPlain = ComputeMoonEphemeris(utc, 4, kMoscow, nullptr);
        const MoonEphemeris sydneyPlain = ComputeMoonEphemeris(utc, 10, kSydney, nullptr);
        EXPECT_TRUE(SameBits(moscow.state, moscowPlain.state)) << i;
        EXPECT_TRUE(SameBits(sydney.state, sydneyPlain.state)) << i;
        EXPECT_TRUE(SameBits(moscow.lastNewMoon, moscowPlain.lastNewMoon)) << i;
        EXPECT_TRUE(SameBits(sydney.lastNewMoon, sydneyPlain.lastNewMoon)) << i;
        EXPECT_STRNE(moscow.state.lunarDayText, sydney.state.lunarDayText) << i;
    }
}

// The computation keeps nothing between calls: what it gives for an input does not depend on
// what it computed before, with or without a cache.
TEST(MoonEphemeris, KeepsNothingBetweenCalls) {
    const Input first = {"Moscow", Utc(2005, 10, 12, 12), 4, kMoscow};
    const Input other = {"Sydney", Utc(2024, 7, 3, 1, 30), 10, kSydney};
    const MoonEphemeris before = ComputeMoonEphemeris(first.utc, first.zone, first.place, nullptr);
    ComputeMoonEphemeris(other.utc, other.zone, other.place, nullptr);
    EphemerisDateCache otherCache = {};
    ComputeMoonEphemeris(other.utc, other.zone, other.place, &otherCache);
    const MoonEphemeris after = ComputeMoonEphemeris(first.utc, first.zone, first.place, nullptr);
    EXPECT_TRUE(SameBits(before.state, after.state));
    EXPECT_TRUE(SameBits(before.physical, after.physical));
    EXPECT_TRUE(SameBits(before.light, after.light));
    EXPECT_TRUE(SameBits(before.lastNewMoon, after.lastNewMoon));
}

// An input that is refused leaves the caller's cache as it was, and the next valid input
// with that cache gives what a computation without one gives.
TEST(EphemerisDateCache, KeptAsItWasForAnInvalidInput) {
    EphemerisDateCache cache = {};
    ASSERT_EQ(ComputeMoonEphemeris(Utc(2005, 10, 12, 12), 4, kMoscow, &cache).status, EphemerisOk);
    EphemerisDateCache kept;
    std::memcpy(&kept, &cache, sizeof cache);  // padding and all
    const ObserverPlaceRecord nowhere = {std::numeric_limits<double>::quiet_NaN(), 37.62};
    EXPECT_EQ(ComputeMoonEphemeris(Utc(2005, 10, 13, 12), 4, nowhere, &cache).status, EphemerisInvalidInput);
    EXPECT_TRUE(SameBits(kept, cache));
    const MoonEphemeris cached = ComputeMoonEphemeris(Utc(2005, 10, 12, 13), 4, kMoscow, &cache);
    const MoonEphemeris plain = ComputeMoonEphemeris(Utc(2005, 10, 12, 13), 4, kMoscow, nullptr);
    EXPECT_TRUE(SameBits(cached.state, plain.state));
    EXPECT_TRUE(SameBits(cached.physical, plain.physical));
}

}  // namespace
