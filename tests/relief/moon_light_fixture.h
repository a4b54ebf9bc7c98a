// Shared inputs of the sky view's light tests and benchmark: the relief as the build ships
// it, the real Moon map at the texture's sizes, physical records and the disc as the viewer
// sees it.
#ifndef SELENARIUM_TESTS_RELIEF_MOON_LIGHT_FIXTURE_H
#define SELENARIUM_TESTS_RELIEF_MOON_LIGHT_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/moon_physical.h"
#include "scene/moon_relight.h"

std::string ShippedReliefPath();
std::string MoonSourcePath(const char* name);

// Built once: the shipped relief's cache, and one without relief.
const ReliefCache& ShippedCache();
const ReliefCache& SmoothCache();

// The Moon map (the whole-globe source) as a texture's albedo, width x width / 2, rows from
// the south, halved by 2 x 2 means as the saver halves it; built once per width.
const std::vector<uint8_t>& MoonAlbedo(int width);

// A physical record with the north pole up: the Sun over (90 - colongitude,
// subsolarLatitude), the observer over the libration point, the Moon at `distance` km.
MoonPhysicalRecord Record(double colongitude, double subsolarLatitude = 0.0, double librationLongitude = 0.0,
                          double librationLatitude = 0.0, double distance = 385000.0);

// Relights the whole target at once.
std::vector<uint8_t> Relight(const ReliefCache& cache, const RelightLight& light,
                             const std::vector<uint8_t>& albedo, int width);

// The disc as the viewer sees it (north up, no face turn), n x n samples over the square
// around it: the texel byte (first channel) under each sample, -1 off the disc. `radius`
// receives each sample's distance from the centre in disc radii.
std::vector<int> ViewDisc(const std::vector<uint8_t>& texture, int width, int channels,
                          const RelightLight& light, int n, std::vector<double>* radius = nullptr);

// Where the Moon stands in the observer's sky: its apparent height (degrees), its north
// pole's angle from straight up and its semi-diameter (degrees).
struct MoonSky {
    double apparentHeight = 0.0, faceAngle = 0.0, semiDiameter = 0.0;
};

// The light of an instant (UT, "YYYY-MM-DD HH:MM") at a place, as the scene takes it from
// the ephemeris, the eclipse's shadow included when one is on; `sky` (may be null)
// receives where the Moon stands.
RelightLight LightAt(const char* utc, double latitude, double longitude, MoonSky* sky = nullptr);

// The disc as the screen shows it: n x n pixels over the square around it, north up, each
// pixel the texture filtered as OpenGL's linear filter does without mipmaps (the four
// texels round its point), `channels` bytes a texel. Off the disc the pixels hold -1 and
// the radius 2.
struct ScreenDisc {
    int n = 0, channels = 1;
    std::vector<float> value;   // n x n x channels, 0..255
    std::vector<float> radius;  // n x n, in disc radii
};
// Pixels nearer the centre than `innerRadius` (disc radii) are left off, for tests of the limb.
ScreenDisc ShowDisc(const std::vector<uint8_t>& texture, int width, int channels, const RelightLight& light,
                    int n, double innerRadius = 0.0);

// The disc's isolated dark pixels between the radii: a pixel (first channel) under half the
// median of its eight neighbours, all on the disc. Their indices go to `where` (may be null).
int IsolatedDarkPixels(const ScreenDisc& disc, double innerRadius, double outerRadius,
                       std::vector<int>* where = nullptr);

// The body-frame unit direction of a disc pixel's point (north up, as ShowDisc turns it).
bool DiscPoint(const RelightLight& light, int n, int index, double body[3]);

// Whether a point (body-frame unit direction) lies in a shadow the relief makes: a relief
// texel of the 3 x 3 round it sees under half the Sun's disc over its horizon, or its slope
// turns from the Sun so far that it takes under an eighth of the light level ground takes.
bool InReliefShadow(const ReliefCache& cache, const RelightLight& light, const double body[3]);

#endif
