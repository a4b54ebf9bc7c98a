// The ephemeris as one function of its inputs: a UT instant, a zone offset and a place give
// the moon state, the light vector, the Moon's physical ephemeris and the last new moon, and
// the Moon as people read it: its place in the sky seen from the place, the phase, the next
// principal phases and the next lunar eclipse.
#ifndef SELENARIUM_EPHEMERIS_MOON_EPHEMERIS_H
#define SELENARIUM_EPHEMERIS_MOON_EPHEMERIS_H

#include "ephemeris/all_day.h"
#include "ephemeris/eclipse_visibility.h"
#include "ephemeris/lunar_day.h"
#include "ephemeris/moon_phases.h"
#include "ephemeris/moon_physical.h"
#include "ephemeris/moon_sky.h"
#include "ephemeris/nutation.h"
#include "ephemeris/observer_place.h"
#include "ephemeris/rise_set.h"
#include "ephemeris/time_scale.h"

// Lunar and solar quantities of one instant for one place and zone. Angles in degrees;
// azimuths counted from the south towards the west, in (-180, 180]; rise and set times in
// hours after local midnight in [0, 24), or kNoEventBefore / kNoEventAfter.
struct MoonStateRecord {
    double moonAzimuth;
    double moonAltitude;
    double moonRise;
    double moonSet;
    double sunAzimuth;
    double sunAltitude;
    double sunRise;
    double sunSet;
    double lunarDay;                       // whole number; -1 when the count failed
    char lunarDayText[kLunarDayTextSize];  // e.g. "9/10(17:33)"; empty when the count failed
};

// Length of the light vector, in scene units: far enough for the light to act as a direction.
const double kLightVectorLength = 1e19;

// The Sun's direction in the scene frame (moon_physical.h: +x right, +y up across the
// Moon, +z towards the viewer, the Moon on -z), kLightVectorLength long.
struct LightVector {
    double x, y, z;
};

// Widest zone offset taken, hours either side of Greenwich.
const double kMaxZoneHours = 24.0;

// Years taken either side of year 0. The theories mean nothing far beyond a few thousand
// years from now, and the calendar's cost grows with the distance from the present.
const double kMaxYears = 100000.0;

enum EphemerisStatus {
    EphemerisOk = 0,
    // A value that is not finite, a year beyond kMaxYears, a month outside 1..12, a
    // latitude outside -90..90 or a zone beyond kMaxZoneHours: nothing is computed and
    // every other field is zero.
    EphemerisInvalidInput = -1,
};

// Whether a computation includes the Moon's physical ephemeris (the benchmark compares the
// cost of the two; everything else is the same bits either way).
enum EphemerisParts { EphemerisWithoutPhysical = 0, EphemerisWithPhysical = 1 };

// What a local date adds to the rise and set times of state: whether a body without either
// is up or down all day (all_day.h).
struct RiseSetDayRecord {
    AllDayState moon, sun;
};

struct MoonEphemeris {
    EphemerisStatus status;
    // The classic view's values: geocentric, unrefracted, azimuths from the south.
    MoonStateRecord state;
    LightVector light;            // from state, as LightVectorFromState gives it
    MoonPhysicalRecord physical;  // all zero when computed EphemerisWithoutPhysical
    double lastNewMoon;           // day number of the last new moon before the local date began
                                  // (the lunar-day count's own, from the moon state's theories)
    // The Moon as people read it; day numbers are UT.
    MoonSkyRecord sky;              // from the place: topocentric, refracted, from the north
    RiseSetDayRecord allDay;        // for the rise and set times that are markers
    MoonPhaseRecord phase;          // the date's phase name, lit part, age, next principal phases
    NextEclipseRecord nextEclipse;  // the first whose greatest comes on or after the local date
};

// The work that depends only on the local date, the zone and the place (the rises and sets,
// the lunar-day count, the principal phases around the date and the next eclipse), kept by
// the caller between computations, and the series memo that the computations' searches
// share. Start it zeroed (`EphemerisDateCache cache = {};`); only ComputeMoonEphemeris
// writes it.
struct EphemerisDateCache {
    bool valid;
    double key[6];  // local midnight's year, month, day; zone; latitude; longitude
    double moonRise, moonSet, sunRise, sunSet;
    LunarDayCount lunarDays;
    RiseSetDayRecord allDay;
    MoonPhaseName phaseName;
    NextEclipseRecord nextEclipse;  // seen from the key's place
    // Kept beyond their date while they still serve (their searches give the same bits from
    // every date they serve): the principal phases of the date's lunation, and the next
    // eclipse as the search found it on the theories' scale.
    bool havePhases;
    PhaseCalendar phases;  // serves the dates from instants[0] up to instants[4]
    bool haveEclipse;
    double eclipseSearchedAfter;  // EclipseSearchAfter of the date it was found for
    LunarEclipseRecord eclipse;   // serves the dates while its greatest comes after theirs
    SeriesMemo memo;
};

// Computes everything the scene shows for the UT instant `utc` (the fields may carry
// fractions; siderealHours is not read), the zone offset `zoneHours` (hours, east
// positive; it decides the local date of the rises, sets and lunar day, of the phase's name
// and of the next eclipse) and the place.
// With a cache, the work of a local date is reused while the date, the zone and the place
// stay the same, and the series are evaluated once per instant through the cache's memo;
// pass nullptr to evaluate everything afresh. The results are the same bits either way.
// The function keeps nothing of its own: calls with different caches may run on different
// threads at once.
MoonEphemeris ComputeMoonEphemeris(const DateTimeRecord& utc, double zoneHours,
                                   const ObserverPlaceRecord& place, EphemerisDateCache* cache,
                                   EphemerisParts parts = EphemerisWithPhysical);

// The Sun's direction in the scene frame from the four angles of a moon state: the Sun's
// horizontal direction turned about the vertical by -moonAzimuth, then about x by
// +moonAltitude, so that the Moon lies on -z.
LightVector LightVectorFromState(const MoonStateRecord& state);

enum RotationAxis { AxisX = 0, AxisY = 1, AxisZ = 2 };

// Rotates (x, y, z) in place by angleDegrees about one coordinate axis (clockwise seen from
// the positive axis, the opposite of glRotated).
void RotateAboutAxis(double& x, double& y, double& z, double angleDegrees, RotationAxis axis);

#endif
