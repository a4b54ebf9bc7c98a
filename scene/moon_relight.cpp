#include "scene/moon_relight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ephemeris/angles.h"
#include "scene/sky_view.h"

namespace {

const double kMoonRadiusKm = 1737.4;
// The sunlight's share in the middle of the umbra, red (a Danjon 2 to 3 eclipse).
const double kUmbraMiddleLight = 1.5e-4;
// Texels farther than this from the observer's direction are never sampled by the relit
// spans (kRelitDegrees plus a margin far wider than a texel).
const double kShadedDegrees = kRelitDegrees + 2.0;
// The sine of the Sun's angular radius: a horizon this far from the Sun's centre cuts its disc.
const float kDiscSine = static_cast<float>(std::sin(kSunRadiusDegrees * kRadiansPerDegree));

void UnitFromAngles(double longitudeDegrees, double latitudeDegrees, double v[3]) {
    const double l = longitudeDegrees * kRadiansPerDegree, b = latitudeDegrees * kRadiansPerDegree;
    v[0] = std::cos(b) * std::sin(l);
    v[1] = std::sin(b);
    v[2] = std::cos(b) * std::cos(l);
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double AngleBetween(const double a[3], const double b[3]) {
    const double c = Dot(a, b);
    return std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c) * kDegreesPerRadian;
}

// Per relight: the light's components in each column's east and meridian directions, so
// that a texel's local east-north-up components take a few products (see LocalOf).

void MakeColumnTerms(int width, RelightPass& t) {
    const RelightLight& light = t.light;
    const bool eclipse = light.eclipse.active;
    double across[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    if (eclipse) {
        // Two directions across the axis: one in the equator's plane, one towards the north.
        const double* a = light.eclipse.axis;
        const double horizontal = std::hypot(a[0], a[2]);
        if (horizontal > 1e-9) {
            across[0][0] = a[2] / horizontal;
            across[0][2] = -a[0] / horizontal;
        } else {
            across[0][0] = 1.0;
        }
        across[1][0] = a[1] * across[0][2] - a[2] * across[0][1];
        across[1][1] = a[2] * across[0][0] - a[0] * across[0][2];
        across[1][2] = a[0] * across[0][1] - a[1] * across[0][0];
        t.radiusRatio = static_cast<float>(kMoonRadiusKm / light.moonDistance);
        t.viewAlong = static_cast<float>(Dot(light.view, a));
        for (int k = 0; k < 2; ++k) {
            t.viewAcross[k] = static_cast<float>(Dot(light.view, across[k]));
            t.acrossY[k] = static_cast<float>(across[k][1]);
        }
        t.axisY = static_cast<float>(a[1]);
        t.eclipseScale = static_cast<float>((EclipseShadow::kSamples - 1) /
                                            (light.eclipse.tableRadius * kRadiansPerDegree));
    }
    t.sunEast.resize(width);
    t.sunMeridian.resize(width);
    t.viewEast.resize(width);
    t.viewMeridian.resize(width);
    t.upX.resize(width);
    t.upZ.resize(width);
    t.axisMeridian.assign(eclipse ? width : 0, 0.0f);
    for (int k = 0; k < 2; ++k) t.acrossMeridian[k].assign(eclipse ? width : 0, 0.0f);
    for (int c = 0; c < width; ++c) {
        const double l = (-180.0 + (c + 0.5) * 360.0 / width) * kRadiansPerDegree;
        const double sl = std::sin(l), cl = std::cos(l);
        t.sunEast[c] = static_cast<float>(light.sun[0] * cl - light.sun[2] * sl);
        t.sunMeridian[c] = static_cast<float>(light.sun[0] * sl + light.sun[2] * cl);
        t.viewEast[c] = static_cast<float>(light.view[0] * cl - light.view[2] * sl);
        t.viewMeridian[c] = static_cast<float>(light.view[0] * sl + light.view[2] * cl);
        t.upX[c] = static_cast<float>(sl);
        t.upZ[c] = static_cast<float>(cl);
        if (eclipse) {
            const double* a = light.eclipse.axis;
            t.axisMeridian[c] = static_cast<float>(a[0] * sl + a[2] * cl);
            for (int k = 0; k < 2; ++k)
                t.acrossMeridian[k][c] = static_cast<float>(across[k][0] * sl + across[k][2] * cl);
        }
    }
}

// atan2(east, north) / 90 degrees for east, north >= 0, within 0.0015 radians (a quarter of
// a thousandth of a turn between two horizon directions): a polynomial in place of atan2,
// which took a tenth of a relight.
inline float QuarterTurns(float east, float north) {
    const float low = std::min(east, north), high = std::max(east, north);
    if (!(high > 0.0f)) return 0.0f;
    const float x = low / high;
    const float atan = 0.78539816f * x - x * (x - 1.0f) * (0.2447f + 0.0663f * x);
    const float turns = atan * static_cast<float>(2.0 / kPi);
    return east <= north ? turns : 1.0f - turns;
}

// The horizon's sine towards the Sun at relief texel (row, column): the horizon grid
// interpolated bilinearly, and between the two nearest of its four directions by angle.
float HorizonTowards(const ReliefCache& cache, int row, int column, float sunEast, float sunNorth) {
    const ReliefMap& m = cache.map;
    const float t = QuarterTurns(std::fabs(sunEast), std::fabs(sunNorth));
    const int meridianChannel = sunNorth >= 0.0f ? 0 : 2, parallelChannel = sunEast >= 0.0f ? 1 : 3;
    // Horizon texel centres lie at half the relief's indices less a quarter.
    const float hx = column * 0.5f - 0.25f, hy = row * 0.5f - 0.25f;
    const int x0 = static_cast<int>(std::floor(hx)), y0 = static_cast<int>(std::floor(hy));
    const float fx = hx - x0, fy = hy - y0;
    const int xs[2] = {(x0 + m.horizonWidth) % m.horizonWidth, (x0 + 1) % m.horizonWidth};
    const int ys[2] = {std::max(y0, 0), std::min(y0 + 1, m.horizonHeight - 1)};
    float sum = 0.0f;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const uint8_t* h = &m.horizon[(static_cast<size_t>(ys[j]) * m.horizonWidth + xs[i]) * 4];
            const float value = (1.0f - t) * cache.horizonSine[h[meridianChannel]] +
                                t * cache.horizonSine[h[parallelChannel]];
            sum += (i ? fx : 1.0f - fx) * (j ? fy : 1.0f - fy) * value;
        }
    }
    return sum;
}

// The fraction of the Sun's disc above the local horizon (sines of the Sun's elevation
// and of the horizon's).
float SunAbove(float sunSine, float horizonSine) {
    const float difference = sunSine - horizonSine;
    if (difference >= kDiscSine) return 1.0f;
    if (difference <= -kDiscSine) return 0.0f;
    const double degrees = (std::asin(std::max(-1.0f, std::min(1.0f, sunSine))) -
                            std::asin(std::max(-1.0f, std::min(1.0f, horizonSine)))) *
                           kDegreesPerRadian;
    return static_cast<float>(SunDiscFraction(degrees / kSunRadiusDegrees));
}

// The eclipse's light at relief texel c of a row at latitude (sinLat, cosLat), red, green
// and blue. The point p = -view + k up (k the Moon's radius over its distance) is the
// texel as the Earth's centre sees it, its angle from the axis atan(|p across| / p along);
// every component is a sum of per-row and per-column terms, so no angle is taken per texel
// but the table's.
inline void EclipseLightAt(const RelightPass& t, float sinLat, float cosLat, int c, float rgb[3]) {
    const EclipseShadow& e = t.light.eclipse;
    const float k = t.radiusRatio;
    const float along = -t.viewAlong + k * (cosLat * t.axisMeridian[c] + sinLat * t.axisY);
    const float q0 = -t.viewAcross[0] + k * (cosLat * t.acrossMeridian[0][c] + sinLat * t.acrossY[0]);
    const float q1 = -t.viewAcross[1] + k * (cosLat * t.acrossMeridian[1][c] + sinLat * t.acrossY[1]);
    rgb[0] = rgb[1] = rgb[2] = 1.0f;
    if (!(along > 0.0f)) return;  // the Sun's side of the Earth: no shadow
    const float tan2 = (q0 * q0 + q1 * q1) / (along * along);
    // atan x = x (1 - x^2 / 3) within 1e-8 radians over the table's 1.3 degrees.
    const float radians = std::sqrt(tan2) * (1.0f - tan2 / 3.0f);
    const float at = radians * t.eclipseScale;
    if (!(at < EclipseShadow::kSamples - 1)) return;
    const int i0 = static_cast<int>(at);
    const float f = at - i0;
    for (int k3 = 0; k3 < 3; ++k3) rgb[k3] = e.light[i0][k3] + f * (e.light[i0 + 1][k3] - e.light[i0][k3]);
}

// ToneByte for the relight's radiance, which is never negative nor anything but a number:
// the same bytes without branches.
inline uint8_t LitByte(const ToneTable& table, float radiance) {
    uint32_t bits;
    std::memcpy(&bits, &radiance, sizeof bits);
    const uint32_t first = static_cast<uint32_t>(127 + ToneTable::kFirstExponent) << 23;
    const uint32_t k = (std::max(bits, first) - first) >> 15;
    return table.level[std::min(k, static_cast<uint32_t>(ToneTable::kEntries - 1))];
}

// One relief row's latitude terms and the light's constants.
struct RowContext {
    const ReliefCache* cache;
    const RelightLight* light;
    const RelightPass* terms;
    int row, channels;
    float sinLat, cosLat, sunY, viewY, shadedCos;
    const uint8_t *eastRow, *northRow, *boundRow;
};

RowContext MakeRowContext(const ReliefCache& cache, const RelightLight& light, const RelightPass& t, int row,
                          int channels) {
    const ReliefMap& m = cache.map;
    const double latitude = (-90.0 + (row + 0.5) * 180.0 / m.height) * kRadiansPerDegree;
    RowContext x;
    x.cache = &cache;
    x.light = &light;
    x.terms = &t;
    x.row = row;
    x.channels = channels;
    x.sinLat = static_cast<float>(std::sin(latitude));
    x.cosLat = static_cast<float>(std::cos(latitude));
    x.sunY = static_cast<float>(light.sun[1]);
    x.viewY = static_cast<float>(light.view[1]);
    x.shadedCos = static_cast<float>(std::cos(kShadedDegrees * kRadiansPerDegree));
    x.eastRow = &m.east[static_cast<size_t>(row) * m.width];
    x.northRow = &m.north[static_cast<size_t>(row) * m.width];
    x.boundRow =
        &cache.horizonBound[static_cast<size_t>(std::min(row / 2, m.horizonHeight - 1)) * m.horizonWidth];
    return x;
}

// The radiance factor (before the albedo) of texel c of the row: `channels` floats, 0
// beyond kShadedDegrees of the observer's direction. `detail` (may be null) receives the
// angles and the Sun's fraction.
inline void ShadeTexel(const RowContext& x, int c, float* o, TexelLight* detail) {
    const ReliefCache& cache = *x.cache;
    const RelightPass& t = *x.terms;
    const int channels = x.channels;
    // Local east-north-up components of the observer's and the Sun's directions.
    const float viewUp = x.cosLat * t.viewMeridian[c] + x.sinLat * x.viewY;
    if (viewUp < x.shadedCos && !detail) {
        for (int k = 0; k < channels; ++k) o[k] = 0.0f;
        return;
    }
    const float sunEast = t.sunEast[c], sunUp = x.cosLat * t.sunMeridian[c] + x.sinLat * x.sunY;
    const float sunNorth = x.cosLat * x.sunY - x.sinLat * t.sunMeridian[c];
    const float viewEast = t.viewEast[c], viewNorth = x.cosLat * x.viewY - x.sinLat * t.viewMeridian[c];
    const float* n = &cache.normals[(static_cast<size_t>(x.eastRow[c]) << 8 | x.northRow[c]) * 3];
    const float cosI = n[0] * sunEast + n[1] * sunNorth + n[2] * sunUp;
    const float cosE = std::max(n[0] * viewEast + n[1] * viewNorth + n[2] * viewUp, 0.0f);
    float sun = 0.0f, fraction = 0.0f;
    if ((cosI > 0.0f || detail) && sunUp > cache.lowestHorizonSine - 0.01f) {
        const int boundColumn = std::min(c / 2, cache.map.horizonWidth - 1);
        if (sunUp - cache.horizonSine[x.boundRow[boundColumn]] >= kDiscSine) {
            fraction = 1.0f;
        } else {
            const float horizon = cache.hasRelief ? HorizonTowards(cache, x.row, c, sunEast, sunNorth) : 0.0f;
            fraction = SunAbove(sunUp, horizon);
            // Near opposition a shadow hides behind what casts it: a texel that its own
            // horizon hides from the viewer shows the slope in front, lit like the texel.
            if (fraction < 1.0f && cosI > 0.0f && x.light->shadowHiding > 0.0f &&
                viewUp < cache.horizonSine[x.boundRow[boundColumn]] &&
                viewUp < HorizonTowards(cache, x.row, c, viewEast, viewNorth))
                fraction += (1.0f - fraction) * x.light->shadowHiding;
        }
        if (fraction > 0.0f && cosI > 0.0f) {
            const float w = x.light->lambertWeight;
            sun = fraction * x.light->sunScale * ((1.0f - w) * cosI + 2.0f * w * cosI / (cosI + cosE));
        }
    }
    const float earthshine = x.light->earthshine;
    if (channels == 1) {
        o[0] = sun + earthshine;
    } else {
        float rgb[3] = {1.0f, 1.0f, 1.0f};
        if (sun > 0.0f) EclipseLightAt(t, x.sinLat, x.cosLat, c, rgb);
        for (int k = 0; k < 3; ++k) o[k] = sun * rgb[k] + earthshine;
    }
    if (detail) {
        detail->cosIncidence = cosI;
        detail->cosEmission = cosE;
        detail->sunFraction = fraction;
    }
}

void ShadeReliefRow(const ReliefCache& cache, const RelightLight& light, const RelightPass& t, int row,
                    int channels, float* out) {
    const RowContext x = MakeRowContext(cache, light, t, row, channels);
    for (int c = 0; c < cache.map.width; ++c)
        ShadeTexel(x, c, out + static_cast<size_t>(c) * channels, nullptr);
}

// Two relief rows' factors, kept while consecutive output rows use them.
struct RowSlots {
    int row[2] = {-1, -1};
    std::vector<float> values[2];
    int next = 0;
};

const float* ShadedRow(const ReliefCache& cache, const RelightLight& light, const RelightPass& t,
                       int channels, int row, RowSlots& slots) {
    for (int k = 0; k < 2; ++k)
        if (slots.row[k] == row) return slots.values[k].data();
    const int k = slots.next;
    slots.next ^= 1;
    slots.values[k].resize(static_cast<size_t>(cache.map.width) * channels);
    ShadeReliefRow(cache, light, t, row, channels, slots.values[k].data());
    slots.row[k] = row;
    return slots.values[k].data();
}

}  // namespace

void FillEclipseLight(EclipseShadow& shadow) {
    const double u = shadow.umbraRadius, p = shadow.penumbraRadius;
    if (!(std::isfinite(u) && std::isfinite(p) && u > 0.0 && p > u)) {
        shadow.active = false;
        return;
    }
    shadow.tableRadius = p * 1.01;
    for (int k = 0; k < EclipseShadow::kSamples; ++k) {
        const double theta = k * shadow.tableRadius / (EclipseShadow::kSamples - 1);
        // The Sun's disc (radius (p - u) / 2) behind the Earth's (radius (u + p) / 2).
        const double visible = UncoveredDiscFraction((p - u) / 2.0, (u + p) / 2.0, theta);
        // Light bent through the Earth's atmosphere: copper red in the middle of the umbra,
        // brighter and greyer (the ozone's blue) towards its edge.
        const double f = std::min(theta / u, 1.0), f4 = f * f * f * f, f8 = f4 * f4;
        const double red = kUmbraMiddleLight * (1.0 + 15.0 * f4);
        const double refracted[3] = {red, red * (0.07 + 0.73 * f8), red * (0.015 + 0.905 * f8)};
        for (int c = 0; c < 3; ++c) shadow.light[k][c] = static_cast<float>(std::max(visible, refracted[c]));
    }
}

void AddEclipseShadow(const EclipseShadingFrame& frame, RelightLight& light) {
    EclipseShadow& shadow = light.eclipse;
    shadow = EclipseShadow();
    // Where the frame puts the Moon's centre, seen from the Earth's centre, in the body frame.
    double moon[3];
    for (int i = 0; i < 3; ++i) {
        moon[i] = frame.moonCentre[0] * frame.across[0][i] + frame.moonCentre[1] * frame.across[1][i] +
                  frame.moonCentre[2] * frame.axis[i];
    }
    const double length = std::sqrt(Dot(moon, moon));
    double axis[3];
    for (int i = 0; i < 3; ++i) axis[i] = frame.axis[i] + (-light.view[i] - moon[i] / length);
    const double axisLength = std::sqrt(Dot(axis, axis));
    if (!(std::isfinite(axisLength) && axisLength > 0.5)) return;
    for (int i = 0; i < 3; ++i) shadow.axis[i] = axis[i] / axisLength;
    shadow.umbraRadius = frame.umbraRadius * kDegreesPerRadian;
    shadow.penumbraRadius = frame.penumbraRadius * kDegreesPerRadian;
    shadow.active = true;
    FillEclipseLight(shadow);
}

double EclipseExposure(const RelightLight& light) {
    const EclipseShadow& e = light.eclipse;
    if (!e.active || !(e.tableRadius > 0.0)) return 1.0;
    double fromEarth[3];
    for (int i = 0; i < 3; ++i) fromEarth[i] = -light.view[i];
    const double farthest = AngleBetween(fromEarth, e.axis) +
                            std::asin(std::min(1.0, kMoonRadiusKm / light.moonDistance)) * kDegreesPerRadian;
    const double at = farthest / e.tableRadius * (EclipseShadow::kSamples - 1);
    if (!(at < EclipseShadow::kSamples - 1)) return 1.0;
    const int i0 = static_cast<int>(at);
    const double f = at - i0;
    double brightest = 0.0;
    for (int c = 0; c < 3; ++c)
        brightest = std::max(brightest, e.light[i0][c] + f * (e.light[i0 + 1][c] - e.light[i0][c]));
    return brightest > 1.0 / kEclipseExposureLimit ? std::max(1.0, 1.0 / brightest) : kEclipseExposureLimit;
}

RelightLight RelightLightFrom(const MoonPhysicalRecord& physical) {
    RelightLight light;
    const GlobeTurn turn = SkyTurnFrom(physical);
    UnitFromAngles(turn.librationLongitude, turn.librationLatitude, light.view);
    if (std::isfinite(physical.colongitude) && std::isfinite(physical.subsolarLatitude)) {
        UnitFromAngles(90.0 - physical.colongitude, physical.subsolarLatitude, light.sun);
    } else {
        for (int i = 0; i < 3; ++i) light.sun[i] = light.view[i];
        light.fallback = true;
    }
    const double distance = physical.moonDistance;
    light.moonDistance = (std::isfinite(distance) && distance > 0.0)
                             ? std::min(std::max(distance, kNearestMoonDistanceKm), kFarthestMoonDistanceKm)
                             : kMeanMoonDistanceKm;
    light.phaseAngle = AngleBetween(light.sun, light.view);
    light.sunScale = static_cast<float>(SunlightScale(light.phaseAngle));
    light.lambertWeight = static_cast<float>(LunarLambertWeight(light.phaseAngle));
    light.earthshine = static_cast<float>(EarthshineRadiance(light.phaseAngle, light.moonDistance));
    light.shadowHiding = static_cast<float>(std::max(0.0, 1.0 - light.phaseAngle / kShadowHidingPhase));
    return light;
}

bool RelightNeeded(const RelightLight& drawn, const RelightLight& next) {
    if (drawn.eclipse.active || next.eclipse.active || drawn.fallback != next.fallback) return true;
    return !(AngleBetween(drawn.sun, next.sun) <= kRelightStepDegrees &&
             AngleBetween(drawn.view, next.view) <= kRelightStepDegrees &&
             std::fabs(drawn.moonDistance - next.moonDistance) <= 0.001 * next.moonDistance);
}

bool BuildReliefCache(ReliefMap map, ReliefCache& cache) {
    cache.hasRelief = !ReliefFileBytes(map).empty();
    if (cache.hasRelief) {
        cache.map = std::move(map);
    } else {
        LevelReliefMap(cache.map);
    }
    cache.normals.resize(65536 * 3);
    for (int e = 0; e < 256; ++e) {
        for (int n = 0; n < 256; ++n) {
            const double x = e / 255.0 - 0.5, y = n / 255.0 - 0.5,
                         z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
            const double length = std::sqrt(x * x + y * y + z * z);
            float* out = &cache.normals[(static_cast<size_t>(e) << 8 | n) * 3];
            out[0] = static_cast<float>(x / length);
            out[1] = static_cast<float>(y / length);
            out[2] = static_cast<float>(z / length);
        }
    }
    // Without relief the ground is the sphere itself: straight up, the horizon level.
    if (!cache.hasRelief) {
        for (int k = 0; k < 3; ++k)
            cache.normals[(static_cast<size_t>(128) << 8 | 128) * 3 + k] = k == 2 ? 1.0f : 0.0f;
    }
    for (int b = 0; b < 256; ++b) {
        const double v = 2.0 * (b / 255.0 - 0.5);
        cache.horizonSine[b] = cache.hasRelief ? static_cast<float>(v * std::fabs(v)) : 0.0f;
    }
    // The bound: the highest of the four bytes over each texel's 3 x 3 block, a row of
    // texels across (wrapping round the globe) and then the rows above and below.
    const ReliefMap& m = cache.map;
    const int hw = m.horizonWidth, hh = m.horizonHeight;
    std::vector<uint8_t> high(static_cast<size_t>(hw) * hh), across(high.size());
    uint8_t lowest = 255;
    for (size_t j = 0; j < high.size(); ++j) {
        const uint8_t* h = &m.horizon[j * 4];
        high[j] = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
        lowest = std::min(lowest, std::min(std::min(h[0], h[1]), std::min(h[2], h[3])));
    }
    for (int r = 0; r < hh && hw > 0; ++r) {
        const uint8_t* row = &high[static_cast<size_t>(r) * hw];
        uint8_t* out = &across[static_cast<size_t>(r) * hw];
        for (int c = 0; c < hw; ++c) {
            const int west = c > 0 ? c - 1 : hw - 1, east = c + 1 < hw ? c + 1 : 0;
            out[c] = std::max(row[c], std::max(row[west], row[east]));
        }
    }
    cache.horizonBound.assign(high.size(), 0);
    for (int r = 0; r < hh; ++r) {
        const uint8_t* below = &across[static_cast<size_t>(std::max(r - 1, 0)) * hw];
        const uint8_t* here = &across[static_cast<size_t>(r) * hw];
        const uint8_t* above = &across[static_cast<size_t>(std::min(r + 1, hh - 1)) * hw];
        uint8_t* out = &cache.horizonBound[static_cast<size_t>(r) * hw];
        for (int c = 0; c < hw; ++c) out[c] = std::max(here[c], std::max(below[c], above[c]));
    }
    cache.lowestHorizonSine = cache.horizonSine[lowest];
    for (int g = 0; g < 256; ++g) cache.albedo[g] = static_cast<float>(AlbedoOfGrey(g));
    BuildToneTable(cache.tone);
    return cache.hasRelief;
}

bool LoadReliefCache(const char* reliefPath, ReliefCache& cache) {
    ReliefMap map;
    ReadReliefMap(reliefPath, map);
    return BuildReliefCache(std::move(map), cache);
}

size_t ReliefCacheBytes(const ReliefCache& cache) {
    return sizeof(ReliefCache) + cache.map.east.size() + cache.map.north.size() + cache.map.horizon.size() +
           cache.map.spans.size() * sizeof(ReliefSpan) + cache.normals.size() * sizeof(float) +
           cache.horizonBound.size();
}

TexelLight ReliefTexelLight(const ReliefCache& cache, const RelightLight& light, int row, int column) {
    TexelLight detail = {};
    const ReliefMap& m = cache.map;
    if (cache.normals.empty() || row < 0 || row >= m.height || column < 0 || column >= m.width) return detail;
    RelightPass terms;
    terms.light = light;
    MakeColumnTerms(m.width, terms);
    const int channels = RelightChannels(light);
    const RowContext x = MakeRowContext(cache, light, terms, row, channels);
    float values[3] = {0.0f, 0.0f, 0.0f};
    ShadeTexel(x, column, values, &detail);
    for (int k = 0; k < 3; ++k) detail.radiance[k] = values[channels == 3 ? k : 0];
    return detail;
}

int RelightChannels(const RelightLight& light) { return light.eclipse.active ? 3 : 1; }

void RelitSpan(const RelightLight& light, int width, int height, int row, int& first, int& count) {
    first = 0;
    count = width;
    const double latitude = (-90.0 + (row + 0.5) * 180.0 / height) * kRadiansPerDegree;
    const double* v = light.view;
    const double a = std::cos(latitude) * std::hypot(v[0], v[2]);
    const double b = std::cos(kRelitDegrees * kRadiansPerDegree) - std::sin(latitude) * v[1];
    if (!(a > 1e-12)) {
        if (b > 0.0) count = 0;
        return;
    }
    const double k = b / a;
    if (k <= -1.0) return;
    if (k > 1.0) {
        count = 0;
        return;
    }
    const double centre = std::atan2(v[0], v[2]) * kDegreesPerRadian, half = std::acos(k) * kDegreesPerRadian;
    const int west = static_cast<int>(std::ceil((centre - half + 180.0) * width / 360.0 - 0.5));
    const int east = static_cast<int>(std::floor((centre + half + 180.0) * width / 360.0 - 0.5));
    if (west < 0 || east >= width) return;  // the span crosses the far side's meridian
    first = west;
    count = east - west + 1;
}

bool StartRelight(const ReliefCache& cache, const RelightLight& light, const RelightTarget& target,
                  RelightPass& pass) {
    pass = RelightPass();
    const int width = target.width, height = target.height;
    if (!target.pixels || !target.albedo || width <= 0 || width != 2 * height || cache.normals.empty())
        return false;
    const ReliefMap& m = cache.map;
    pass.cache = &cache;
    pass.light = light;
    const float exposure = static_cast<float>(EclipseExposure(light));
    pass.light.sunScale *= exposure;
    pass.light.earthshine *= exposure;
    pass.target = target;
    pass.channels = RelightChannels(light);
    MakeColumnTerms(m.width, pass);
    // Each texture column's two relief columns and the weight of the second: relief
    // coordinates of texel centres are x_relief = (x + 0.5) scale - 0.5, wrapping round.
    const double scaleX = static_cast<double>(m.width) / width;
    pass.left.resize(width);
    pass.right.resize(width);
    pass.weight.resize(width);
    for (int c = 0; c < width; ++c) {
        const double x = (c + 0.5) * scaleX - 0.5;
        const int x0 = static_cast<int>(std::floor(x));
        pass.left[c] = (x0 + m.width) % m.width * pass.channels;
        pass.right[c] = (x0 + 1) % m.width * pass.channels;
        pass.weight[c] = static_cast<float>(x - x0);
    }
    return true;
}

int RelightRows(const RelightPass& pass, int firstRow, int endRow, const std::atomic<bool>* cancel) {
    if (!pass.cache) return firstRow;
    const ReliefCache& cache = *pass.cache;
    const RelightLight& light = pass.light;
    const RelightTarget& target = pass.target;
    const int width = target.width, height = target.height, channels = pass.channels;
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, height);
    const ReliefMap& m = cache.map;
    const int* left = pass.left.data();
    const int* right = pass.right.data();
    const float* weight = pass.weight.data();
    const double scaleY = static_cast<double>(m.height) / height;
    RowSlots slots;
    std::vector<float> blend(static_cast<size_t>(m.width) * channels);
    int row = firstRow;
    for (; row < endRow; ++row) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        int first = 0, count = 0;
        RelitSpan(light, width, height, row, first, count);
        if (count == 0) continue;
        const uint8_t* albedo = target.albedo + static_cast<size_t>(row) * width;
        uint8_t* out = target.pixels + static_cast<size_t>(row) * width * channels;
        const double y = (row + 0.5) * scaleY - 0.5;
        const int y0 = static_cast<int>(std::floor(y));
        const float fy = static_cast<float>(y - y0);
        const float* low =
            ShadedRow(cache, light, pass, channels, std::min(std::max(y0, 0), m.height - 1), slots);
        // The two relief rows blended for this row's latitude, then each texel between two
        // columns of the blend.
        const float* shade = low;
        if (fy > 0.0f) {
            const float* high =
                ShadedRow(cache, light, pass, channels, std::min(y0 + 1, m.height - 1), slots);
            const int last = first + count - 1;
            int from = left[first], to = right[last] + channels;
            if (to <= from || first == 0 || last == width - 1) from = 0, to = m.width * channels;
            for (int i = from; i < to; ++i) blend[i] = low[i] + fy * (high[i] - low[i]);
            shade = blend.data();
        }
        if (channels == 1) {
            for (int c = first; c < first + count; ++c) {
                const float s0 = shade[left[c]], s = s0 + weight[c] * (shade[right[c]] - s0);
                out[c] = LitByte(cache.tone, cache.albedo[albedo[c]] * s);
            }
            continue;
        }
        for (int c = first; c < first + count; ++c) {
            const float a = cache.albedo[albedo[c]], w = weight[c];
            const float* l = shade + left[c];
            const float* r = shade + right[c];
            uint8_t* o = out + static_cast<size_t>(c) * 3;
            o[0] = LitByte(cache.tone, a * (l[0] + w * (r[0] - l[0])));
            o[1] = LitByte(cache.tone, a * (l[1] + w * (r[1] - l[1])));
            o[2] = LitByte(cache.tone, a * (l[2] + w * (r[2] - l[2])));
        }
    }
    return row;
}

int RelightRows(const ReliefCache& cache, const RelightLight& light, const RelightTarget& target,
                int firstRow, int endRow, const std::atomic<bool>* cancel) {
    RelightPass pass;
    if (!StartRelight(cache, light, target, pass)) return firstRow;
    return RelightRows(pass, firstRow, endRow, cancel);
}
