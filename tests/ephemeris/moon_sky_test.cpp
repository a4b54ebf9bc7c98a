// The Moon as people read it, by its rules: the phase name at a local date's edges, compass
// points, refraction, the parallax, up or down all day, and the next eclipse through its date.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/compass.h"
#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/refraction.h"

namespace {

DateTimeRecord Utc(double y, double mo, double d, double h = 0, double mi = 0, double s = 0) {
    DateTimeRecord r = {y, mo, d, h, mi, s, 0};
    return r;
}

// The UT record of a day number.
DateTimeRecord UtcOfDay(double dayNumber) {
    DateTimeRecord r = {};
    DateFromDayNumber(dayNumber, r);
    return r;
}

MoonEphemeris At(double dayNumber, double zone, const ObserverPlaceRecord& place) {
    return ComputeMoonEphemeris(UtcOfDay(dayNumber), zone, place, nullptr);
}

const ObserverPlaceRecord kMoscow = {55.75, 37.62};
const double kMinute = 1.0 / 1440.0;

// A full moon at 23:50 local time names its own date "full" from that date's first minute to
// its last, and the next date is waning; one at 00:10 leaves the date before it waxing and
// names the date it falls on. The zone is chosen to put the full moon of 2025-09-07 at
// those clock times.
TEST(PhaseName, FullMoonNearLocalMidnight) {
    const double full = PrincipalPhaseNear(DayNumber(Utc(2025, 9, 7, 18)), PrincipalFullMoon);
    const double utHours = (full - (std::floor(full + 0.5) - 0.5)) * 24.0;
    const struct {
        const char* what;
        double localHours;  // the full moon's local clock time
        MoonPhaseName dateBefore, dateOfFullMoon, dateAfter;
    } cases[] = {
        {"at 23:50", 23.0 + 50.0 / 60.0, PhaseWaxingGibbous, PhaseFull, PhaseWaningGibbous},
        {"at 00:10", 10.0 / 60.0, PhaseWaxingGibbous, PhaseFull, PhaseWaningGibbous},
    };
    for (const auto& c : cases) {
        const double zone = c.localHours - utHours;
        ASSERT_LE(std::fabs(zone), kMaxZoneHours) << c.what;
        // The local midnight that begins the full moon's date, as a UT day number.
        const double dateStart = full - c.localHours / 24.0;
        const struct {
            double at;
            MoonPhaseName name;
        } instants[] = {
            {dateStart - kMinute, c.dateBefore},
            {dateStart + kMinute, c.dateOfFullMoon},
            {full - kMinute, c.dateOfFullMoon},
            {full + kMinute, c.dateOfFullMoon},
            {dateStart + 1.0 - kMinute, c.dateOfFullMoon},
            {dateStart + 1.0 + kMinute, c.dateAfter},
        };
        for (const auto& i : instants) {
            const MoonEphemeris e = At(i.at, zone, kMoscow);
            EXPECT_EQ(e.phase.name, i.name) << c.what << ", " << (i.at - full) * 1440.0
                                            << " minutes from it: " << MoonPhaseId(e.phase.name);
        }
        // The next full moon is this one until its instant, then the next month's.
        EXPECT_NEAR(At(full - kMinute, zone, kMoscow).phase.nextFullMoon, full, 1e-6) << c.what;
        EXPECT_NEAR(At(full + kMinute, zone, kMoscow).phase.nextFullMoon, full + kSynodicMonthDays, 1.5)
            << c.what;
    }
}

// Through two lunations at Moscow, each date by day: the names come in the lunation's order,
// each principal name on exactly one date; the age runs from 0 at each new moon; each next
// phase lies ahead of the instant within a lunation; the calendar brackets its date.
TEST(PhaseName, DatesFollowTheLunation) {
    const double first = DayNumber(Utc(2024, 1, 1, 9));  // 12:00 at +3 h
    int previous = -1, principal[8] = {};
    for (int day = 0; day < 60; ++day) {
        const double now = first + day;
        const MoonEphemeris e = At(now, 3, kMoscow);
        const int name = e.phase.name;
        if (previous >= 0) {
            EXPECT_TRUE(name == previous || name == (previous + 1) % 8)
                << day << ": " << previous << " then " << name;
        }
        if (name % 2 == 0) ++principal[name];
        previous = name;
        EXPECT_GE(e.phase.ageDays, 0) << day;
        EXPECT_LT(e.phase.ageDays, 30) << day;
        for (double next :
             {e.phase.nextNewMoon, e.phase.nextFirstQuarter, e.phase.nextFullMoon, e.phase.nextLastQuarter}) {
            EXPECT_GT(next, now) << day;
            EXPECT_LT(next, now + kSynodicMonthDays + 1.0) << day;
        }
    }
    for (int name = 0; name < 8; name += 2) EXPECT_EQ(principal[name], 2) << MoonPhaseId(MoonPhaseName(name));
}

// Dates through 1990-2040 (and far from them): each date's calendar starts at the last new
// moon at or before the date and runs on in the phases' order, a quarter of a lunation
// apart give or take the Moon's uneven pace, so the next new moon comes after the date began.
TEST(PhaseCalendar, BracketsItsDateInOrder) {
    const double from = DayNumber(Utc(1990, 1, 1)), to = DayNumber(Utc(2041, 1, 1));
    for (double start = from; start < to; start += 13.7) {
        const PhaseCalendar c = PhaseCalendarFrom(start);
        ASSERT_LE(c.instants[0], start) << start;
        ASSERT_GT(c.instants[4], start) << start;
        for (int i = 1; i < kPhaseCalendarSize; ++i) {
            const double gap = c.instants[i] - c.instants[i - 1];
            ASSERT_GT(gap, 5.8) << start << " " << i;
            ASSERT_LT(gap, 9.0) << start << " " << i;
        }
    }
    for (double year : {-3000.0, 1600.0, 2500.0, 9000.0}) {
        const double start = DayNumber(Utc(year, 6, 1));
        const PhaseCalendar c = PhaseCalendarFrom(start);
        EXPECT_LE(c.instants[0], start) << year;
        EXPECT_GT(c.instants[4], start) << year;
    }
}

TEST(Compass, PointsAndAzimuthsFromTheNorth) {
    const struct {
        double azimuth;
        const char* point;
    } cases[] = {
        {0, "N"},       {11.24, "N"},  {11.25, "NNE"}, {45, "NE"}, {90, "E"},
        {103.9, "ESE"}, {180, "S"},    {202.5, "SSW"}, {270, "W"}, {348.74, "NNW"},
        {348.75, "N"},  {359.99, "N"}, {-22.5, "NNW"}, {720, "N"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CompassPointName(CompassPoint(c.azimuth)), c.point) << c.azimuth;
    EXPECT_STREQ(CompassPointName(16), "");
    EXPECT_STREQ(CompassPointName(-1), "");
    // The moon state's azimuths count from the south towards the west.
    EXPECT_NEAR(AzimuthFromNorth(-76.1), 103.9, 1e-12);
    EXPECT_EQ(AzimuthFromNorth(180.0), 0.0);
    EXPECT_EQ(AzimuthFromNorth(0.0), 180.0);
    EXPECT_EQ(AzimuthFromNorth(90.0), 270.0);
}

TEST(Refraction, SaemundssonAtTenDegreesAnd1010Hectopascals) {
    const struct {
        double altitude, arcminutes;
    } cases[] = {{0, 28.98}, {-1, 38.79}, {5, 9.67}, {10, 5.41}, {45, 1.01}, {-1.01, 0}, {-30, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(StandardRefraction(c.altitude) * 60.0, c.arcminutes, 0.01) << c.altitude;
    EXPECT_NEAR(ApparentAltitude(10.0), 10.0 + 5.41 / 60.0, 1e-4);
    EXPECT_EQ(ApparentAltitude(-3.0), -3.0);
}

// Moscow, 2026-12-13 10:13 UT: the moon state's geocentric Moon stands at 8 deg 15', seen
// from the place 0.9 deg lower and through the air a little higher again, in the south-east
// (astronomy-engine: 7.3657 deg geometric, 7.4838 apparent, azimuth 143.3653).
TEST(MoonSky, ParallaxAndRefractionAtMoscow) {
    const MoonEphemeris e = ComputeMoonEphemeris(Utc(2026, 12, 13, 10, 13), 3, kMoscow, nullptr);
    EXPECT_NEAR(e.state.moonAltitude, 8 + 15 / 60.0, 1 / 60.0);
    EXPECT_NEAR(e.sky.moon.altitude, 7.3657, 0.005);
    EXPECT_NEAR(e.sky.moon.apparentAltitude, 7.4838, 0.005);
    EXPECT_NEAR(e.sky.moon.azimuth, 143.3653, 0.005);
    EXPECT_STREQ(CompassPointName(e.sky.moon.compassPoint), "SE");
    EXPECT_GT(e.sky.moonApparentDiameter, e.sky.moonGeocentricDiameter);
}

// Over places all round the globe at one instant: seen from a place where it stands at height
// h the Moon is lower by about its horizontal parallax times cos h, nearer when it is up and
// farther when it is down, and larger in the ratio of the distances.
TEST(MoonSky, ParallaxOverheadAndAtTheHorizon) {
    for (double latitude = -60; latitude <= 60; latitude += 30) {
        for (double longitude = -180; longitude < 180; longitude += 15) {
            const ObserverPlaceRecord place = {latitude, longitude};
            const MoonEphemeris e = ComputeMoonEphemeris(Utc(2024, 3, 25, 0), 0, place, nullptr);
            const double h = e.state.moonAltitude * kRadiansPerDegree;
            const double ratio = e.sky.moon.distanceKm / e.sky.moonGeocentricDistanceKm;
            // (The place's vertical leans up to 0.2 degrees from the line to the Earth's centre.)
            if (std::fabs(e.state.moonAltitude) > 0.5) {
                EXPECT_EQ(ratio<1.0, e.state.moonAltitude> 0.0) << latitude << " " << longitude;
            }
            const double parallax = std::asin(6378.14 / e.sky.moonGeocentricDistanceKm) * kDegreesPerRadian;
            EXPECT_NEAR(e.state.moonAltitude - e.sky.moon.altitude, parallax * std::cos(h), 0.06)
                << latitude << " " << longitude;
            EXPECT_NEAR(e.sky.moonApparentDiameter / e.sky.moonGeocentricDiameter, 1.0 / ratio, 1e-4);
        }
    }
}

// High latitudes: with no rise and no set on a date, the body is up all day or down all day,
// and it really stands on that side of its rising threshold at every half hour of the date;
// or the search missed a rise and a set minutes or hours apart (the Moon grazing the
// horizon), and the body stands on both sides of the threshold during the date.
TEST(AllDay, UpOrDownAllDayWithoutRiseAndSet) {
    const ObserverPlaceRecord longyearbyen = {78.22, 15.65};
    EXPECT_EQ(ComputeMoonEphemeris(Utc(2024, 6, 21, 12), 1, longyearbyen, nullptr).allDay.sun, AllDayUp);
    EXPECT_EQ(ComputeMoonEphemeris(Utc(2024, 12, 21, 12), 1, longyearbyen, nullptr).allDay.sun, AllDayDown);
    EXPECT_EQ(ComputeMoonEphemeris(Utc(2024, 3, 21, 12), 1, longyearbyen, nullptr).allDay.sun, AllDayNone);
    int up = 0, down = 0, missed = 0;
    for (int day = 0; day < 30; ++day) {
        const DateTimeRecord midnight = AddDays(Utc(2024, 1, 1, -1), day);  // 00:00 at +1 h
        const MoonEphemeris e = ComputeMoonEphemeris(AddDays(midnight, 0.5), 1, longyearbyen, nullptr);
        const bool noEvents = std::fabs(e.state.moonRise) > 1e100 && std::fabs(e.state.moonSet) > 1e100;
        if (!noEvents) {
            EXPECT_EQ(e.allDay.moon, AllDayNone) << day;
            continue;
        }
        const double threshold = -RiseSetDepression(BodyMoon, DayNumber(midnight));
        double lowest = 90, highest = -90;
        for (double hour = 0.5; hour < 24; hour += 1.0) {
            const double h = ComputeMoonEphemeris(AddDays(midnight, hour / 24.0), 1, longyearbyen, nullptr)
                                 .state.moonAltitude;
            lowest = std::fmin(lowest, h);
            highest = std::fmax(highest, h);
        }
        if (e.allDay.moon == AllDayUp) {
            ++up;
            EXPECT_GT(lowest, threshold) << day;
        } else if (e.allDay.moon == AllDayDown) {
            ++down;
            EXPECT_LT(highest, threshold) << day;
        } else {
            ++missed;
            EXPECT_GT(highest, threshold - 0.01) << day;
            EXPECT_LT(lowest, threshold + 0.01) << day;
        }
    }
    EXPECT_GT(up, 3);
    EXPECT_GT(down, 3);
    EXPECT_LT(missed, up + down);
}

// The total eclipse of 2025-09-07 (greatest at 18:12 UT) is New Delhi's next eclipse all its
// local date long, after its greatest too, and seen there; on the next date the next one is
// that of 2026-03-03. New York does not see it, its Moon below the horizon.
TEST(NextEclipse, StaysTheNextOneThroughItsDate) {
    const ObserverPlaceRecord delhi = {28.61, 77.21}, newYork = {40.71, -74.01};
    const double greatest = DayNumber(Utc(2025, 9, 7, 18, 12));
    for (double hoursAfter : {-12.0, -0.1, 0.1, 0.25}) {  // 11:42 to 23:57 local (+5:30)
        const MoonEphemeris e = At(greatest + hoursAfter / 24.0, 5.5, delhi);
        EXPECT_EQ(e.nextEclipse.kind, LunarEclipseTotal) << hoursAfter;
        EXPECT_NEAR(e.nextEclipse.greatest, greatest, 3 * kMinute) << hoursAfter;
        EXPECT_EQ(e.nextEclipse.visibility, EclipseVisible) << hoursAfter;
        EXPECT_GT(e.nextEclipse.umbralMagnitude, 1.3) << hoursAfter;
    }
    const MoonEphemeris nextDate = At(greatest + 0.5 / 24.0, 5.5, delhi);  // 00:12 on the 8th
    EXPECT_EQ(nextDate.nextEclipse.kind, LunarEclipseTotal);
    EXPECT_NEAR(nextDate.nextEclipse.greatest, DayNumber(Utc(2026, 3, 3, 11, 34)), 10 * kMinute);
    EXPECT_EQ(At(greatest, -4, newYork).nextEclipse.visibility, EclipseNotVisible);
    EXPECT_LT(At(greatest, -4, newYork).nextEclipse.moonAltitudeAtGreatest, -20);
}

}  // namespace
