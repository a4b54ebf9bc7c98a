#include "globe_map.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180;

}  // namespace

double AngleFromNearSideCentre(int width, int height, int row, int column) {
    const double longitude = (-180 + (column + 0.5) * 360 / width) * kDegree;
    const double latitude = (90 - (row + 0.5) * 180 / height) * kDegree;
    const double c = std::cos(latitude) * std::cos(longitude);
    return std::acos(std::max(-1.0, std::min(1.0, c))) / kDegree;
}

GreyPicture CutGlobeMap(const GreyPicture& map, const GlobeCut& cut) {
    GreyPicture out = map;
    const int w = map.width;
    for (int r = 0; r < map.height; ++r) {
        const uint8_t* row = &map.pixels[static_cast<size_t>(r) * w];
        double sum = 0;
        for (int c = 0; c < w; ++c) sum += row[c];
        const double mean = sum / w;
        for (int c = 0; c < w; ++c) {
            const double beyond = AngleFromNearSideCentre(w, map.height, r, c) - cut.keepRadius;
            if (beyond <= 0) continue;
            const double kept = beyond < cut.fadeWidth ? 1 - beyond / cut.fadeWidth : 0;
            out.pixels[static_cast<size_t>(r) * w + c] =
                static_cast<uint8_t>(std::floor(kept * row[c] + (1 - kept) * mean + 0.5));
        }
    }
    return out;
}

std::vector<uint8_t> NearSideMask(int width, int height, double radius) {
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            mask[static_cast<size_t>(r) * width + c] = AngleFromNearSideCentre(width, height, r, c) <= radius;
    return mask;
}

std::vector<uint8_t> LongitudeBandMask(int width, int height, double halfWidth) {
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            mask[static_cast<size_t>(r) * width + c] = std::fabs(-180 + (c + 0.5) * 360 / width) <= halfWidth;
    return mask;
}

double PicturePsnr(const GreyPicture& a, const GreyPicture& b, const std::vector<uint8_t>& mask) {
    double sse = 0, count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        if (!mask.empty() && !mask[i]) continue;
        const double d = static_cast<double>(a.pixels[i]) - b.pixels[i];
        sse += d * d;
        ++count;
    }
    if (count == 0) return 0;
    return sse > 0 ? 10 * std::log10(255.0 * 255.0 * count / sse) : 99.0;
}

std::vector<uint8_t> GlobePreviewTexture(const GreyPicture& map) {
    return GreyRampBitmap(ShrunkPicture(map, 16));
}
