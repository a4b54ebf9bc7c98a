#include "scene/moon_relight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ephemeris/angles.h"
#include "scene/sky_view.h"

namespace {

const double kMoonRadiusKm = 1737.4;
// The sunlight's share in the middle of the umbra, red, and its green and blue against the
// red there, for an eclipse of kTypicalDanjon; and how each Danjon step changes them.
const double kUmbraMiddleLight = 1.5e-4;
const double kUmbraMiddleGreen = 0.07, kUmbraMiddleBlue = 0.015;
const double kDanjonStepLight = 2.512, kDanjonStepGreen = 1.25, kDanjonStepBlue = 1.5;
// Texels farther than this from the observer's direction are never sampled by the relit
// spans (kRelitDegrees plus a margin far wider than a texel).
const double kShadedDegrees = kRelitDegrees + 2.0;
// The sine of the Sun's angular radius: a horizon this far from the Sun's centre cuts its disc.
const float kDiscSine = static_cast<float>(std::sin(kSunRadiusDegrees * kRadiansPerDegree));
// The Sun's clearance over a horizon is kept within this many of its radii: beyond it the
// disc is wholly up or down, and the limit still lets a shadow's edge between two relief
// texels fall within a fifth of a texel of where the unlimited values would put it.
const float kClearanceLimit = 4.0f;
// A facet seen at less than this share of the sphere's own cosine of emission gives way
// to the ground in front of it (see ShadeTexel).
const float kForeshortenedShare = 0.5f;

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
    const uint8_t *eastRow, *northRow, *boundRow, *floorRow;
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
    const size_t boundRow = static_cast<size_t>(std::min(row / 2, m.horizonHeight - 1)) * m.horizonWidth;
    x.boundRow = &cache.horizonBound[boundRow];
    x.floorRow = &cache.horizonFloor[boundRow];
    return x;
}

// The lunar-Lambert law's sunlit factor for a facet (the law is 0 where the Sun does not
// reach it; a facet turned from the viewer counts as seen edge-on).
inline float LambertFactor(float cosI, float cosE, float weight) {
    if (!(cosI > 0.0f)) return 0.0f;
    cosE = std::max(cosE, 0.0f);
    return (1.0f - weight) * cosI + 2.0f * weight * cosI / (cosI + cosE);
}

// What the relight keeps of relief texel c of the row, channels + 2 floats: the sunlit
// factor before shadows and the albedo (each channel, the eclipse's colour in it), the
// Sun's clearance over the horizon in the Sun's radii (within +-kClearanceLimit), and the
// share of a shadow there that the relief hides from the viewer. Beyond kShadedDegrees of
// the observer's direction: nothing lit. `detail` (may be null) receives the angles.
inline void ShadeTexel(const RowContext& x, int c, float* o, TexelLight* detail) {
    const ReliefCache& cache = *x.cache;
    const RelightPass& t = *x.terms;
    const int channels = x.channels;
    // Local east-north-up components of the observer's and the Sun's directions.
    const float viewUp = x.cosLat * t.viewMeridian[c] + x.sinLat * x.viewY;
    if (viewUp < x.shadedCos && !detail) {
        for (int k = 0; k < channels; ++k) o[k] = 0.0f;
        o[channels] = -kClearanceLimit;
        o[channels + 1] = 0.0f;
        return;
    }
    const float sunEast = t.sunEast[c], sunUp = x.cosLat * t.sunMeridian[c] + x.sinLat * x.sunY;
    const float sunNorth = x.cosLat * x.sunY - x.sinLat * t.sunMeridian[c];
    const float viewEast = t.viewEast[c], viewNorth = x.cosLat * x.viewY - x.sinLat * t.viewMeridian[c];
    const float* n = &cache.normals[(static_cast<size_t>(x.eastRow[c]) << 8 | x.northRow[c]) * 3];
    const float cosI = n[0] * sunEast + n[1] * sunNorth + n[2] * sunUp;
    const float cosE = n[0] * viewEast + n[1] * viewNorth + n[2] * viewUp;
    const float w = x.light->lambertWeight;
    float sun = LambertFactor(cosI, cosE, w);
    // A facet seen far more obliquely than the ground around it (near the limb) covers
    // less of the screen than its texel, and the ground in front of it shows in the rest:
    // the texel takes that ground's light (the sphere's own) for the share it hides. So a
    // slope turned from the Sun and the viewer alike, which the viewer beside the Sun
    // cannot see, does not show as a black speck at the limb.
    const float foreshortened = kForeshortenedShare * viewUp;
    if (cosE < foreshortened && viewUp > 0.0f) {
        const float seen = std::max(cosE, 0.0f) / foreshortened;
        sun = seen * sun + (1.0f - seen) * LambertFactor(sunUp, viewUp, w);
    }
    sun *= x.light->sunScale;
    // The Sun's clearance over the horizon, in the Sun's radii.
    float clearance = -kClearanceLimit;
    const int boundColumn = std::min(c / 2, cache.map.horizonWidth - 1);
    // The angle between two elevations exceeds their sines' difference.
    if (sunUp - cache.horizonSine[x.floorRow[boundColumn]] > -kClearanceLimit * kDiscSine) {
        if (sunUp - cache.horizonSine[x.boundRow[boundColumn]] >= kClearanceLimit * kDiscSine) {
            clearance = kClearanceLimit;
        } else {
            const float horizon = cache.hasRelief ? HorizonTowards(cache, x.row, c, sunEast, sunNorth) : 0.0f;
            // The angle between two elevations from their sines, to first order.
            const float cosSun = std::sqrt(std::max(1.0f - sunUp * sunUp, 1e-6f));
            clearance = std::min(std::max((sunUp - horizon) / (cosSun * kDiscSine), -kClearanceLimit),
                                 kClearanceLimit);
        }
    }
    // Shadows hide behind what casts them when the viewer looks from beside the Sun. Past a
    // ridge at the Sun's azimuth, the ground the viewer sees over it begins where the
    // ridge's height over the distance falls under the viewer's tangent of elevation in the
    // Sun's vertical plane (tan e / cos of the azimuths' difference); the shadow ends where
    // it falls under the Sun's tangent. The share of the shadow hidden is the ratio of the
    // two tangents: 1 opposite the Earth's shadow, some 0.1 at a quarter Moon's terminator.
    // Where the Sun stands under the sphere's horizon (a peak past the terminator) or the
    // viewer looks from the other side, the shadow shows whole.
    float hidden = 0.0f;
    const float across = sunEast * viewEast + sunNorth * viewNorth;
    if (sunUp > 0.0f && across > 0.0f) {
        const float sunTangent = sunUp * across,
                    viewTangent = viewUp * (sunEast * sunEast + sunNorth * sunNorth);
        hidden = viewTangent > sunTangent ? sunTangent / viewTangent : 1.0f;
    }
    if (channels == 1) {
        o[0] = sun;
    } else {
        float rgb[3] = {1.0f, 1.0f, 1.0f};
        if (sun > 0.0f) EclipseLightAt(t, x.sinLat, x.cosLat, c, rgb);
        for (int k = 0; k < 3; ++k) o[k] = sun * rgb[k];
    }
    o[channels] = clearance;
    o[channels + 1] = hidden;
    if (detail) {
        detail->cosIncidence = cosI;
        detail->cosEmission = std::max(cosE, 0.0f);
    }
}

void ShadeReliefRow(const ReliefCache& cache, const RelightLight& light, const RelightPass& t, int row,
                    int channels, float* out) {
    const RowContext x = MakeRowContext(cache, light, t, row, channels);
    const int stride = channels + 2;
    for (int c = 0; c < cache.map.width; ++c)
        ShadeTexel(x, c, out + static_cast<size_t>(c) * stride, nullptr);
}

// The share of the texel the Sun lights as the viewer sees it: the part of the Sun's disc
// over the horizon (from the table, by clearance), and of the rest what the relief hides.
inline float LitShare(const ReliefCache& cache, float clearance, float hidden) {
    const float at =
        (std::min(std::max(clearance, -1.0f), 1.0f) + 1.0f) * (0.5f * (ReliefCache::kSunSteps - 1));
    const float f = cache.sunAbove[static_cast<int>(at + 0.5f)];
    return f + (1.0f - f) * hidden;
}

// Two relief rows' values, kept while consecutive output rows use them.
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
    slots.values[k].resize(static_cast<size_t>(cache.map.width) * (channels + 2));
    ShadeReliefRow(cache, light, t, row, channels, slots.values[k].data());
    slots.row[k] = row;
    return slots.values[k].data();
}

// Each texel's `pick` (the larger or the smaller) of `values` over its 3 x 3 block: along
// the row first (wrapping round the globe), then across the rows above and below.
template <typename Pick>
void BlockBound(const std::vector<uint8_t>& values, int width, int height, Pick pick,
                std::vector<uint8_t>& out) {
    std::vector<uint8_t> across(values.size());
    for (int r = 0; r < height && width > 0; ++r) {
        const uint8_t* row = &values[static_cast<size_t>(r) * width];
        uint8_t* to = &across[static_cast<size_t>(r) * width];
        for (int c = 0; c < width; ++c) {
            const int west = c > 0 ? c - 1 : width - 1, east = c + 1 < width ? c + 1 : 0;
            to[c] = pick(row[c], pick(row[west], row[east]));
        }
    }
    out.assign(values.size(), 0);
    for (int r = 0; r < height; ++r) {
        const uint8_t* below = &across[static_cast<size_t>(std::max(r - 1, 0)) * width];
        const uint8_t* here = &across[static_cast<size_t>(r) * width];
        const uint8_t* above = &across[static_cast<size_t>(std::min(r + 1, height - 1)) * width];
        uint8_t* to = &out[static_cast<size_t>(r) * width];
        for (int c = 0; c < width; ++c) to[c] = pick(here[c], pick(below[c], above[c]));
    }
}

}  // namespace

void FillEclipseLight(EclipseShadow& shadow) {
    const double u = shadow.umbraRadius, p = shadow.penumbraRadius;
    if (!(std::isfinite(u) && std::isfinite(p) && u > 0.0 && p > u)) {
        shadow.active = false;
        return;
    }
    shadow.tableRadius = p * 1.01;
    const double steps = std::isfinite(shadow.danjon) ? shadow.danjon - kTypicalDanjon : 0.0;
    const double middle = kUmbraMiddleLight * std::pow(kDanjonStepLight, steps);
    const double green = kUmbraMiddleGreen * std::pow(kDanjonStepGreen, steps);
    const double blue = kUmbraMiddleBlue * std::pow(kDanjonStepBlue, steps);
    for (int k = 0; k < EclipseShadow::kSamples; ++k) {
        const double theta = k * shadow.tableRadius / (EclipseShadow::kSamples - 1);
        // The Sun's disc (radius (p - u) / 2) behind the Earth's (radius (u + p) / 2).
        const double visible = UncoveredDiscFraction((p - u) / 2.0, (u + p) / 2.0, theta);
        // Light bent through the Earth's atmosphere: copper red in the middle of the umbra,
        // brighter and greyer (the ozone's blue) towards its edge.
        const double f = std::min(theta / u, 1.0), f4 = f * f * f * f, f8 = f4 * f4;
        const double red = middle * (1.0 + 15.0 * f4);
        const double refracted[3] = {red, red * (green + (0.8 - green) * f8),
                                     red * (blue + (0.92 - blue) * f8)};
        for (int c = 0; c < 3; ++c) shadow.light[k][c] = static_cast<float>(std::max(visible, refracted[c]));
    }
}

double DanjonForMagnitude(double greatestUmbralMagnitude) {
    if (!std::isfinite(greatestUmbralMagnitude)) return kTypicalDanjon;
    return std::min(std::max(kTypicalDanjon - 2.0 * (greatestUmbralMagnitude - 1.36), 0.5), 4.0);
}

void AddEclipseShadow(const EclipseShadingFrame& frame, RelightLight& light, double greatestUmbralMagnitude) {
    EclipseShadow& shadow = light.eclipse;
    shadow = EclipseShadow();
    shadow.danjon = DanjonForMagnitude(greatestUmbralMagnitude);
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
    // The bounds: the highest and the lowest of the four bytes over each texel's 3 x 3 block.
    const ReliefMap& m = cache.map;
    const int hw = m.horizonWidth, hh = m.horizonHeight;
    std::vector<uint8_t> high(static_cast<size_t>(hw) * hh), low(high.size());
    for (size_t j = 0; j < high.size(); ++j) {
        const uint8_t* h = &m.horizon[j * 4];
        high[j] = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
        low[j] = std::min(std::min(h[0], h[1]), std::min(h[2], h[3]));
    }
    BlockBound(
        high, hw, hh, [](uint8_t a, uint8_t b) { return std::max(a, b); }, cache.horizonBound);
    BlockBound(
        low, hw, hh, [](uint8_t a, uint8_t b) { return std::min(a, b); }, cache.horizonFloor);
    for (int g = 0; g < 256; ++g) cache.albedo[g] = static_cast<float>(AlbedoOfGrey(g));
    for (int k = 0; k < ReliefCache::kSunSteps; ++k)
        cache.sunAbove[k] = static_cast<float>(SunDiscFraction(2.0 * k / (ReliefCache::kSunSteps - 1) - 1.0));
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
           cache.horizonBound.size() + cache.horizonFloor.size();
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
    float values[5] = {};
    ShadeTexel(x, column, values, &detail);
    const float clearance = values[channels], hidden = values[channels + 1];
    detail.sunFraction = static_cast<float>(SunDiscFraction(std::min(std::max(clearance, -1.0f), 1.0f)));
    const float share = LitShare(cache, clearance, hidden);
    for (int k = 0; k < 3; ++k) detail.radiance[k] = values[channels == 3 ? k : 0] * share + light.earthshine;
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
        pass.left[c] = (x0 + m.width) % m.width * (pass.channels + 2);
        pass.right[c] = (x0 + 1) % m.width * (pass.channels + 2);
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
    const int stride = channels + 2;
    std::vector<float> blend(static_cast<size_t>(m.width) * stride);
    const float earthshine = light.earthshine;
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
        // columns of the blend: the sunlit factor, the Sun's clearance and the hidden share
        // each interpolated, so that a shadow's edge runs where the interpolated horizon
        // meets the Sun, across the relief's texels rather than along them.
        const float* shade = low;
        if (fy > 0.0f) {
            const float* high =
                ShadedRow(cache, light, pass, channels, std::min(y0 + 1, m.height - 1), slots);
            const int last = first + count - 1;
            int from = left[first], to = right[last] + stride;
            if (to <= from || first == 0 || last == width - 1) from = 0, to = m.width * stride;
            for (int i = from; i < to; ++i) blend[i] = low[i] + fy * (high[i] - low[i]);
            shade = blend.data();
        }
        if (channels == 1) {
            for (int c = first; c < first + count; ++c) {
                const float* l = shade + left[c];
                const float* r = shade + right[c];
                const float w = weight[c];
                float sun = l[0] + w * (r[0] - l[0]);
                // Most texels see the whole Sun or none of it: their share is 1, or it lights nothing.
                if (sun > 0.0f && (l[1] < kClearanceLimit || r[1] < kClearanceLimit))
                    sun *= LitShare(cache, l[1] + w * (r[1] - l[1]), l[2] + w * (r[2] - l[2]));
                out[c] = LitByte(cache.tone, cache.albedo[albedo[c]] * (sun + earthshine));
            }
            continue;
        }
        for (int c = first; c < first + count; ++c) {
            const float a = cache.albedo[albedo[c]], w = weight[c];
            const float* l = shade + left[c];
            const float* r = shade + right[c];
            const float share =
                (l[0] > 0.0f || r[0] > 0.0f) && (l[3] < kClearanceLimit || r[3] < kClearanceLimit)
                    ? LitShare(cache, l[3] + w * (r[3] - l[3]), l[4] + w * (r[4] - l[4]))
                    : 1.0f;
            uint8_t* o = out + static_cast<size_t>(c) * 3;
            o[0] = LitByte(cache.tone, a * ((l[0] + w * (r[0] - l[0])) * share + earthshine));
            o[1] = LitByte(cache.tone, a * ((l[1] + w * (r[1] - l[1])) * share + earthshine));
            o[2] = LitByte(cache.tone, a * ((l[2] + w * (r[2] - l[2])) * share + earthshine));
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
