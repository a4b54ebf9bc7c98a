// The Moon and the Sun as seen from the place: heights through the air, azimuths from the
// north, the Moon's distance and size, and its lit part.
#ifndef SELENARIUM_EPHEMERIS_MOON_SKY_H
#define SELENARIUM_EPHEMERIS_MOON_SKY_H

#include "ephemeris/moon_position_precise.h"
#include "ephemeris/observer_place.h"
#include "ephemeris/sky_place.h"

struct SeriesMemo;

// What the sky is computed from at one instant. Degrees unless said.
struct SkyInputs {
    double localSiderealAngle;   // apparent sidereal time x 15 + the place's longitude
    double obliquity;            // true
    double nutationInLongitude;  // degrees
    // The Moon from the closer series of the eclipses (moon_position_precise.h), at the
    // instant on the theories' scale (delta_t.h): the moon state's 60-term theory, a minute
    // behind, strays up to 0.04 degrees, and a height seen from the place should not.
    PreciseMoonPlace moon;
    double sunLongitude;  // geometric, mean equinox of date (sun_position.h)
    double sunDistance;   // au
};

// Seen from the place. The Moon's diameters are the angles its mean radius (1737.4 km)
// fills at the two distances.
struct MoonSkyRecord {
    SkyPlaceRecord moon, sun;
    double moonGeocentricDistanceKm;  // between the centres of the Earth and the Moon
    double moonApparentDiameter;      // arcminutes, from the place
    double moonGeocentricDiameter;    // arcminutes, from the Earth's centre
};

// The inputs at a UT day number for a place's longitude (degrees, east positive), every
// series evaluated there (through the memo, when given).
SkyInputs SkyInputsAt(double dayNumber, double longitude, SeriesMemo* memo = nullptr);

// The Moon's and the Sun's places in the sky of `place`.
MoonSkyRecord ComputeMoonSky(const SkyInputs& inputs, const ObserverPlaceRecord& place);

// The lit part of the Moon's disc as the Earth's centre sees it, [0, 1]: (1 + cos i) / 2 for
// the phase angle i between the Sun and the Earth seen from the Moon.
double IlluminatedFraction(const SkyInputs& inputs);

#endif
