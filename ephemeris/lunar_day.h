// New-moon search and the lunar-day count.
#ifndef SELENARIUM_EPHEMERIS_LUNAR_DAY_H
#define SELENARIUM_EPHEMERIS_LUNAR_DAY_H

#include "ephemeris/observer_place.h"
#include "ephemeris/time_scale.h"

struct SeriesMemo;

const int kLunarDayTextSize = 56;

// The instant (day number) at which the Moon's longitude minus the Sun's equals the target
// angle, searching backwards from the record's UT instant first. With a memo (nutation.h),
// the fundamental arguments the Moon's and the Sun's places share are evaluated once.
double FindPhaseTime(DateTimeRecord record, double targetDegrees, SeriesMemo* memo = nullptr);

// Everything of the count that depends only on the local date (and zone and place).
struct LunarDayCount {
    bool failed;         // a day without moonrise or moonset since the last new moon
    int count;           // lunar day after today's moonrise
    double today;        // day number of today's local midnight
    double moonrise;     // day number of today's moonrise (or of the nearest one found)
    double lastNewMoon;  // day number
    double nextNewMoon;  // day number
    char text[kLunarDayTextSize];
};

// Counts the moonrises seen from `place` since the last new moon up to the local date
// beginning at `localMidnight` (UT record), for the zone offset in hours (east positive).
// The memo (nutation.h) serves its searches; nullptr evaluates afresh, with the same bits.
LunarDayCount CountLunarDaysTo(const DateTimeRecord& localMidnight, double zoneHours,
                               const ObserverPlaceRecord& place, SeriesMemo* memo = nullptr);

// What happens on the counted date, in the order it happens; it decides the text's form.
enum LunarDateShape {
    NoChange,         // "N"
    RiseOnly,         // "N-1/N(rise)"
    RiseThenNewMoon,  // "N-1/N(rise)/1(new moon)"
    NewMoonThenRise,  // "N-1/1(new moon)/2(rise)"
    NewMoonOnly,      // "N/1(new moon)": no moonrise on the date
};
LunarDateShape DateShape(const LunarDayCount& count);

// The lunar day at the instant `now` (day number) within the counted date; -1 if failed.
int LunarDayAt(const LunarDayCount& count, double now);

// Writes the text of the local date that contains the UT instant `utc` at the zone offset
// `zoneHours` into `text` (kLunarDayTextSize bytes) and returns the lunar day of that
// instant seen from `place`; -1 (and an empty text) when the count fails.
int CountLunarDay(const DateTimeRecord& utc, double zoneHours, const ObserverPlaceRecord& place, char* text);

// Writes hours as "%02d:%02d" (minutes truncated) into buffer (at least 16 bytes).
const char* FormatClockTime(char* buffer, double hours);

#endif
