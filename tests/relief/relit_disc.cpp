// A look at a relit map (not a test): relights the Moon of an instant and place at one of
// the texture's sizes, shows the disc as the screen's linear filter does, counts the
// isolated dark pixels near the limb, says what the relight found at each, and writes the
// disc as a PPM picture.
//   build/host/bin/relit_disc "2005-10-17 17:00" 55.75 37.62 [--width 1024] [--pixels 294]
//                             [--out disc.ppm] [--sky]
// With --sky the picture is the disc as the sky view means to show it: turned as the Moon
// stands in the sky, flattened and coloured by the air at its apparent height, over the
// sky's colour (each channel the larger of the two).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "moon_light_fixture.h"
#include "scene/air_mass.h"

namespace {

const double kPi = 3.14159265358979323846;

int Usage() {
    std::fprintf(stderr,
                 "usage: relit_disc \"YYYY-MM-DD HH:MM\" LATITUDE LONGITUDE [--width W] [--pixels N] "
                 "[--out FILE.ppm] [--sky]\n");
    return 2;
}

void WritePpm(const std::string& path, const ScreenDisc& disc) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", disc.n, disc.n);
    for (int k = 0; k < disc.n * disc.n; ++k) {
        for (int c = 0; c < 3; ++c) {
            const float v = disc.value[static_cast<size_t>(k) * disc.channels + (disc.channels == 3 ? c : 0)];
            std::fputc(v < 0.0f ? 0 : static_cast<int>(std::lround(v)), f);
        }
    }
    std::fclose(f);
}

// The disc as the sky view means to show it (see the top).
ScreenDisc OnSky(const ScreenDisc& disc, const MoonSky& sky) {
    const double skyColour[3] = {5.0, 10.0, 30.0};
    const double flattening = AirFlattening(sky.apparentHeight, sky.semiDiameter);
    const double turn = sky.faceAngle * kPi / 180.0;
    const int n = disc.n;
    ScreenDisc shown;
    shown.n = n;
    shown.channels = 3;
    shown.value.resize(static_cast<size_t>(n) * n * 3);
    shown.radius.assign(static_cast<size_t>(n) * n, 2.0f);
    for (int k = 0; k < n * n; ++k) {
        // The screen's point (zenith up), unflattened, turned back to north up.
        const double x = (k % n + 0.5) / n * 2.0 - 1.0, y = 1.0 - (k / n + 0.5) / n * 2.0;
        const double yu = y / (1.0 - flattening);
        const double nx = std::cos(turn) * x + std::sin(turn) * yu,
                     ny = -std::sin(turn) * x + std::cos(turn) * yu;
        const int i = static_cast<int>((nx + 1.0) * 0.5 * n), j = static_cast<int>((1.0 - ny) * 0.5 * n);
        float air[3];
        AirColour(sky.apparentHeight + y * sky.semiDiameter, air);
        const bool on =
            i >= 0 && i < n && j >= 0 && j < n && disc.radius[static_cast<size_t>(j) * n + i] < 1.0f;
        for (int c = 0; c < 3; ++c) {
            const float moon = on ? disc.value[(static_cast<size_t>(j) * n + i) * disc.channels +
                                               (disc.channels == 3 ? c : 0)]
                                  : 0.0f;
            shown.value[static_cast<size_t>(k) * 3 + c] =
                static_cast<float>(std::max(skyColour[c], on ? air[c] * moon : skyColour[c]));
        }
        shown.radius[k] = on ? 0.0f : 2.0f;
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    int width = 1024, pixels = 294;
    std::string out;
    bool onSky = false;
    for (int k = 4; k < argc; k += 2) {
        if (std::strcmp(argv[k], "--sky") == 0) {
            onSky = true;
            --k;
        } else if (k + 1 >= argc) {
            return Usage();
        } else if (std::strcmp(argv[k], "--width") == 0) {
            width = std::atoi(argv[k + 1]);
        } else if (std::strcmp(argv[k], "--pixels") == 0) {
            pixels = std::atoi(argv[k + 1]);
        } else if (std::strcmp(argv[k], "--out") == 0) {
            out = argv[k + 1];
        } else {
            return Usage();
        }
    }
    MoonSky sky;
    const RelightLight light = LightAt(argv[1], std::atof(argv[2]), std::atof(argv[3]), &sky);
    const ReliefCache& cache = ShippedCache();
    const std::vector<uint8_t>& albedo = MoonAlbedo(width);
    if (albedo.empty() || !cache.hasRelief) {
        std::fprintf(stderr, "relit_disc: no Moon map or relief\n");
        return 1;
    }
    const int channels = RelightChannels(light);
    const std::vector<uint8_t> texture = Relight(cache, light, albedo, width);
    const ScreenDisc disc = ShowDisc(texture, width, channels, light, pixels);
    std::vector<int> where;
    const int specks = IsolatedDarkPixels(disc, 0.85, 0.99, &where);
    std::printf(
        "phase angle %.2f, eclipse %s, map %d x %d, disc %d pixels: %d isolated dark pixels at 0.85-0.99 R\n",
        light.phaseAngle, light.eclipse.active ? "on" : "off", width, width / 2, pixels, specks);
    // What the relight found at the relief texel under each.
    int facetFromSun = 0, castShadow = 0, nearShadow = 0, other = 0;
    int byElevation[10] = {};  // the Sun over the mean ground: under 0, 0-5, 5-10, ... degrees
    for (int k : where) {
        double b[3];
        if (!DiscPoint(light, pixels, k, b)) continue;
        const double longitude = std::atan2(b[0], b[2]) * 180.0 / kPi,
                     latitude = std::asin(b[1]) * 180.0 / kPi;
        const int row =
            std::min(static_cast<int>((latitude + 90.0) / 180.0 * kReliefHeight), kReliefHeight - 1);
        const int column =
            std::min(static_cast<int>((longitude + 180.0) / 360.0 * kReliefWidth), kReliefWidth - 1);
        const TexelLight t = ReliefTexelLight(cache, light, row, column);
        // The Sun's elevation over the mean ground there, degrees.
        const double sunElevation =
            std::asin(b[0] * light.sun[0] + b[1] * light.sun[1] + b[2] * light.sun[2]) * 180.0 / kPi;
        byElevation[std::min(std::max(static_cast<int>(std::floor(sunElevation / 5.0)) + 1, 0), 9)] += 1;
        if (t.sunFraction < 0.5f) {
            ++castShadow;
        } else if (t.cosIncidence <= 0.0f) {
            ++facetFromSun;
        } else if (InReliefShadow(cache, light, b)) {
            ++nearShadow;
        } else {
            ++other;
        }
        if (where.size() <= 40 || k == where.front() || !InReliefShadow(cache, light, b))
            std::printf(
                "  r %.3f  lon %7.2f lat %6.2f  Sun at %5.1f deg  cos i %6.3f  cos e %6.3f  sun %.2f  grey "
                "%.0f\n",
                disc.radius[k], longitude, latitude, sunElevation, t.cosIncidence, t.cosEmission,
                t.sunFraction, disc.value[static_cast<size_t>(k) * channels]);
    }
    std::printf(
        "under them: shadow by the horizon map %d, other facet turned from the Sun %d, a shadow beside "
        "%d, no shadow %d\n",
        castShadow, facetFromSun, nearShadow, other);
    std::printf("the Sun over the mean ground there: under 0: %d", byElevation[0]);
    for (int k = 1; k < 10; ++k) std::printf(", %d-%d: %d", 5 * (k - 1), 5 * k, byElevation[k]);
    std::printf(" (degrees)\n");
    if (onSky) {
        const double flattening = AirFlattening(sky.apparentHeight, sky.semiDiameter);
        float air[3];
        AirColour(sky.apparentHeight, air);
        std::printf(
            "apparent height %.2f deg, face angle %.1f deg: air's colour %.3f %.3f %.3f, flattening %.3f\n",
            sky.apparentHeight, sky.faceAngle, air[0], air[1], air[2], flattening);
    }
    if (!out.empty()) WritePpm(out, onSky ? OnSky(disc, sky) : disc);
    return 0;
}
