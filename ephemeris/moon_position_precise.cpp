// The abridged ELP-2000/82 lunar theory: mean arguments, 60 terms in longitude and distance,
// 60 in latitude (data/elp82_abridged_*.txt), the eccentricity factor and the additive terms.
#include "ephemeris/moon_position_precise.h"

#include <cmath>

#include "ephemeris/angles.h"

namespace {

struct LongitudeDistanceTerm {
    int multipliers[4];  // D, M, M', F
    double longitude;    // sine, 1e-6 degree
    double distance;     // cosine, 1e-3 km
};

struct LatitudeTerm {
    int multipliers[4];  // D, M, M', F
    double latitude;     // sine, 1e-6 degree
};

const LongitudeDistanceTerm kLongitudeDistanceTerms[] = {
#include "elp82_longitude_distance.inc"
};
const LatitudeTerm kLatitudeTerms[] = {
#include "elp82_latitude.inc"
};

const double kMeanDistanceKm = 385000.56;
const double kEarthEquatorialRadiusKm = 6378.14;

// A mean argument of the theory, c0 + c1 T + c2 T^2 + c3 T^3 + c4 T^4 degrees, in radians and
// reduced to one turn.
double MeanArgument(double c0, double c1, double c2, double c3, double c4, double t) {
    return ReduceDegrees(c0 + t * (c1 + t * (c2 + t * (c3 + t * c4)))) * kRadiansPerDegree;
}

// E to the power of the Sun's anomaly's multiplier (which is at most 2 in the tables).
double EccentricityFactor(int multiplier, double e) {
    const int n = multiplier < 0 ? -multiplier : multiplier;
    return n == 0 ? 1.0 : n == 1 ? e : e * e;
}

}  // namespace

PreciseMoonPlace PreciseMoonPlaceAt(double d) {
    const double t = d / 36525.0;  // centuries from 2000 January 1.5 (TT)
    // The Moon's mean longitude L', the mean elongation D, the Sun's and the Moon's mean
    // anomalies M and M', the Moon's argument of latitude F.
    const double meanLongitude =
        MeanArgument(218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000, t);
    const double elongation =
        MeanArgument(297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000, t);
    const double sunAnomaly = MeanArgument(357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0.0, t);
    const double moonAnomaly =
        MeanArgument(134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000, t);
    const double latitudeArgument =
        MeanArgument(93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000, t);
    // Arguments of the additive terms: A1 for Venus's action, A2 for Jupiter's; the terms in L'
    // come from the Earth's flattening.
    const double a1 = ReduceDegrees(119.75 + 131.849 * t) * kRadiansPerDegree;
    const double a2 = ReduceDegrees(53.09 + 479264.290 * t) * kRadiansPerDegree;
    const double a3 = ReduceDegrees(313.45 + 481266.484 * t) * kRadiansPerDegree;
    // The decrease of the Earth's orbital eccentricity, on the terms with M.
    const double e = 1.0 - t * (0.002516 + 0.0000074 * t);

    double longitude = 0, distance = 0, latitude = 0;
    for (const LongitudeDistanceTerm& term : kLongitudeDistanceTerms) {
        const int* m = term.multipliers;
        const double argument =
            m[0] * elongation + m[1] * sunAnomaly + m[2] * moonAnomaly + m[3] * latitudeArgument;
        const double factor = EccentricityFactor(m[1], e);
        longitude += factor * term.longitude * std::sin(argument);
        distance += factor * term.distance * std::cos(argument);
    }
    for (const LatitudeTerm& term : kLatitudeTerms) {
        const int* m = term.multipliers;
        const double argument =
            m[0] * elongation + m[1] * sunAnomaly + m[2] * moonAnomaly + m[3] * latitudeArgument;
        latitude += EccentricityFactor(m[1], e) * term.latitude * std::sin(argument);
    }
    longitude +=
        3958.0 * std::sin(a1) + 1962.0 * std::sin(meanLongitude - latitudeArgument) + 318.0 * std::sin(a2);
    latitude += -2235.0 * std::sin(meanLongitude) + 382.0 * std::sin(a3) +
                175.0 * std::sin(a1 - latitudeArgument) + 175.0 * std::sin(a1 + latitudeArgument) +
                127.0 * std::sin(meanLongitude - moonAnomaly) - 115.0 * std::sin(meanLongitude + moonAnomaly);

    PreciseMoonPlace p;
    p.longitude = ReduceDegrees(meanLongitude * kDegreesPerRadian + longitude * 1e-6);
    p.latitude = latitude * 1e-6;
    p.distanceKm = kMeanDistanceKm + distance * 1e-3;
    p.parallax = std::asin(kEarthEquatorialRadiusKm / p.distanceKm) * kDegreesPerRadian;
    return p;
}
