#include "scene/sky_view.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"

namespace {

double Limited(double value, double low, double high) { return std::min(std::max(value, low), high); }

// Product of two row-major 3 x 3 matrices.
void Multiply(const double a[9], const double b[9], double out[9]) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            out[3 * row + column] =
                a[3 * row] * b[column] + a[3 * row + 1] * b[3 + column] + a[3 * row + 2] * b[6 + column];
        }
    }
}

}  // namespace

GlobeTurn SkyTurnFrom(const MoonPhysicalRecord& physical) {
    const double face = physical.faceAngle, latitude = physical.librationLatitude,
                 longitude = physical.librationLongitude;
    if (!std::isfinite(face) || !std::isfinite(latitude) || !std::isfinite(longitude))
        return GlobeTurn{0.0, 0.0, 0.0};
    return GlobeTurn{SignedDegrees(face), Limited(latitude, -kMaxLibration, kMaxLibration),
                     Limited(longitude, -kMaxLibration, kMaxLibration)};
}

double DistanceScale(double moonDistanceKm) {
    if (!std::isfinite(moonDistanceKm) || moonDistanceKm <= 0.0) return 1.0;
    return kMeanMoonDistanceKm / Limited(moonDistanceKm, kNearestMoonDistanceKm, kFarthestMoonDistanceKm);
}

double EarthshineAmbient(double illuminatedFraction) {
    if (!std::isfinite(illuminatedFraction)) return kNewMoonEarthshine;
    return kNewMoonEarthshine * (1.0 - Limited(illuminatedFraction, 0.0, 1.0));
}

double TurnToward(double current, double target, double maxStep) {
    const double difference = SignedDegrees(target - current);
    if (!(std::fabs(difference) > maxStep)) return SignedDegrees(target);
    return SignedDegrees(current + (difference > 0.0 ? maxStep : -maxStep));
}

double TurnStepFor(double current, double target, int framesPerUpdate) {
    const double step = std::fabs(SignedDegrees(target - current)) / std::max(framesPerUpdate, 1);
    return std::isfinite(step) ? std::min(step, kMaxTurnPerFrame) : kMaxTurnPerFrame;
}

bool ClockLeapt(double previousDay, double day) {
    return !(std::fabs(day - previousDay) * 86400.0 <= kClockLeapSeconds);
}

void BodyToView(const GlobeTurn& turn, double m[9]) {
    // Rz(faceAngle) * Rx(librationLatitude) * Ry(-librationLongitude), each turning
    // counter-clockwise seen from its positive axis.
    const double f = turn.faceAngle * kRadiansPerDegree, b = turn.librationLatitude * kRadiansPerDegree,
                 l = -turn.librationLongitude * kRadiansPerDegree;
    const double rz[9] = {std::cos(f), -std::sin(f), 0, std::sin(f), std::cos(f), 0, 0, 0, 1};
    const double rx[9] = {1, 0, 0, 0, std::cos(b), -std::sin(b), 0, std::sin(b), std::cos(b)};
    const double ry[9] = {std::cos(l), 0, std::sin(l), 0, 1, 0, -std::sin(l), 0, std::cos(l)};
    double zx[9];
    Multiply(rz, rx, zx);
    Multiply(zx, ry, m);
}

double LimbOpacity(double t) {
    if (t > 0.8) return 1.0;
    return std::max(2.5 * t - 1.0, 0.0);
}

double ViewLimbOpacity(double x, double y, double z) {
    const double quarter = kPi / 2.0;
    const double u = std::min(std::fabs(std::atan2(x, z)) / quarter, 1.0);
    const double v = std::min(std::fabs(std::asin(Limited(y, -1.0, 1.0))) / quarter, 1.0);
    return LimbOpacity((std::sqrt(1.0 - u * u) + std::sqrt(1.0 - v * v)) / 2.0);
}

void TurnAboutViewAxis(double& x, double& y, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a), s = std::sin(a);
    const double x0 = x;
    x = c * x0 - s * y;
    y = s * x0 + c * y;
}
