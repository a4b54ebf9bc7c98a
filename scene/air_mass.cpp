#include "scene/air_mass.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/moon_physical.h"
#include "scene/sky_view.h"

// Sources of the optical depths, per channel (red 612 nm, green 549 nm, blue 465 nm):
// - Rayleigh: Hansen and Travis (Space Science Reviews 16, 527, 1974), at 1013.25 hPa
//   tau = 0.008569 l^-4 (1 + 0.0113 l^-2 + 0.00013 l^-4), l in micrometres, scaled to
//   1010 hPa: 0.0628, 0.0977, 0.1927.
// - Ozone: 300 Dobson units (8.06e18 molecules per square cm) times the Chappuis band's
//   cross-section at room temperature (Burrows et al., JQSRT 61, 509, 1999: some 4.7e-21,
//   3.2e-21 and 3.0e-22 square cm): 0.0379, 0.0258, 0.0024.
// - Aerosol: Angstrom's law tau = 0.05 (l / 0.55)^-1.3, a clean continental air:
//   0.0435, 0.0501, 0.0622.
// In magnitudes per air mass (x 1.0857) the sums are 0.157, 0.188 and 0.279: the V band's
// 0.19 or so of a clear night at a low site.
const double kAirOpticalDepth[3] = {0.1442, 0.1736, 0.2574};

namespace {

// How much of the dimming and of the colour the eye takes back (see AirColour).
const double kLuminanceKept = 0.3;
const double kColourKept = 0.7;
// The luminance of a colour (Rec. 709 weights).
const double kLuminanceWeight[3] = {0.2126, 0.7152, 0.0722};

double ArcMinutesCot(double degrees) { return 1.0 / std::tan(degrees * kRadiansPerDegree) / 60.0; }

// A formula's refraction held from kLowestRefractedHeight down to nothing a degree lower.
template <typename Formula>
double Refraction(double height, Formula formula) {
    if (std::isnan(height)) return height;
    const double h = std::min(height, 90.0);
    if (h >= kLowestRefractedHeight) return formula(h);
    return formula(kLowestRefractedHeight) * std::max(0.0, 1.0 - (kLowestRefractedHeight - h));
}

// The weight of the air below the horizon: 1 at the horizon, easing to 0 a degree under it.
double AirWeight(double apparentDegrees) {
    if (apparentDegrees >= 0.0) return 1.0;
    const double x = std::min(-apparentDegrees, 1.0);
    return 1.0 - x * x * (3.0 - 2.0 * x);
}

// The adapted display colour at a height at or above the horizon.
void AdaptedColour(double apparentDegrees, double colour[3]) {
    double kept[3];
    AirTransmission(apparentDegrees, kept);
    const double luminance =
        kLuminanceWeight[0] * kept[0] + kLuminanceWeight[1] * kept[1] + kLuminanceWeight[2] * kept[2];
    const double shown = std::pow(luminance, kLuminanceKept);
    for (int c = 0; c < 3; ++c)
        colour[c] = std::min(1.0, std::cbrt(shown * std::pow(kept[c] / luminance, kColourKept)));
}

// The apparent height of a true one by Bennett's law, solved for it by a fixed point (the
// law's slope is under a third at these heights: a dozen steps come within 1e-9 degree).
double ApparentOfTrue(double trueDegrees) {
    double apparent = trueDegrees;
    for (int k = 0; k < 16; ++k) apparent = trueDegrees + RefractionAtApparentHeight(apparent);
    return apparent;
}

// Flattening at a height at or above the horizon: the limbs stand the semi-diameter above
// and below the centre's true height, and each is lifted by the refraction at its own
// apparent height.
double FlatteningAbove(double apparentDegrees, double semiDiameter) {
    const double centre = apparentDegrees - RefractionAtApparentHeight(apparentDegrees);
    const double lower = ApparentOfTrue(centre - semiDiameter), upper = ApparentOfTrue(centre + semiDiameter);
    return 1.0 - (upper - lower) / (2.0 * semiDiameter);
}

}  // namespace

double RefractionAtApparentHeight(double apparentDegrees) {
    return Refraction(apparentDegrees, [](double h) { return ArcMinutesCot(h + 7.31 / (h + 4.4)); });
}

double RefractionAtTrueHeight(double trueDegrees) {
    return Refraction(trueDegrees, [](double h) { return 1.02 * ArcMinutesCot(h + 10.3 / (h + 5.11)); });
}

double MoonApparentHeight(double geocentricDegrees, double moonDistanceKm) {
    const double distance = std::isfinite(moonDistanceKm) && moonDistanceKm > 10.0 * kEarthRadiusKm
                                ? moonDistanceKm
                                : kMeanMoonDistanceKm;
    const double h = geocentricDegrees * kRadiansPerDegree, rho = kEarthRadiusKm / distance;
    const double topocentric = std::atan2(std::sin(h) - rho, std::cos(h)) * kDegreesPerRadian;
    return topocentric + RefractionAtTrueHeight(topocentric);
}

double AirMass(double apparentDegrees) {
    const double h = std::min(std::max(apparentDegrees, 0.0), 90.0);
    return 1.0 / (std::sin(h * kRadiansPerDegree) + 0.50572 * std::pow(h + 6.07995, -1.6364));
}

void AirTransmission(double apparentDegrees, double kept[3]) {
    const double x = AirMass(apparentDegrees);
    for (int c = 0; c < 3; ++c) kept[c] = std::exp(-kAirOpticalDepth[c] * (x - 1.0));
}

void AirColour(double apparentDegrees, float colour[3]) {
    double shown[3] = {1.0, 1.0, 1.0};
    if (apparentDegrees > -1.0) {  // false for heights that are not numbers
        const double w = AirWeight(apparentDegrees);
        AdaptedColour(std::max(apparentDegrees, 0.0), shown);
        for (int c = 0; c < 3; ++c) shown[c] = 1.0 + w * (shown[c] - 1.0);
    }
    for (int c = 0; c < 3; ++c) colour[c] = static_cast<float>(shown[c]);
}

double AirFlattening(double apparentDegrees, double semiDiameterDegrees) {
    if (!(apparentDegrees > -1.0) || !(semiDiameterDegrees > 0.0 && semiDiameterDegrees < 5.0)) return 0.0;
    return AirWeight(apparentDegrees) * FlatteningAbove(std::max(apparentDegrees, 0.0), semiDiameterDegrees);
}
