#include "scene/sky_light_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data_files/relief_map.h"
#include "ephemeris/angles.h"

namespace {

double AngleBetween(const double a[3], const double b[3]) {
    const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c) * kDegreesPerRadian;
}

}  // namespace

std::string ReliefPathBeside(const char* mapPath) {
    const std::string path = mapPath != nullptr ? mapPath : "";
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return kReliefFileName;
    return path.substr(0, slash + 1) + kReliefFileName;
}

TextureBand RelitBand(const RelightLight& light, int width, int height, int firstRow, int endRow) {
    TextureBand band;
    band.firstRow = std::max(firstRow, 0);
    band.endRow = std::max(std::min(endRow, height), band.firstRow);
    int west = width, east = 0;
    for (int row = band.firstRow; row < band.endRow; ++row) {
        int first = 0, count = 0;
        RelitSpan(light, width, height, row, first, count);
        if (count <= 0) continue;
        west = std::min(west, first);
        east = std::max(east, first + count);
    }
    if (west < east) {
        band.firstColumn = west;
        band.endColumn = east;
    }
    return band;
}

int UploadRowsPerFrame(int width, int channels) {
    const long long rowBytes = static_cast<long long>(std::max(width, 1)) * std::max(channels, 1);
    return static_cast<int>(std::max(1LL, kUploadBytesPerFrame / rowBytes));
}

bool RelightNeedsFreshTexture(const RelightLight& shown, const RelightLight& next) {
    if (RelightChannels(shown) != RelightChannels(next)) return true;
    return !(AngleBetween(shown.sun, next.sun) <= kSeamlessDegrees &&
             AngleBetween(shown.view, next.view) <= kSeamlessDegrees);
}
