#include "moon_light_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_ephemeris.h"
#include "scene/air_mass.h"

#include "scene/sky_view.h"
#include "tools/packer/pack_files.h"

std::string ShippedReliefPath() { return std::string(SELENARIUM_TEST_DATA_DIR) + "/" + kReliefFileName; }

std::string MoonSourcePath(const char* name) {
    return std::string(SELENARIUM_TEST_MOON_SOURCES) + "/" + name;
}

const ReliefCache& ShippedCache() {
    static const std::unique_ptr<ReliefCache> cache = [] {
        auto c = std::make_unique<ReliefCache>();
        LoadReliefCache(ShippedReliefPath().c_str(), *c);
        return c;
    }();
    return *cache;
}

const ReliefCache& SmoothCache() {
    static const std::unique_ptr<ReliefCache> cache = [] {
        auto c = std::make_unique<ReliefCache>();
        BuildReliefCache(ReliefMap(), *c);
        return c;
    }();
    return *cache;
}

const std::vector<uint8_t>& MoonAlbedo(int width) {
    static std::map<int, std::vector<uint8_t>> maps;
    std::vector<uint8_t>& albedo = maps[width];
    if (!albedo.empty()) return albedo;
    GreyPicture source;
    std::string error;
    if (!ReadPgm(MoonSourcePath("moon_full_4096x2048.pgm"), &source, &error)) return albedo;
    if (source.width > width) source = ShrunkPicture(source, source.width / width);
    albedo.resize(source.pixels.size());
    for (int r = 0; r < source.height; ++r) {
        const uint8_t* from =
            source.pixels.data() + static_cast<size_t>(source.height - 1 - r) * source.width;
        std::copy(from, from + source.width, albedo.begin() + static_cast<size_t>(r) * source.width);
    }
    return albedo;
}

MoonPhysicalRecord Record(double colongitude, double subsolarLatitude, double librationLongitude,
                          double librationLatitude, double distance) {
    MoonPhysicalRecord r = {};
    r.librationLongitude = librationLongitude;
    r.librationLatitude = librationLatitude;
    r.colongitude = colongitude;
    r.subsolarLatitude = subsolarLatitude;
    r.moonDistance = distance;
    return r;
}

std::vector<uint8_t> Relight(const ReliefCache& cache, const RelightLight& light,
                             const std::vector<uint8_t>& albedo, int width) {
    const int height = width / 2;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * RelightChannels(light), 0);
    RelightTarget target;
    target.albedo = albedo.data();
    target.width = width;
    target.height = height;
    target.pixels = out.data();
    RelightRows(cache, light, target, 0, height);
    return out;
}

std::vector<int> ViewDisc(const std::vector<uint8_t>& texture, int width, int channels,
                          const RelightLight& light, int n, std::vector<double>* radius) {
    const int height = width / 2;
    // The turn that brings the observer's direction to the disc's centre, north up.
    const double pi = 3.14159265358979323846;
    GlobeTurn turn;
    turn.faceAngle = 0.0;
    turn.librationLatitude = std::asin(light.view[1]) * 180.0 / pi;
    turn.librationLongitude = std::atan2(light.view[0], light.view[2]) * 180.0 / pi;
    double m[9];
    BodyToView(turn, m);
    std::vector<int> samples(static_cast<size_t>(n) * n, -1);
    if (radius) radius->assign(samples.size(), 2.0);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double x = (i + 0.5) / n * 2.0 - 1.0, y = 1.0 - (j + 0.5) / n * 2.0;
            const double rr = x * x + y * y;
            if (rr >= 1.0) continue;
            const double z = std::sqrt(1.0 - rr);
            // Body = m^T view (m is a rotation).
            const double bx = m[0] * x + m[3] * y + m[6] * z, by = m[1] * x + m[4] * y + m[7] * z,
                         bz = m[2] * x + m[5] * y + m[8] * z;
            const double longitude = std::atan2(bx, bz) * 180.0 / pi, latitude = std::asin(by) * 180.0 / pi;
            int c = static_cast<int>((longitude + 180.0) / 360.0 * width),
                r = static_cast<int>((latitude + 90.0) / 180.0 * height);
            c = std::min(std::max(c, 0), width - 1);
            r = std::min(std::max(r, 0), height - 1);
            samples[static_cast<size_t>(j) * n + i] =
                texture[(static_cast<size_t>(r) * width + c) * channels];
            if (radius) (*radius)[static_cast<size_t>(j) * n + i] = std::sqrt(rr);
        }
    }
    return samples;
}

RelightLight LightAt(const char* utc, double latitude, double longitude, MoonSky* sky) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::sscanf(utc, "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute);
    const DateTimeRecord when = {static_cast<double>(year),
                                 static_cast<double>(month),
                                 static_cast<double>(day),
                                 static_cast<double>(hour),
                                 static_cast<double>(minute),
                                 0.0,
                                 0.0};
    const ObserverPlaceRecord place = {latitude, longitude};
    const MoonEphemeris ephemeris = ComputeMoonEphemeris(when, 0.0, place, nullptr);
    RelightLight light = RelightLightFrom(ephemeris.physical);
    if (sky) {
        const double distance = ephemeris.physical.moonDistance;
        sky->apparentHeight = MoonApparentHeight(ephemeris.state.moonAltitude, distance);
        sky->faceAngle = ephemeris.physical.faceAngle;
        sky->semiDiameter = std::asin(kMoonMeanRadiusKm / distance) * 180.0 / 3.14159265358979323846;
    }
    const EclipseInputs inputs = EclipseInputsAt(DayNumber(when));
    if (EarthShadowFrom(inputs).kind != LunarEclipseNone)
        AddEclipseShadow(EclipseShadingFrameFrom(inputs), light);
    return light;
}

namespace {

// The turn that brings the observer's direction to the disc's centre, north up.
void NorthUpTurn(const RelightLight& light, double m[9]) {
    const double pi = 3.14159265358979323846;
    GlobeTurn turn;
    turn.faceAngle = 0.0;
    turn.librationLatitude = std::asin(light.view[1]) * 180.0 / pi;
    turn.librationLongitude = std::atan2(light.view[0], light.view[2]) * 180.0 / pi;
    BodyToView(turn, m);
}

}  // namespace

bool DiscPoint(const RelightLight& light, int n, int index, double body[3]) {
    double m[9];
    NorthUpTurn(light, m);
    const int i = index % n, j = index / n;
    const double x = (i + 0.5) / n * 2.0 - 1.0, y = 1.0 - (j + 0.5) / n * 2.0;
    const double rr = x * x + y * y;
    if (rr >= 1.0) return false;
    const double z = std::sqrt(1.0 - rr);
    // Body = m^T view (m is a rotation).
    body[0] = m[0] * x + m[3] * y + m[6] * z;
    body[1] = m[1] * x + m[4] * y + m[7] * z;
    body[2] = m[2] * x + m[5] * y + m[8] * z;
    return true;
}

ScreenDisc ShowDisc(const std::vector<uint8_t>& texture, int width, int channels, const RelightLight& light,
                    int n, double innerRadius) {
    const double pi = 3.14159265358979323846;
    const int height = width / 2;
    ScreenDisc disc;
    disc.n = n;
    disc.channels = channels;
    disc.value.assign(static_cast<size_t>(n) * n * channels, -1.0f);
    disc.radius.assign(static_cast<size_t>(n) * n, 2.0f);
    for (int k = 0; k < n * n; ++k) {
        const double x = (k % n + 0.5) / n * 2.0 - 1.0, y = 1.0 - (k / n + 0.5) / n * 2.0;
        double b[3];
        if (x * x + y * y < innerRadius * innerRadius || !DiscPoint(light, n, k, b)) continue;
        disc.radius[k] = static_cast<float>(std::sqrt(x * x + y * y));
        const double longitude = std::atan2(b[0], b[2]) * 180.0 / pi;
        const double latitude = std::asin(std::max(-1.0, std::min(1.0, b[1]))) * 180.0 / pi;
        // Texel centres at (i + 0.5) / width: the four round the point, weighted.
        const double u = (longitude + 180.0) / 360.0 * width - 0.5,
                     v = (latitude + 90.0) / 180.0 * height - 0.5;
        const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
        const double fu = u - u0, fv = v - v0;
        const int us[2] = {(u0 % width + width) % width, ((u0 + 1) % width + width) % width};
        const int vs[2] = {std::min(std::max(v0, 0), height - 1), std::min(std::max(v0 + 1, 0), height - 1)};
        for (int c = 0; c < channels; ++c) {
            double sum = 0.0;
            for (int a = 0; a < 2; ++a)
                for (int q = 0; q < 2; ++q)
                    sum += (q ? fu : 1.0 - fu) * (a ? fv : 1.0 - fv) *
                           texture[(static_cast<size_t>(vs[a]) * width + us[q]) * channels + c];
            disc.value[static_cast<size_t>(k) * channels + c] = static_cast<float>(sum);
        }
    }
    return disc;
}

int IsolatedDarkPixels(const ScreenDisc& disc, double innerRadius, double outerRadius,
                       std::vector<int>* where) {
    const int n = disc.n, channels = disc.channels;
    int count = 0;
    for (int j = 1; j + 1 < n; ++j) {
        for (int i = 1; i + 1 < n; ++i) {
            const int k = j * n + i;
            if (disc.radius[k] < innerRadius || disc.radius[k] > outerRadius) continue;
            float around[8];
            int m = 0;
            bool whole = true;
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    if (di == 0 && dj == 0) continue;
                    const int q = k + dj * n + di;
                    whole = whole && disc.radius[q] < 1.0f;
                    around[m++] = disc.value[static_cast<size_t>(q) * channels];
                }
            }
            if (!whole) continue;
            std::nth_element(around, around + 4, around + 8);
            const float upper = around[4], lower = *std::max_element(around, around + 4);
            const float median = 0.5f * (upper + lower);
            if (disc.value[static_cast<size_t>(k) * channels] < 0.5f * median) {
                ++count;
                if (where) where->push_back(k);
            }
        }
    }
    return count;
}

bool InReliefShadow(const ReliefCache& cache, const RelightLight& light, const double body[3]) {
    const double pi = 3.14159265358979323846;
    const double longitude = std::atan2(body[0], body[2]) * 180.0 / pi;
    const double latitude = std::asin(std::max(-1.0, std::min(1.0, body[1]))) * 180.0 / pi;
    const int row = static_cast<int>((latitude + 90.0) / 180.0 * kReliefHeight);
    const int column = static_cast<int>((longitude + 180.0) / 360.0 * kReliefWidth);
    // The Sun's light on level ground there (the cosine of its zenith distance).
    const double level =
        std::max(0.0, body[0] * light.sun[0] + body[1] * light.sun[1] + body[2] * light.sun[2]);
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            const TexelLight t = ReliefTexelLight(cache, light, std::min(std::max(r, 0), kReliefHeight - 1),
                                                  (c + kReliefWidth) % kReliefWidth);
            if (t.sunFraction < 0.5f || t.cosIncidence <= level / 8.0) return true;
        }
    }
    return false;
}
