#include "scene/moon_photometry.h"

#include <cmath>

#include "ephemeris/angles.h"

double LunarLambertWeight(double a) {
    double weight = 1.0 - 0.019 * a + 2.42e-4 * a * a - 1.46e-6 * a * a * a;
    if (a > 100.0) weight = std::fmax(weight, std::exp(-a / 60.0));
    return std::fmax(weight, 0.0);
}

double LunarLambert(double cosIncidence, double cosEmission, double weight) {
    if (!(cosIncidence > 0.0)) return 0.0;
    const double cosE = cosEmission > 0.0 ? cosEmission : 0.0;
    return (1.0 - weight) * cosIncidence + 2.0 * weight * cosIncidence / (cosIncidence + cosE);
}

double OppositionSurge(double phaseDegrees) {
    const double a = std::fabs(phaseDegrees);
    return a < 4.0 ? 1.0 + 0.4 * (1.0 - a / 4.0) : 1.0;
}

double SunDiscFraction(double x) {
    if (!(x > -1.0)) return 0.0;
    if (x >= 1.0) return 1.0;
    // One minus the segment of the unit disc beyond a chord x from its centre.
    return 1.0 - (std::acos(x) - x * std::sqrt(1.0 - x * x)) / kPi;
}

double EarthPhaseFunction(double earthPhaseDegrees) {
    const double a = std::fmin(std::fabs(earthPhaseDegrees), 180.0) * kRadiansPerDegree;
    return (std::sin(a) + (kPi - a) * std::cos(a)) / kPi;
}

double EarthshineIrradiance(double moonPhaseDegrees, double moonDistanceKm) {
    const double ratio = kEarthMeanRadiusKm / moonDistanceKm;
    return kEarthGeometricAlbedo * ratio * ratio * EarthPhaseFunction(180.0 - moonPhaseDegrees);
}

double SunlightScale(double phaseDegrees) {
    return OppositionSurge(phaseDegrees) / (OppositionSurge(kWhitePhase) * AlbedoOfGrey(kWhiteGrey));
}

double EarthshineRadiance(double moonPhaseDegrees, double moonDistanceKm) {
    return EarthshineIrradiance(moonPhaseDegrees, moonDistanceKm) * SunlightScale(0.0);
}

double ToneCurve(double radiance) {
    if (!(radiance > 0.0)) return 0.0;
    const double t = radiance / kToneToe, t8 = t * t * t * t * t * t * t * t;
    const double toe = std::isinf(t8) ? 1.0 : t8 / (1.0 + t8);
    return std::fmin(1.0, std::cbrt(radiance) * toe);
}

double ToneInverse(double display) {
    const double d = std::fmin(std::fmax(display, 0.0), 1.0);
    return d * d * d;
}

double AlbedoOfGrey(int grey) {
    const double g = (grey < 0 ? 0 : grey > 255 ? 255 : grey) / 255.0;
    return g * g * g;
}

void BuildToneTable(ToneTable& table) {
    for (int k = 0; k < ToneTable::kEntries; ++k) {
        // Entry k covers the floats whose exponent and first 8 mantissa bits it names; it
        // holds the level of the middle of that range.
        const int exponent = ToneTable::kFirstExponent + k / 256;
        const double radiance = std::ldexp(1.0 + ((k % 256) + 0.5) / 256.0, exponent);
        table.level[k] = static_cast<uint8_t>(std::lround(ToneCurve(radiance) * 255.0));
    }
}
