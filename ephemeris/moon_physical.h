// The Moon's physical ephemeris: libration, axis and parallactic angles, the Sun's
// selenographic place, the illuminated fraction and the distance.
#ifndef SELENARIUM_EPHEMERIS_MOON_PHYSICAL_H
#define SELENARIUM_EPHEMERIS_MOON_PHYSICAL_H

#include "ephemeris/moon_state.h"

// Mean inclination of the lunar equator to the ecliptic, degrees (Cassini's laws: the
// equator's descending node lies on the orbit's ascending node).
const double kLunarEquatorInclination = 1.54242;

// Equatorial radius of the Earth that turns the horizontal parallax into a distance, km.
const double kEarthRadiusKm = 6378.14;

// Astronomical unit, km.
const double kAstronomicalUnitKm = 149597870.7;

// What the update has already computed for the instant; degrees unless said.
struct MoonPhysicalInputs {
    double dayNumber;
    double moonLongitude, moonLatitude;  // geometric, ecliptic and mean equinox of date
    double moonParallax;                 // equatorial horizontal parallax
    double sunLongitude;                 // geometric, mean equinox of date; latitude 0
    double sunDistance;                  // astronomical units
    double nutationInLongitude;
    double obliquity;                            // true obliquity
    double moonRightAscension, moonDeclination;  // apparent, geocentric (true equinox)
    double localSiderealAngle;                   // apparent sidereal time x 15 + observer longitude
    double observerLatitude;
};

// Fills every field of `out` for the inputs.
void ComputeMoonPhysical(const MoonPhysicalInputs& inputs, MoonPhysicalRecord& out);

// Parallactic angle at the observer, degrees in (-180, 180]: the position angle of the
// zenith seen at a body of the given hour angle and declination, positive west of the
// meridian. 0 at the north pole, 180 at the south pole, 0 for a body exactly overhead.
double ParallacticAngle(double hourAngle, double declination, double latitude);

#endif
