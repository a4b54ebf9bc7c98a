// How bright the Moon's surface is, and how that brightness becomes a grey level: the
// lunar-Lambert law with its phase function and the opposition surge, the Sun's disc at a
// horizon, earthshine from the Earth's phase, and the one tone curve of the sky view.
// Portable arithmetic; the relight (moon_relight.h) applies it texel by texel.
//
// Units: radiance is linear and relative to the tone curve's white, for an albedo of 1;
// a texel's radiance is its albedo (AlbedoOfGrey) times that.
#ifndef SELENARIUM_SCENE_MOON_PHOTOMETRY_H
#define SELENARIUM_SCENE_MOON_PHOTOMETRY_H

#include <cstdint>
#include <cstring>

// The lunar-Lambert law's limb-darkening weight at phase angle alpha (degrees), after
// McEwen: L = 1 - 0.019 a + 2.42e-4 a^2 - 1.46e-6 a^3, held at 0 or more; past 100 degrees,
// exp(-a / 60) where that is larger.
double LunarLambertWeight(double phaseDegrees);

// The lunar-Lambert law, r / A = (1 - L) cos i + 2 L cos i / (cos i + cos e): 0 where the
// Sun does not reach the facet (cos i <= 0); a facet turned from the viewer counts as seen
// edge-on (cos e at least 0).
double LunarLambert(double cosIncidence, double cosEmission, double weight);

// The opposition surge: 1.4 at phase angle 0 falling linearly to 1 at 4 degrees and beyond.
double OppositionSurge(double phaseDegrees);

// The Sun's angular radius seen from the Moon, degrees (its distance varies it by 1.7 %).
const double kSunRadiusDegrees = 0.2665;

// Fraction of the Sun's disc above a horizon when its centre stands `x` radii above it
// (x <= -1: none, x >= 1: all).
double SunDiscFraction(double x);

// The Earth's phase function, that of a Lambert sphere: (sin a + (pi - a) cos a) / pi at
// the Earth's phase angle a seen from the Moon (degrees); 1 at full Earth.
double EarthPhaseFunction(double earthPhaseDegrees);

// Earthshine: the Earth's light on the Moon against the Sun's, p (R / d)^2 Phi(180 - alpha),
// for the Earth's geometric albedo p = 0.367 and radius R = 6371 km at the Moon's distance d
// (km), its phase angle taken as 180 degrees less the Moon's.
const double kEarthGeometricAlbedo = 0.367;
const double kEarthMeanRadiusKm = 6371.0;
double EarthshineIrradiance(double moonPhaseDegrees, double moonDistanceKm);

// The radiance of earthlit ground of albedo 1. The observer looks from the Earth along the
// earthlight (phase angle 0): the lunar-Lambert law is 1 for every facet, so earthshine is
// flat across the disc with the full opposition surge, and only the albedo shows in it.
double EarthshineRadiance(double moonPhaseDegrees, double moonDistanceKm);

// The tone curve from linear radiance y (1: white) to display 0..1:
//   D(y) = min(1, y^(1/3) * t^8 / (1 + t^8)),  t = y / kToneToe,
// a cube root (the map's own grey levels at the full Moon, see AlbedoOfGrey) whose toe
// takes away light under about 2e-5 of white: the dark sky stays dark around a bright Moon,
// while the earthshine of a crescent stays visible.
const double kToneGamma = 3.0;
const double kToneToe = 1.95e-5;
double ToneCurve(double radiance);
// The radiance a display level stands for on the curve's upper part (no toe).
double ToneInverse(double display);

// The map's grey levels are the full Moon as photographs show it: a grey g stands for the
// albedo (g / 255)^3, so that a full Moon at phase angle kWhitePhase (about the least a
// full Moon outside the Earth's penumbra has) shows grey kWhiteGrey (the near side's
// brightest percent) as white and every other grey in proportion.
const int kWhiteGrey = 203;
const double kWhitePhase = 1.5;
double AlbedoOfGrey(int grey);

// The sunlit radiance scale at phase angle alpha: the surge over the white point, so that
// a texel's radiance is AlbedoOfGrey x SunlightScale x LunarLambert x (fraction of the Sun).
double SunlightScale(double phaseDegrees);

// The tone curve as a table over the bits of a float (8 bits of mantissa): ToneByte reads
// it; radiance under 2^-24 is 0, at or above 1 is 255.
struct ToneTable {
    static const int kFirstExponent = -24;
    static const int kEntries = (-kFirstExponent + 1) * 256;
    uint8_t level[kEntries];
};
void BuildToneTable(ToneTable& table);
// Inline: the relight calls it for every texel and channel.
inline uint8_t ToneByte(const ToneTable& table, float radiance) {
    if (!(radiance >= 0.0f)) return 0;  // negative or not a number
    uint32_t bits;
    std::memcpy(&bits, &radiance, sizeof bits);
    // Positive floats order as their bits.
    const uint32_t first = static_cast<uint32_t>(127 + ToneTable::kFirstExponent) << 23;
    if (bits < first) return 0;
    const uint32_t k = (bits - first) >> 15;
    if (k >= static_cast<uint32_t>(ToneTable::kEntries)) return 255;
    return table.level[k];
}

#endif
