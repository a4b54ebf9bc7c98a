// Solar theory: equation of the centre, planetary and lunar perturbations, long-period term.
#include "ephemeris/sun_position.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/nutation.h"
#include "ephemeris/series_tables.h"

namespace {

double MeanElement(double c0, double c1, double c2, double c3, double t) {
    return ReduceDegrees((c0 + c1 * t + c2 * t * t + c3 * t * t * t) / 3600.0);
}

double Evaluate(const SolarPolynomial& p, double t1900) { return p.c0 + p.c1 * t1900 + p.c2 * t1900 * t1900; }

// Angles of both series in radians.
struct SolarArguments {
    double l, lp, F, D;
    double venus, mars, jupiter, saturn;
    double t1900;
};

SolarArguments Arguments(double d, SeriesMemo* memo) {
    const FundamentalAngles f = FundamentalArguments(d, memo);
    const PlanetAnomalies p = PlanetMeanAnomalies(d);
    SolarArguments a;
    a.l = f.l * kRadiansPerDegree;
    a.lp = f.lp * kRadiansPerDegree;
    a.F = f.F * kRadiansPerDegree;
    a.D = f.D * kRadiansPerDegree;
    a.venus = p.venus * kRadiansPerDegree;
    a.mars = p.mars * kRadiansPerDegree;
    a.jupiter = p.jupiter * kRadiansPerDegree;
    a.saturn = p.saturn * kRadiansPerDegree;
    a.t1900 = (d + 36525.0) / 36525.0;
    return a;
}

double PlanetaryArgument(const SolarPlanetaryTerm& term, const SolarArguments& a) {
    const int* n = term.multipliers;
    return n[0] * a.lp + n[1] * a.venus + n[2] * a.mars + n[3] * a.jupiter + n[4] * a.saturn;
}

double LunarArgument(const SolarLunarTerm& term, const SolarArguments& a) {
    const int* m = term.multipliers;
    return m[0] * a.l + m[1] * a.lp + m[2] * a.F + m[3] * a.D;
}

}  // namespace

double SunMeanLongitude(double d) { return MeanElement(1009667.85, 129602771.27, 1.089, 0, d / 36525.0); }

PlanetAnomalies PlanetMeanAnomalies(double d) {
    const double t = d / 36525.0;
    PlanetAnomalies p;
    p.venus = MeanElement(655127.283, 210669166.909, 1.1182, 0.0001, t) -
              MeanElement(473629.346, 5047.994, -3.8618, -0.0189, t);
    p.mars = MeanElement(1279559.789, 68910107.309, 1.1195, 0.0001, t) -
             MeanElement(1209816.842, 6627.759, 0.4864, 0.001, t);
    p.jupiter = MeanElement(123665.342, 10930690.04, 0.8055, 0.0001, t) -
                MeanElement(51592.713, 5805.497, 3.7132, -0.0159, t);
    p.saturn = MeanElement(180278.897, 4404639.651, 1.8703, 0, t) -
               MeanElement(335004.434, 7069.538, 3.015, 0.0181, t);
    return p;
}

namespace {

// The sums of the longitude (radians) and of log10 R over the shared arguments, each only
// when asked for; every sum adds its terms in the same order whichever are asked for.
template <bool kLongitude, bool kRadius>
void SolarSums(double d, SeriesMemo* memo, double& longitudeSum, double& radiusSum) {
    const SolarArguments a = Arguments(d, memo);
    double longitude = 0, radius = 0;
    for (int i = 0; i < kSolarPlanetaryTermCount; ++i) {
        const SolarPlanetaryTerm& term = kSolarPlanetaryTerms[i];
        const double longitudeSine = kLongitude ? Evaluate(term.longitudeSine, a.t1900) : 0;
        const double longitudeCosine = kLongitude ? Evaluate(term.longitudeCosine, a.t1900) : 0;
        const double radiusSine = kRadius ? Evaluate(term.logRadiusSine, a.t1900) : 0;
        const double radiusCosine = kRadius ? Evaluate(term.logRadiusCosine, a.t1900) : 0;
        // A row whose coefficients are both 0 adds exactly nothing to that sum.
        const bool toLongitude = longitudeSine != 0 || longitudeCosine != 0;
        const bool toRadius = radiusSine != 0 || radiusCosine != 0;
        if (!toLongitude && !toRadius) continue;
        const double argument = PlanetaryArgument(term, a);
        const double sine = std::sin(argument), cosine = std::cos(argument);
        if (toLongitude) longitude += longitudeSine * sine + longitudeCosine * cosine;
        if (toRadius) radius += radiusSine * sine + radiusCosine * cosine;
    }
    if (kLongitude) {
        const double theta = 13.0 * a.lp - 8.0 * a.venus + 3.8990655 + 0.0785398 * a.t1900;
        longitude += 0.000007 * std::sin(theta) + 0.000006 * std::cos(theta);
    }
    for (int i = 0; i < kSolarLunarTermCount; ++i) {
        const SolarLunarTerm& term = kSolarLunarTerms[i];
        const double argument = LunarArgument(term, a);
        if (kLongitude) longitude += term.longitudeSine * std::sin(argument);
        if (kRadius) radius += term.logRadiusCosine * std::cos(argument);
    }
    longitudeSum = longitude;
    radiusSum = radius;
}

double LongitudeFromSum(double d, double sum) {
    return ReduceDegrees(SunMeanLongitude(d) + sum * kDegreesPerRadian);
}

}  // namespace

double SunLongitude(double d, SeriesMemo* memo) {
    double longitude = 0, radius = 0;
    SolarSums<true, false>(d, memo, longitude, radius);
    return LongitudeFromSum(d, longitude);
}

double SunDistance(double d, SeriesMemo* memo) {
    double longitude = 0, radius = 0;
    SolarSums<false, true>(d, memo, longitude, radius);
    return std::pow(10.0, radius);
}

void SunLongitudeAndDistance(double d, double& longitude, double& distance, SeriesMemo* memo) {
    double longitudeSum = 0, radiusSum = 0;
    SolarSums<true, true>(d, memo, longitudeSum, radiusSum);
    longitude = LongitudeFromSum(d, longitudeSum);
    distance = std::pow(10.0, radiusSum);
}
