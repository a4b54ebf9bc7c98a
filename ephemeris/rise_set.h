// Rising and setting of the Moon and the Sun for the observer's local date.
#ifndef SELENARIUM_EPHEMERIS_RISE_SET_H
#define SELENARIUM_EPHEMERIS_RISE_SET_H

#include "ephemeris/observer_place.h"
#include "ephemeris/time_scale.h"

struct SeriesMemo;

// Each search takes an optional series memo (nutation.h): the searches' steps ask for the
// same instant's place, nutation and sidereal time, and neighbouring dates' searches start
// where another one ended. nullptr evaluates everything afresh; the results are the same bits.

enum Body { BodyMoon, BodySun };

// Hours after local midnight used for a rise or set that does not happen on the local date.
const double kNoEventBefore = -1e200;  // the event would lie before the date (or never rises)
const double kNoEventAfter = 1e200;    // the event would lie after the date (or stays up)

// Results of the searches in place of a day number.
const double kNeverRises = -4e100;    // below the rising threshold all day
const double kAlwaysUp = 4e100;       // above the threshold all day
const double kOutOfDayRise = -2e100;  // (with marking) the rise found lies outside the date
const double kOutOfDaySet = 2e100;    // (with marking) the set found lies outside the date

// Passes of one event's iteration after which its last estimate is taken as the result.
// Converging searches need a few tens of passes at most; this only stops an endless one.
const int kRiseSetPassLimit = 1000;

// Iterates the rise and the set of `body` separately for the date whose local midnight (in
// UT) `dayRecord` holds, seen from `place`, the body's centre at `depression` degrees below
// the horizon. Day numbers, or kNeverRises / kAlwaysUp.
void RiseSetSearch(double& rise, double& set, DateTimeRecord dayRecord, const ObserverPlaceRecord& place,
                   Body body, double depression, SeriesMemo* memo = nullptr);

// The depression of the body's rising threshold at a day number (refraction, semi-diameter
// and parallax), in degrees.
double RiseSetDepression(Body body, double dayNumber, SeriesMemo* memo = nullptr);

// Rise and set for the date seen from `place`, retrying the neighbouring dates when the first
// search lands outside it; with markOutOfDay, events still outside become kOutOfDayRise /
// kOutOfDaySet.
void RiseSetForDay(double& rise, double& set, DateTimeRecord dayRecord, const ObserverPlaceRecord& place,
                   Body body, bool markOutOfDay, SeriesMemo* memo = nullptr);

// Rise and set seen from `place` on the local date that begins at `localMidnight` (UT record),
// in hours after that midnight in [0, 24), or kNoEventBefore / kNoEventAfter.
void RiseSetHours(const DateTimeRecord& localMidnight, const ObserverPlaceRecord& place, Body body,
                  double& riseHours, double& setHours, SeriesMemo* memo = nullptr);

// RiseSetHours for the local date that contains the UT instant `utc` at the zone offset
// `zoneHours` (hours, east positive).
void TodayRiseSet(const DateTimeRecord& utc, double zoneHours, const ObserverPlaceRecord& place, Body body,
                  double& riseHours, double& setHours);

#endif
