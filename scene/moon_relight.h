// The sky view's light, computed on the processor: for every texel of the globe map that
// can face the viewer, the radiance of the lunar-Lambert law (moon_photometry.h) from the
// albedo, the relief's normal (data_files/relief_map.h), the Sun's and the observer's
// directions in the Moon's body frame, the shadows of the relief's horizons and the
// earthshine, through the tone curve into the texture's bytes. Portable.
//
// Threading: a ReliefCache, a RelightLight and a RelightPass are read-only while relights
// run, so any number of RelightRows calls may run at once (a worker thread, or bands spread
// over frames) as long as their row bands do not overlap; each writes only its own rows of
// the target. The result does not depend on how the rows are split into bands: every texel
// is a function of the cache, the light and its own place.
#ifndef SELENARIUM_SCENE_MOON_RELIGHT_H
#define SELENARIUM_SCENE_MOON_RELIGHT_H

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "data_files/relief_map.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_physical.h"
#include "scene/moon_photometry.h"

// The Danjon value an eclipse is likely to have for its depth, its umbral magnitude at the
// greatest eclipse: the Moon that passes deeper into the umbra is darker, as the values
// observers report show beside the eclipses' magnitudes (about 2 at magnitude 1.7 to 1.8,
// as in 2000 and 2011, 3 to 3.5 for shallow totals of magnitude 1.0 to 1.2, as in 2019 and
// 2021): L = 2.5 - 2 (magnitude - 1.36), within 0.5 to 4; kTypicalDanjon for a magnitude
// that is not a number. The air's dust and the clouds at the Earth's limb, which the
// ephemeris cannot know, vary it as much again.
const double kTypicalDanjon = 2.5;
double DanjonForMagnitude(double greatestUmbralMagnitude);

// The Earth's shadow during a lunar eclipse: the light that reaches a point of the Moon as
// a function of its angular distance from the shadow's axis, seen from the Earth's centre.
// The eclipse ephemeris fills the axis and the radii (Danjon's rule); FillEclipseLight
// makes the default table from them, and any other light may be tabled in its place.
struct EclipseShadow {
    static const int kSamples = 512;
    bool active = false;
    double danjon = kTypicalDanjon;     // the eclipse's Danjon value, which sets the umbra's light
    double axis[3] = {0.0, 0.0, -1.0};  // body frame, from the Earth's centre away from the Sun
    double umbraRadius = 0.0;           // degrees, seen from the Earth's centre
    double penumbraRadius = 0.0;
    double tableRadius = 0.0;       // light[k] holds the light at k x tableRadius / (kSamples - 1)
    float light[kSamples][3] = {};  // the sunlight's factor, red, green, blue; 1 beyond the table
};

// The default light: in the penumbra the fraction of the Sun's disc a point sees past the
// Earth's limb (UncoveredDiscFraction), grey; in the umbra a dark copper red (1.5e-4 of
// full light at its middle for a Danjon value of 2.5, with little green and less blue),
// lighter and bluish grey in a band at its edge, where the light passes through the ozone
// of the Earth's high atmosphere. Each step of the Danjon value down takes a magnitude from
// the umbra's light, a fifth of its green and a third of its blue against its red: a
// darker eclipse is a redder one. An eclipse with radii that are not numbers or not
// penumbra > umbra > 0 is made inactive.
void FillEclipseLight(EclipseShadow& shadow);

// Everything a relight needs from the ephemeris, fixed for one relight.
struct RelightLight {
    double sun[3] = {0.0, 0.0, 1.0};   // body frame, unit: from the Moon's centre towards the Sun
    double view[3] = {0.0, 0.0, 1.0};  // body frame, unit: towards the observer (the Earth's centre)
    double phaseAngle = 0.0;           // degrees, between the two
    double moonDistance = 0.0;         // km
    float sunScale = 0.0f;             // SunlightScale(phaseAngle)
    float lambertWeight = 1.0f;        // LunarLambertWeight(phaseAngle)
    float earthshine = 0.0f;           // EarthshineRadiance(phaseAngle, moonDistance)
    bool fallback = false;             // the Sun's place was not a number: lit from behind the viewer
    EclipseShadow eclipse;
};

// The light of a physical record. The observer's direction is the libration point, limited
// as the globe's turn is (SkyTurnFrom: the classic orientation when a value is not a
// number); the Sun's is the subsolar point (90 - colongitude, subsolarLatitude), or the
// observer's own when either is not a number, which shows the map as it is at full Moon;
// an unusable distance counts as the mean one. The eclipse stays inactive.
RelightLight RelightLightFrom(const MoonPhysicalRecord& physical);

// Puts the Earth's shadow of the eclipse ephemeris' shading frame (lunar_eclipse.h: the
// axis and the radii at the Moon's centre, in the same body frame) into `light.eclipse`
// with the default table. The relight places the Moon's centre where the light's observer
// direction says; the axis is moved along by the small difference (up to about an arc
// minute) between that direction and the frame's own Moon, so that the shadow falls on the
// disc where the frame puts it. The umbra's light is that of the eclipse's depth
// (DanjonForMagnitude of its umbral magnitude at the greatest eclipse; kTypicalDanjon when
// not given). A frame with values that are not numbers leaves no eclipse.
void AddEclipseShadow(const EclipseShadingFrame& frame, RelightLight& light,
                      double greatestUmbralMagnitude = std::numeric_limits<double>::quiet_NaN());

// The eye's adaptation to an eclipsed Moon: the factor by which a relight multiplies the
// light before the tone curve, 1 without an eclipse and while any part of the disc is in
// full sunlight; else the inverse of the brightest light on the disc (the side farthest
// from the shadow's axis), at most kEclipseExposureLimit. The umbra's 1e-4 of full light
// then shows dark copper red rather than black, as to an eye that has watched it darken.
const double kEclipseExposureLimit = 300.0;
double EclipseExposure(const RelightLight& light);

// Whether the picture of `next` may differ from that of `drawn` by half a pixel of the
// terminator or a grey level: the Sun or the observer moved by more than
// kRelightStepDegrees as seen from the Moon (the Sun moves that far in about a minute,
// the terminator half a pixel in some four on a 2160-pixel screen), the distance changed
// by more than 0.1 %, or an eclipse is on or ended.
const double kRelightStepDegrees = 0.008;
bool RelightNeeded(const RelightLight& drawn, const RelightLight& next);

// What a relight reads besides the light: the relief and the tables built from it once.
struct ReliefCache {
    bool hasRelief = false;
    ReliefMap map;
    std::vector<float> normals;  // 65536 x 3, by east << 8 | north: the unit normal, east-north-up
    float horizonSine[256] = {};
    std::vector<uint8_t> horizonBound;  // per horizon texel: the highest of the four bytes of its 3 x 3 block
    std::vector<uint8_t> horizonFloor;  // and the lowest
    float albedo[256] = {};             // AlbedoOfGrey
    static const int kSunSteps = 1024;
    float sunAbove[kSunSteps] = {};  // SunDiscFraction from -1 to 1 Sun's radius
    ToneTable tone;
};

// Builds the cache from a relief map, which it takes over; a map that is not of the
// shipped kind gives the photometry without relief (a smooth sphere: normals straight up,
// level horizons, no shadows but the terminator's). Returns whether the relief is in use.
bool BuildReliefCache(ReliefMap map, ReliefCache& cache);

// Reads the relief file and builds the cache; false (a cache without relief) for a
// missing, short, corrupt or wrongly sized file.
bool LoadReliefCache(const char* reliefPath, ReliefCache& cache);

// The memory the cache holds, bytes.
size_t ReliefCacheBytes(const ReliefCache& cache);

// The texture a relight writes: the globe map's albedo (grey levels as the sky view shows
// them, positive) and the output, both width x height (width = 2 x height) with rows from
// the south, as the texture is uploaded. The output has RelightChannels bytes a texel.
struct RelightTarget {
    const uint8_t* albedo = nullptr;
    int width = 0, height = 0;
    uint8_t* pixels = nullptr;
};

// One texel of the relief grid as a relight lights it, for tests and diagnostics: the
// cosines of the Sun's incidence and of the emission towards the viewer on the relief's
// facet, the fraction of the Sun's disc above the horizon there, and the radiance per unit
// albedo (red, green, blue; grey repeats one value), earthshine included.
struct TexelLight {
    float cosIncidence, cosEmission, sunFraction, radiance[3];
};
TexelLight ReliefTexelLight(const ReliefCache& cache, const RelightLight& light, int row, int column);

// Bytes per output texel: 1 (grey), or 3 (red, green, blue) while an eclipse is on.
int RelightChannels(const RelightLight& light);

// The texels a relight writes in `row` of a width x height map: columns [first, first +
// count), those within kRelitDegrees of the observer's direction (the whole row where the
// range would cross the far side's meridian). Texels outside it face away from the viewer
// and keep what they held.
const double kRelitDegrees = 95.0;
void RelitSpan(const RelightLight& light, int width, int height, int row, int& first, int& count);

// What one relight works out once, shared read-only by all its bands: the light, the
// target, the light's components along each relief column, and each texture column's two
// relief columns and weight. It points at the cache, which must outlive it.
struct RelightPass {
    const ReliefCache* cache = nullptr;
    RelightLight light;
    RelightTarget target;
    int channels = 1;
    std::vector<float> sunEast, sunMeridian, viewEast, viewMeridian, upX, upZ;  // per relief column
    // During an eclipse, per relief column: the shadow axis' and two directions across it
    // along each column's meridian plane, so that a texel's place in the shadow takes a few
    // products (see EclipseLightAt).
    std::vector<float> axisMeridian, acrossMeridian[2];
    // And per relight: the Moon's radius over its distance, the observer's direction's
    // components along the axis and across it, and the three directions' y components.
    float radiusRatio = 0.0f, viewAlong = 0.0f, viewAcross[2] = {}, axisY = 0.0f, acrossY[2] = {};
    float eclipseScale = 0.0f;     // table steps per radian from the axis
    std::vector<int> left, right;  // per texture column
    std::vector<float> weight;
};

// Prepares a relight of `target` (about 0.1 ms); the pass's light carries the eclipse's
// exposure (EclipseExposure) in its sunScale and earthshine. False, and a pass that lights nothing, for
// a target with no pixels or albedo or sizes other than 2:1, or an unbuilt cache.
bool StartRelight(const ReliefCache& cache, const RelightLight& light, const RelightTarget& target,
                  RelightPass& pass);

// Relights rows [firstRow, endRow) of the pass's target (clamped to the map), checking
// `cancel` (may be null) before each row. Returns the row after the last one written:
// endRow when it finished, less when cancelled; firstRow for a pass that lights nothing.
int RelightRows(const RelightPass& pass, int firstRow, int endRow, const std::atomic<bool>* cancel = nullptr);

// The same for one band without a prepared pass.
int RelightRows(const ReliefCache& cache, const RelightLight& light, const RelightTarget& target,
                int firstRow, int endRow, const std::atomic<bool>* cancel = nullptr);

#endif
