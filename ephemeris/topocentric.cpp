// Parallax from a place on the WGS84 ellipsoid.
#include "ephemeris/topocentric.h"

#include <cmath>

#include "ephemeris/angles.h"

EquatorialPlace TopocentricPlace(const EquatorialPlace& g, double localSiderealAngle,
                                 const ObserverPlaceRecord& place) {
    // The place's distance from the axis and from the equator's plane, km: the reduced
    // latitude u has tan u = (1 - f) tan(latitude).
    const double phi = place.latitude * kRadiansPerDegree;
    const double u = std::atan2((1.0 - kEllipsoidFlattening) * std::sin(phi), std::cos(phi));
    const double fromAxis = kEllipsoidRadiusKm * std::cos(u);
    const double fromEquator = kEllipsoidRadiusKm * (1.0 - kEllipsoidFlattening) * std::sin(u);
    const double theta = localSiderealAngle * kRadiansPerDegree;

    const double a = g.rightAscension * kRadiansPerDegree, d = g.declination * kRadiansPerDegree;
    const double x = g.distanceKm * std::cos(d) * std::cos(a) - fromAxis * std::cos(theta);
    const double y = g.distanceKm * std::cos(d) * std::sin(a) - fromAxis * std::sin(theta);
    const double z = g.distanceKm * std::sin(d) - fromEquator;
    EquatorialPlace t;
    t.rightAscension = ReduceDegrees(std::atan2(y, x) * kDegreesPerRadian);
    t.declination = std::atan2(z, std::hypot(x, y)) * kDegreesPerRadian;
    t.distanceKm = std::sqrt(x * x + y * y + z * z);
    return t;
}
