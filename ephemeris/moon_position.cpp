// Truncated trigonometric lunar theory: 60 terms in longitude and parallax, 45 in latitude.
#include "ephemeris/moon_position.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/nutation.h"
#include "ephemeris/series_tables.h"

namespace {

double Argument(const int m[4], const FundamentalAngles& a) {
    return (m[0] * a.l + m[1] * a.lp + m[2] * a.F + m[3] * a.D) * kRadiansPerDegree;
}

}  // namespace

double MoonMeanLongitude(double d) {
    const double t = d / 36525.0;
    return ReduceDegrees((785939.157 + 1732564372.598 * t - 5.802 * t * t + 0.019 * t * t * t) / 3600.0);
}

namespace {

// The longitude (sine) and parallax (cosine) sums over their shared table, in arcseconds,
// each only when asked for and always added in table order.
template <bool kLongitude, bool kParallax>
void LongitudeTableSums(double d, SeriesMemo* memo, double& longitudeSum, double& parallaxSum) {
    const FundamentalAngles a = FundamentalArguments(d, memo);
    double longitude = 0, parallax = 0;
    for (int i = 0; i < kLunarLongitudeTermCount; ++i) {
        const LunarLongitudeTerm& term = kLunarLongitudeTerms[i];
        const double argument = Argument(term.multipliers, a);
        if (kLongitude) longitude += term.longitudeSine * std::sin(argument);
        if (kParallax) parallax += term.parallaxCosine * std::cos(argument);
    }
    longitudeSum = longitude;
    parallaxSum = parallax;
}

double LongitudeFromSum(double d, double sum) { return ReduceDegrees(MoonMeanLongitude(d) + sum / 3600.0); }

double ParallaxFromSum(double sum) { return ReduceDegrees((3422.451 + sum) / 3600.0); }

}  // namespace

double MoonLongitude(double d, SeriesMemo* memo) {
    double longitude = 0, parallax = 0;
    LongitudeTableSums<true, false>(d, memo, longitude, parallax);
    return LongitudeFromSum(d, longitude);
}

double MoonLatitude(double d, SeriesMemo* memo) {
    const FundamentalAngles a = FundamentalArguments(d, memo);
    double sum = 0;
    for (int i = 0; i < kLunarLatitudeTermCount; ++i) {
        const LunarLatitudeTerm& term = kLunarLatitudeTerms[i];
        sum += term.latitudeSine * std::sin(Argument(term.multipliers, a));
    }
    return std::fmod(sum / 3600.0, 360.0);
}

double MoonParallax(double d, SeriesMemo* memo) {
    double longitude = 0, parallax = 0;
    LongitudeTableSums<false, true>(d, memo, longitude, parallax);
    return ParallaxFromSum(parallax);
}

void MoonLongitudeAndParallax(double d, double& longitude, double& parallax, SeriesMemo* memo) {
    double longitudeSum = 0, parallaxSum = 0;
    LongitudeTableSums<true, true>(d, memo, longitudeSum, parallaxSum);
    longitude = LongitudeFromSum(d, longitudeSum);
    parallax = ParallaxFromSum(parallaxSum);
}
