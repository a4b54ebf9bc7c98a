// The abridged VSOP87D series of the Earth (data/vsop87d_earth_abridged.txt), turned into the
// Sun's geocentric place and onto the FK5 frame.
#include "ephemeris/sun_position_precise.h"

#include <cmath>

#include "ephemeris/angles.h"

namespace {

struct EarthTerm {
    char series;  // 'L' longitude, 'B' latitude, 'R' distance
    int power;    // of tau, 0-5
    double amplitude, phase, frequency;
};

const EarthTerm kEarthTerms[] = {
#include "vsop87d_earth.inc"
};

const int kMaxPower = 5;

int SeriesIndex(char series) { return series == 'L' ? 0 : series == 'B' ? 1 : 2; }

}  // namespace

PreciseSunPlace PreciseSunPlaceAt(double d) {
    const double tau = d / 365250.0;  // Julian millennia from 2000 January 1.5 (TT)
    double sums[3][kMaxPower + 1] = {};
    for (const EarthTerm& term : kEarthTerms) {
        sums[SeriesIndex(term.series)][term.power] +=
            term.amplitude * std::cos(term.phase + term.frequency * tau);
    }
    double values[3];
    for (int s = 0; s < 3; ++s) {
        double v = 0;
        for (int k = kMaxPower; k >= 0; --k) v = v * tau + sums[s][k];
        values[s] = v * 1e-8;
    }
    // Heliocentric Earth to geocentric Sun, then from VSOP87's dynamical equinox and ecliptic
    // to FK5's (-0.09033" in longitude, under 0.06" in latitude).
    const double t = d / 36525.0;
    const double longitude = values[0] * kDegreesPerRadian + 180.0;
    const double latitude = -values[1] * kDegreesPerRadian;
    const double shifted = (longitude - 1.397 * t - 0.00031 * t * t) * kRadiansPerDegree;
    PreciseSunPlace p;
    p.longitude = ReduceDegrees(longitude - 0.09033 / 3600.0);
    p.latitude = latitude + 0.03916 / 3600.0 * (std::cos(shifted) - std::sin(shifted));
    p.distanceAu = values[2];
    return p;
}
