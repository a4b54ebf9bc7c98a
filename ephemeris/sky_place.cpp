// Topocentric, refracted, from the north: a body's place in the sky as people read it.
#include "ephemeris/sky_place.h"

#include "ephemeris/compass.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/refraction.h"

SkyPlaceRecord SkyPlaceOf(const EquatorialPlace& geocentric, double localSiderealAngle,
                          const ObserverPlaceRecord& place) {
    const EquatorialPlace seen = TopocentricPlace(geocentric, localSiderealAngle, place);
    double azimuth = seen.rightAscension, altitude = seen.declination;
    EquatorialToHorizontal(azimuth, altitude, localSiderealAngle, place.latitude);
    SkyPlaceRecord r;
    r.azimuth = AzimuthFromNorth(azimuth);
    r.compassPoint = CompassPoint(r.azimuth);
    r.altitude = altitude;
    r.apparentAltitude = ApparentAltitude(altitude);
    r.distanceKm = seen.distanceKm;
    return r;
}
