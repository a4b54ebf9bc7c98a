// Where a body stands in the observer's sky, as a compass and the eye read it.
#ifndef SELENARIUM_EPHEMERIS_SKY_PLACE_H
#define SELENARIUM_EPHEMERIS_SKY_PLACE_H

#include "ephemeris/observer_place.h"
#include "ephemeris/topocentric.h"

// Seen from the place (topocentric). Degrees unless said.
struct SkyPlaceRecord {
    double azimuth;           // from the north through the east, [0, 360)
    int compassPoint;         // the azimuth's nearest point: 0 N, 1 NNE, ... 15 NNW (compass.h)
    double altitude;          // geometric, above the horizon (negative below)
    double apparentAltitude;  // with standard refraction; the geometric one below -1 degree
    double distanceKm;        // from the place
};

// The sky place of a body at the geocentric place `geocentric` (apparent, of date), for the
// local sidereal angle (degrees) and the place.
SkyPlaceRecord SkyPlaceOf(const EquatorialPlace& geocentric, double localSiderealAngle,
                          const ObserverPlaceRecord& place);

#endif
