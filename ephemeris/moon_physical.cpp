// Optical libration by Cassini's laws, the axis's position angle, the Sun's selenographic
// place, the phase and the distance, from the lunar and solar theories.
#include "ephemeris/moon_physical.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/nutation.h"

namespace {

struct Vector {
    double x, y, z;
};

Vector EclipticVector(double longitude, double latitude, double length) {
    const double l = longitude * kRadiansPerDegree, b = latitude * kRadiansPerDegree;
    const Vector v = {length * std::cos(b) * std::cos(l), length * std::cos(b) * std::sin(l),
                      length * std::sin(b)};
    return v;
}

Vector Difference(const Vector& a, const Vector& b) {
    const Vector v = {a.x - b.x, a.y - b.y, a.z - b.z};
    return v;
}

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Length(const Vector& v) { return std::sqrt(Dot(v, v)); }

// The selenographic point that faces a body from which the Moon is seen at the given
// ecliptic direction (mean equinox of date). The lunar equator is inclined by I to the
// ecliptic, its descending node on the orbit's mean ascending node Omega; the prime
// meridian faces the mean Earth, i.e. lies at F + 180 from that node.
void SelenographicPlace(double longitude, double latitude, const FundamentalAngles& a,
                        double& selenographicLongitude, double& selenographicLatitude) {
    const double i = kLunarEquatorInclination * kRadiansPerDegree;
    const double w = (longitude - a.Omega) * kRadiansPerDegree;
    const double b = latitude * kRadiansPerDegree;
    const double alongEquator = std::atan2(
        std::sin(w) * std::cos(b) * std::cos(i) - std::sin(b) * std::sin(i), std::cos(w) * std::cos(b));
    selenographicLongitude = SignedDegrees(alongEquator * kDegreesPerRadian - a.F);
    selenographicLatitude =
        std::asin(-std::sin(w) * std::cos(b) * std::sin(i) - std::sin(b) * std::cos(i)) * kDegreesPerRadian;
}

// Position angle of the lunar north pole on the sky at the Moon's apparent place. The pole
// lies at ecliptic longitude Omega + 90 (true equinox), latitude 90 - I.
double AxisPositionAngle(const MoonPhysicalInputs& in, const FundamentalAngles& a) {
    double poleRightAscension = a.Omega + in.nutationInLongitude + 90.0;
    double poleDeclination = 90.0 - kLunarEquatorInclination;
    EclipticToEquatorial(poleRightAscension, poleDeclination, in.obliquity);
    const double h = (poleRightAscension - in.moonRightAscension) * kRadiansPerDegree;
    const double dp = poleDeclination * kRadiansPerDegree, d = in.moonDeclination * kRadiansPerDegree;
    const double p = std::atan2(std::cos(dp) * std::sin(h),
                                std::sin(dp) * std::cos(d) - std::cos(dp) * std::sin(d) * std::cos(h));
    return ReduceDegrees(p * kDegreesPerRadian);
}

}  // namespace

double ParallacticAngle(double hourAngle, double declination, double latitude) {
    const double h = hourAngle * kRadiansPerDegree;
    const double d = declination * kRadiansPerDegree;
    const double phi = latitude * kRadiansPerDegree;
    const double q = std::atan2(std::sin(h) * std::cos(phi),
                                std::sin(phi) * std::cos(d) - std::cos(phi) * std::sin(d) * std::cos(h));
    return SignedDegrees(q * kDegreesPerRadian);
}

void ComputeMoonPhysical(const MoonPhysicalInputs& in, MoonPhysicalRecord& out, SeriesMemo* memo) {
    const FundamentalAngles a = FundamentalArguments(in.dayNumber, memo);
    out.moonDistance = kEarthRadiusKm / std::sin(in.moonParallax * kRadiansPerDegree);
    const Vector moon = EclipticVector(in.moonLongitude, in.moonLatitude, out.moonDistance);
    const Vector sun = EclipticVector(in.sunLongitude, 0.0, in.sunDistance * kAstronomicalUnitKm);

    SelenographicPlace(in.moonLongitude, in.moonLatitude, a, out.librationLongitude, out.librationLatitude);

    // The Sun's place from the Moon itself, not from the Earth: up to 0.16 deg apart.
    const Vector sunToMoon = Difference(moon, sun);
    double subsolarLongitude = 0;
    SelenographicPlace(std::atan2(sunToMoon.y, sunToMoon.x) * kDegreesPerRadian,
                       std::asin(sunToMoon.z / Length(sunToMoon)) * kDegreesPerRadian, a, subsolarLongitude,
                       out.subsolarLatitude);
    out.colongitude = ReduceDegrees(90.0 - subsolarLongitude);

    // Phase angle: between the Sun and the Earth as the Moon sees them.
    const double cosPhase = Dot(sunToMoon, moon) / (Length(sunToMoon) * out.moonDistance);
    out.illuminatedFraction = std::fmin(1.0, std::fmax(0.0, 0.5 * (1.0 + cosPhase)));

    out.axisPositionAngle = AxisPositionAngle(in, a);
    out.parallacticAngle = ParallacticAngle(in.localSiderealAngle - in.moonRightAscension, in.moonDeclination,
                                            in.observerLatitude);
    out.faceAngle = SignedDegrees(out.axisPositionAngle - out.parallacticAngle);
}
