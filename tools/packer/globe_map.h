// Whole-globe Moon maps: the part of the surface the Earth can ever see, kept at full
// detail, the rest replaced by something that costs almost nothing to pack.
//
// A globe map is equirectangular, rows top to bottom: the centre of column c lies at
// selenographic longitude -180 + (c + 0.5) x 360 / W (east positive), the centre of row r
// at latitude 90 - (r + 0.5) x 180 / H (north positive).
#ifndef SELENARIUM_TOOLS_PACKER_GLOBE_MAP_H
#define SELENARIUM_TOOLS_PACKER_GLOBE_MAP_H

#include <cstdint>
#include <vector>

#include "pack_files.h"
#include "picture_packer.h"

struct GlobeCut {
    // Surface within this angle (degrees) of the near side's centre (longitude 0, latitude
    // 0) is kept as it is.
    double keepRadius = 90;
    // Beyond it the surface fades over this angle into its row's mean grey.
    double fadeWidth = 0;
};

// How the shipped globe map is made (selenarium-pack --globe). Libration lets the Earth see
// at most some 10 degrees beyond the mean limb; the observer's place adds about one more,
// which the fade still covers (that far beyond the limb is the disc's outermost 2 percent).
// The size weight keeps the near side and its 10-degree fringe above 36 dB PSNR.
struct GlobePackSettings {
    GlobeCut cut;
    PackOptions pack;
};
inline GlobePackSettings ShippedGlobeSettings() {
    GlobePackSettings settings;
    settings.cut.keepRadius = 100;
    settings.cut.fadeWidth = 2;
    settings.pack.choice.sizeWeight = 0.03;
    return settings;
}

// Angle in degrees between the centre of texel (row, column) of a W x H globe map and the
// near side's centre.
double AngleFromNearSideCentre(int width, int height, int row, int column);

// The map with everything beyond keepRadius + fadeWidth set to its row's mean grey.
GreyPicture CutGlobeMap(const GreyPicture& map, const GlobeCut& cut);

// 1 for every texel within `radius` of the near side's centre, else 0 (raster order).
std::vector<uint8_t> NearSideMask(int width, int height, double radius);

// 1 for every texel of the longitudes -halfWidth .. +halfWidth (degrees), at every latitude.
std::vector<uint8_t> LongitudeBandMask(int width, int height, double halfWidth);

// PSNR in dB of `b` against `a` (same size) over the texels whose mask byte is not 0, or
// over all texels when mask is empty; 99 when they agree exactly, 0 for no texels.
double PicturePsnr(const GreyPicture& a, const GreyPicture& b, const std::vector<uint8_t>& mask = {});

// The preview texture of a whole-globe map: the map shrunk 16 times in each direction by
// averaging (W/16 x H/16), positive, 8-bit with a grey-ramp colour table, rows bottom-up.
std::vector<uint8_t> GlobePreviewTexture(const GreyPicture& map);

#endif
