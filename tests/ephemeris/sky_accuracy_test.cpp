// The Moon as people read it against an independent reference (sky_reference_table.inc, from
// astronomy-engine by make_sky_reference.js), 1990-2040, at places from 70 S to 78 N: heights
// and azimuths seen from the place, the lit fraction, the age, the phase name of the local
// date, the next principal phases, every principal phase, and every lunar eclipse with its
// visibility from each place. Each test prints its worst errors against their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ephemeris/angles.h"
#include "ephemeris/moon_ephemeris.h"

namespace {

struct SkyPlace {
    const char* name;
    double latitude, longitude, zone;
};

const SkyPlace kPlaces[] = {
#define SKY_PLACES
#include "sky_reference_table.inc"
#undef SKY_PLACES
};
const int kPlaceCount = sizeof kPlaces / sizeof kPlaces[0];

struct SkyCase {
    int place;
    double seconds;  // Unix, UT
    double moonAltitude, moonApparentAltitude, moonAzimuth, moonDistanceKm;
    double sunAltitude, sunApparentAltitude, sunAzimuth;
    double illuminatedFraction, ageDays;
    MoonPhaseName phaseName;
    double next[4];  // new moon, first quarter, full moon, last quarter
    double eclipseGreatest;
    LunarEclipseKind eclipseKind;
    double umbralMagnitude;
    EclipseVisibility visibility;
};

const SkyCase kCases[] = {
#define SKY_CASES
#include "sky_reference_table.inc"
#undef SKY_CASES
};

struct QuarterCase {
    int phase;
    double seconds;
};

const QuarterCase kQuarters[] = {
#define SKY_QUARTERS
#include "sky_reference_table.inc"
#undef SKY_QUARTERS
};

struct EclipseCase {
    double greatest;
    LunarEclipseKind kind;
    double umbralMagnitude, penumbralMagnitude;
    EclipseVisibility seen[kPlaceCount];
};

const EclipseCase kEclipses[] = {
#define SKY_ECLIPSES
#include "sky_reference_table.inc"
#undef SKY_ECLIPSES
};

double DayNumberOfSeconds(double seconds) { return seconds / 86400.0 - 10957.5; }

DateTimeRecord UtcOfSeconds(double seconds) {
    const double whole = std::floor(seconds);
    DateTimeRecord r = UtcRecordFromUnixSeconds(static_cast<long long>(whole));
    r.second += seconds - whole;
    return r;
}

// The worst error of one quantity, with the case it came from, against its limit.
struct Worst {
    Worst(const char* quantity, const char* unitName, double limitValue)
        : what(quantity), unit(unitName), limit(limitValue) {}
    const char* what;
    const char* unit;
    double limit;
    double error = 0;
    std::string where;
    int count = 0;

    void Add(double e, const std::string& at) {
        ++count;
        if (std::fabs(e) > std::fabs(error)) {
            error = e;
            where = at;
        }
        EXPECT_LE(std::fabs(e), limit) << what << " at " << at;
    }
    void Print() const {
        std::printf("  %-44s worst %10.5f %-7s limit %8.4f  (%d cases; %s)\n", what, error, unit, limit,
                    count, where.c_str());
    }
};

std::string CaseName(const SkyCase& c) {
    char buffer[96];
    const DateTimeRecord r = UtcOfSeconds(c.seconds);
    std::snprintf(buffer, sizeof buffer, "%s %04.0f-%02.0f-%02.0f %02.0f:%02.0f:%02.0f UT",
                  kPlaces[c.place].name, r.year, r.month, r.day, r.hour, r.minute, r.second);
    return buffer;
}

double AzimuthError(double ours, double reference) { return SignedDegrees(ours - reference); }

// Heights and azimuths are held to 0.05 deg with the body more than 5 deg up, 0.2 deg from
// -1 to 5 deg (geometric height; below -1 deg the panel shows the geometric height itself).
void AddHeightAndAzimuth(const SkyPlaceRecord& ours, double altitude, double apparent, double azimuth,
                         const std::string& at, Worst& highHeight, Worst& highAzimuth, Worst& lowHeight,
                         Worst& lowAzimuth) {
    if (altitude > 5.0) {
        highHeight.Add(ours.apparentAltitude - apparent, at);
        highAzimuth.Add(AzimuthError(ours.azimuth, azimuth), at);
    } else if (altitude >= -1.0) {
        lowHeight.Add(ours.apparentAltitude - apparent, at);
        lowAzimuth.Add(AzimuthError(ours.azimuth, azimuth), at);
    }
}

TEST(SkyAccuracy, CasesAgreeWithTheReference) {
    Worst moonHigh = {"Moon apparent height, above 5 deg", "deg", 0.05};
    Worst moonHighAzimuth = {"Moon azimuth, above 5 deg", "deg", 0.05};
    Worst moonLow = {"Moon apparent height, -1 to 5 deg", "deg", 0.2};
    Worst moonLowAzimuth = {"Moon azimuth, -1 to 5 deg", "deg", 0.2};
    Worst sunHigh = {"Sun apparent height, above 5 deg", "deg", 0.05};
    Worst sunHighAzimuth = {"Sun azimuth, above 5 deg", "deg", 0.05};
    Worst sunLow = {"Sun apparent height, -1 to 5 deg", "deg", 0.2};
    Worst sunLowAzimuth = {"Sun azimuth, -1 to 5 deg", "deg", 0.2};
    Worst moonGeometric = {"Moon geometric height, any", "deg", 0.05};
    Worst distance = {"Moon distance from the place", "km", 30};
    Worst lit = {"lit fraction", "", 0.005};
    Worst age = {"age", "minutes", 3};
    const char* const kNextNames[4] = {"next new moon", "next first quarter", "next full moon",
                                       "next last quarter"};
    Worst next[4] = {{kNextNames[0], "minutes", 3},
                     {kNextNames[1], "minutes", 3},
                     {kNextNames[2], "minutes", 3},
                     {kNextNames[3], "minutes", 3}};
    Worst eclipsePeak = {"next eclipse's greatest eclipse", "minutes", 5};
    int phaseNames = 0, eclipses = 0;
    for (const SkyCase& c : kCases) {
        const SkyPlace& p = kPlaces[c.place];
        const ObserverPlaceRecord place = {p.latitude, p.longitude};
        const MoonEphemeris e = ComputeMoonEphemeris(UtcOfSeconds(c.seconds), p.zone, place, nullptr);
        ASSERT_EQ(e.status, EphemerisOk);
        const std::string at = CaseName(c);
        AddHeightAndAzimuth(e.sky.moon, c.moonAltitude, c.moonApparentAltitude, c.moonAzimuth, at, moonHigh,
                            moonHighAzimuth, moonLow, moonLowAzimuth);
        AddHeightAndAzimuth(e.sky.sun, c.sunAltitude, c.sunApparentAltitude, c.sunAzimuth, at, sunHigh,
                            sunHighAzimuth, sunLow, sunLowAzimuth);
        moonGeometric.Add(e.sky.moon.altitude - c.moonAltitude, at);
        distance.Add(e.sky.moon.distanceKm - c.moonDistanceKm, at);
        lit.Add(e.phase.illuminatedFraction - c.illuminatedFraction, at);
        age.Add((e.phase.ageDays - c.ageDays) * 1440.0, at);
        const double ours[4] = {e.phase.nextNewMoon, e.phase.nextFirstQuarter, e.phase.nextFullMoon,
                                e.phase.nextLastQuarter};
        for (int k = 0; k < 4; ++k) next[k].Add((ours[k] - DayNumberOfSeconds(c.next[k])) * 1440.0, at);
        EXPECT_EQ(e.phase.name, c.phaseName)
            << at << ": " << MoonPhaseId(e.phase.name) << " for " << MoonPhaseId(c.phaseName);
        phaseNames += e.phase.name == c.phaseName;
        eclipsePeak.Add((e.nextEclipse.greatest - DayNumberOfSeconds(c.eclipseGreatest)) * 1440.0, at);
        EXPECT_EQ(e.nextEclipse.kind, c.eclipseKind) << at;
        EXPECT_EQ(e.nextEclipse.visibility, c.visibility) << at;
        eclipses += e.nextEclipse.kind == c.eclipseKind && e.nextEclipse.visibility == c.visibility;
    }
    std::printf("Sky cases against astronomy-engine (%d):\n",
                static_cast<int>(sizeof kCases / sizeof kCases[0]));
    for (const Worst* w : {&moonHigh, &moonHighAzimuth, &moonLow, &moonLowAzimuth, &sunHigh, &sunHighAzimuth,
                           &sunLow, &sunLowAzimuth, &moonGeometric, &distance, &lit, &age, &next[0], &next[1],
                           &next[2], &next[3], &eclipsePeak}) {
        w->Print();
    }
    std::printf("  phase names of the local date: %d agree; next eclipse's kind and visibility: %d agree\n",
                phaseNames, eclipses);
    // The low-height bands are not left empty by the reference's cases.
    EXPECT_GT(moonLow.count, 20);
    EXPECT_GT(sunLow.count, 10);
}

TEST(SkyAccuracy, EveryPrincipalPhaseFrom1990To2040) {
    const char* const kNames[4] = {"new moon", "first quarter", "full moon", "last quarter"};
    Worst worst[4] = {{kNames[0], "minutes", 3},
                      {kNames[1], "minutes", 3},
                      {kNames[2], "minutes", 3},
                      {kNames[3], "minutes", 3}};
    for (const QuarterCase& q : kQuarters) {
        const double reference = DayNumberOfSeconds(q.seconds);
        // From a day away, as the date's calendar searches.
        const double found = PrincipalPhaseNear(reference + 1.0, static_cast<PrincipalPhase>(q.phase));
        char at[48];
        const DateTimeRecord r = UtcOfSeconds(q.seconds);
        std::snprintf(at, sizeof at, "%04.0f-%02.0f-%02.0f %02.0f:%02.0f UT", r.year, r.month, r.day, r.hour,
                      r.minute);
        worst[q.phase].Add((found - reference) * 1440.0, at);
    }
    std::printf("Principal phases 1990-2040 against astronomy-engine:\n");
    for (const Worst& w : worst) w.Print();
}

TEST(SkyAccuracy, EveryLunarEclipseFrom1990To2040SeenFromEachPlace) {
    Worst peak = {"greatest eclipse", "minutes", 5};
    Worst umbral = {"umbral magnitude", "", 0.01};
    int visibilities = 0;
    for (const EclipseCase& c : kEclipses) {
        const double reference = DayNumberOfSeconds(c.greatest);
        DateTimeRecord date = UtcOfSeconds(c.greatest);
        char at[48];
        std::snprintf(at, sizeof at, "%04.0f-%02.0f-%02.0f %02.0f:%02.0f UT", date.year, date.month, date.day,
                      date.hour, date.minute);
        for (int i = 0; i < kPlaceCount; ++i) {
            const ObserverPlaceRecord place = {kPlaces[i].latitude, kPlaces[i].longitude};
            const NextEclipseRecord e = NextEclipseSeenFrom(reference - 1.0, place);
            ASSERT_EQ(e.kind, c.kind) << at;
            DateTimeRecord ours = {};
            DateFromDayNumber(e.greatest, ours);
            EXPECT_EQ(ours.day, date.day) << at;
            if (i == 0) {
                peak.Add((e.greatest - reference) * 1440.0, at);
                umbral.Add(e.umbralMagnitude - c.umbralMagnitude, at);
            }
            EXPECT_EQ(e.visibility, c.seen[i])
                << at << " from " << kPlaces[i].name << ": " << EclipseVisibilityId(e.visibility) << " for "
                << EclipseVisibilityId(c.seen[i]) << ", the Moon at " << e.moonAltitudeAtGreatest;
            visibilities += e.visibility == c.seen[i];
        }
    }
    std::printf("Lunar eclipses 1990-2040 against astronomy-engine (%d):\n",
                static_cast<int>(sizeof kEclipses / sizeof kEclipses[0]));
    peak.Print();
    umbral.Print();
    std::printf("  visibility from %d places: %d of %d agree\n", kPlaceCount, visibilities,
                kPlaceCount * static_cast<int>(sizeof kEclipses / sizeof kEclipses[0]));
}

}  // namespace
