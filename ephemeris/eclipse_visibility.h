// The next lunar eclipse as a place sees it: when, what kind, and whether the Moon is up.
#ifndef SELENARIUM_EPHEMERIS_ECLIPSE_VISIBILITY_H
#define SELENARIUM_EPHEMERIS_ECLIPSE_VISIBILITY_H

#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/observer_place.h"

// Whether the place sees an eclipse. The Moon counts as up while its upper limb stands above
// the horizon as seen through the air, as for rising and setting.
enum EclipseVisibility {
    EclipseNotVisible = 0,     // the Moon is down through the whole eclipse phase
    EclipsePartlyVisible = 1,  // down at the greatest eclipse, up for some of the eclipse phase
    EclipseVisible = 2,        // up at the greatest eclipse
};

// "no", "partly", "yes"; "" for a value outside the enumeration.
const char* EclipseVisibilityId(EclipseVisibility visibility);

// The eclipse phase is the umbral one (U1 to U4) of a partial or total eclipse; a penumbral
// eclipse has none, so its penumbral phase (P1 to P4) stands in for it. All instants are UT
// day numbers (the eclipse search's own, turned with Delta T).
struct NextEclipseRecord {
    LunarEclipseKind kind;  // LunarEclipseNone when the search found none (the rest is then 0)
    double greatest;
    double umbralMagnitude, penumbralMagnitude;  // at the greatest eclipse (lunar_eclipse.h)
    double penumbralBegin, partialBegin, totalBegin, totalEnd, partialEnd, penumbralEnd;
    EclipseVisibility visibility;
    double moonAltitudeAtGreatest;  // apparent, of the Moon's centre, from the place, degrees
};

// The first eclipse whose greatest instant comes at or after the UT day number `from` (a local
// date's start: tonight's eclipse stays the next one all its date long), seen from `place`:
// EclipseSeenFrom(SearchLunarEclipse(EclipseSearchAfter(from)), place).
NextEclipseRecord NextEclipseSeenFrom(double from, const ObserverPlaceRecord& place);

// The day number (on the theories' scale) that SearchLunarEclipse takes for `from`. An eclipse
// it found from an earlier one is still the search's answer while its greatest instant comes
// after this (lunar_eclipse.h: the search gives the same bits from every such start).
double EclipseSearchAfter(double from);

// The eclipse the search found, in UT, seen from `place`.
NextEclipseRecord EclipseSeenFrom(const LunarEclipseRecord& eclipse, const ObserverPlaceRecord& place);

// Whether the place sees the eclipse (whose kind, greatest instant and contacts are set).
EclipseVisibility VisibilityFrom(const NextEclipseRecord& eclipse, const ObserverPlaceRecord& place);

#endif
