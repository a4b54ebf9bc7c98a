// The place's own view of a body: its direction and distance from a point on the Earth's
// surface rather than from the Earth's centre (the parallax).
#ifndef SELENARIUM_EPHEMERIS_TOPOCENTRIC_H
#define SELENARIUM_EPHEMERIS_TOPOCENTRIC_H

#include "ephemeris/observer_place.h"

// The reference ellipsoid (WGS84): equatorial radius in km and flattening.
const double kEllipsoidRadiusKm = 6378.137;
const double kEllipsoidFlattening = 1.0 / 298.257223563;

// Equatorial coordinates of date, degrees; distance in km.
struct EquatorialPlace {
    double rightAscension;  // [0, 360)
    double declination;
    double distanceKm;
};

// The body's place seen from `place` on the ellipsoid at sea level (the place's latitude is
// geodetic), for the local sidereal angle (degrees: apparent sidereal time x 15 + longitude).
EquatorialPlace TopocentricPlace(const EquatorialPlace& geocentric, double localSiderealAngle,
                                 const ObserverPlaceRecord& place);

#endif
