// The sky of the place from the Moon's closer series and the moon state's Sun.
#include "ephemeris/moon_sky.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_physical.h"
#include "ephemeris/nutation.h"
#include "ephemeris/sun_position.h"
#include "ephemeris/time_scale.h"

namespace {

// Apparent equatorial place of date from a geometric ecliptic one (mean equinox of date).
EquatorialPlace Apparent(double longitude, double latitude, double distanceKm, const SkyInputs& in) {
    double rightAscension = longitude + in.nutationInLongitude, declination = latitude;
    EclipticToEquatorial(rightAscension, declination, in.obliquity);
    const EquatorialPlace p = {rightAscension, declination, distanceKm};
    return p;
}

double DiameterArcminutes(double distanceKm) {
    return 2.0 * std::asin(kMoonMeanRadiusKm / distanceKm) * kDegreesPerRadian * 60.0;
}

}  // namespace

SkyInputs SkyInputsAt(double d, double longitude, SeriesMemo* memo) {
    SkyInputs in;
    in.localSiderealAngle = SiderealTimeAt(d, memo) * 15.0 + longitude;
    in.obliquity = TrueObliquity(d, memo);
    in.nutationInLongitude = NutationInLongitude(d, memo) / 3600.0;
    in.moon = PreciseMoonPlaceAt(TheoryTimeFromUniversal(d));
    SunLongitudeAndDistance(d, in.sunLongitude, in.sunDistance, memo);
    return in;
}

MoonSkyRecord ComputeMoonSky(const SkyInputs& in, const ObserverPlaceRecord& place) {
    MoonSkyRecord r;
    const EquatorialPlace moon = Apparent(in.moon.longitude, in.moon.latitude, in.moon.distanceKm, in);
    r.moon = SkyPlaceOf(moon, in.localSiderealAngle, place);
    // The Sun where its light comes from: the annual aberration puts it 20.5" behind.
    const double sunLongitude = in.sunLongitude - kAberrationAt1Au / 3600.0 / in.sunDistance;
    const EquatorialPlace sun = Apparent(sunLongitude, 0.0, in.sunDistance * kAstronomicalUnitKm, in);
    r.sun = SkyPlaceOf(sun, in.localSiderealAngle, place);
    r.moonGeocentricDistanceKm = in.moon.distanceKm;
    r.moonApparentDiameter = DiameterArcminutes(r.moon.distanceKm);
    r.moonGeocentricDiameter = DiameterArcminutes(in.moon.distanceKm);
    return r;
}

double IlluminatedFraction(const SkyInputs& in) {
    const double lm = in.moon.longitude * kRadiansPerDegree, bm = in.moon.latitude * kRadiansPerDegree;
    const double ls = in.sunLongitude * kRadiansPerDegree;
    const double rm = in.moon.distanceKm, rs = in.sunDistance * kAstronomicalUnitKm;
    const double moon[3] = {rm * std::cos(bm) * std::cos(lm), rm * std::cos(bm) * std::sin(lm),
                            rm * std::sin(bm)};
    const double sunToMoon[3] = {moon[0] - rs * std::cos(ls), moon[1] - rs * std::sin(ls), moon[2]};
    const double dot = sunToMoon[0] * moon[0] + sunToMoon[1] * moon[1] + sunToMoon[2] * moon[2];
    const double length =
        std::sqrt(sunToMoon[0] * sunToMoon[0] + sunToMoon[1] * sunToMoon[1] + sunToMoon[2] * sunToMoon[2]);
    const double cosPhase = dot / (length * rm);
    return std::fmin(1.0, std::fmax(0.0, 0.5 * (1.0 + cosPhase)));
}
