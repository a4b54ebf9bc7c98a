// A body that neither rises nor sets on a local date: up all day or down all day.
#ifndef SELENARIUM_EPHEMERIS_ALL_DAY_H
#define SELENARIUM_EPHEMERIS_ALL_DAY_H

#include "ephemeris/observer_place.h"
#include "ephemeris/rise_set.h"
#include "ephemeris/time_scale.h"

struct SeriesMemo;

enum AllDayState {
    AllDayNone = 0,  // the body rises or sets on the date: a missing time means that event
                     // alone falls on another date
    AllDayUp = 1,    // neither: above the rising threshold the whole date ("always up")
    AllDayDown = 2,  // neither: below it the whole date ("does not rise")
};

// "none", "up", "down"; "" for a value outside the enumeration.
const char* AllDayStateId(AllDayState state);

// For the rise and set hours RiseSetHours gave for the local date beginning at
// `localMidnight`: AllDayNone when either is a time; when both are markers, whether the body
// stands above the threshold that rising and setting use (its centre's geocentric height
// against RiseSetDepression) all the date long, or below it, judged where its height turns
// (the meridian crossings) and at the date's ends. A body that the search gave no time for
// although it crosses the threshold on the date (at high latitudes the search can miss a
// rise and a set hours apart) is AllDayNone as well.
AllDayState AllDayStateOf(Body body, double riseHours, double setHours, const DateTimeRecord& localMidnight,
                          const ObserverPlaceRecord& place, SeriesMemo* memo = nullptr);

#endif
