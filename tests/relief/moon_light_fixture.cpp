#include "moon_light_fixture.h"

#include <cmath>
#include <map>
#include <memory>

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
