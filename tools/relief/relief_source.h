// The relief map from its sources (the normal and horizon pictures of the LOLA elevation
// model, resources/source/moon/ORIGIN.md) and its packed form for the installer.
#ifndef SELENARIUM_TOOLS_RELIEF_RELIEF_SOURCE_H
#define SELENARIUM_TOOLS_RELIEF_RELIEF_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "png_reader.h"
#include "data_files/relief_map.h"

// What is stored: texels within these angles of the near side's centre (the map fades out
// at 102 degrees; the coarser horizon grid keeps one texel more).
const double kNormalCoverDegrees = 102.0;
const double kHorizonCoverDegrees = 103.0;
// The shipped pack's tolerance: every stored byte within 1 of the source's (0.2 degree of
// a normal's tilt, some 0.4 degree of a horizon's elevation near level).
const int kShippedReliefTolerance = 1;

// Angle in degrees between the centre of texel (row from the south, column) of a width x
// height equirectangular grid and the near side's centre.
double TexelAngleFromCentre(int width, int height, int row, int column);

// Each row's span of texels within `cover` degrees of the near side's centre.
std::vector<ReliefSpan> CoverSpans(int width, int height, double cover);

// The relief map from the 2048 x 1024 normal picture (RGB: east and north as 0.5 +
// component; the up component follows from them) and horizon picture (RGBA: N, E, S, W),
// rows north first as the pictures store them. The horizons are halved: each texel of the
// horizon grid holds the highest horizon of its 2 x 2 block, so that a thin wall keeps its
// shadow (a shadow's edge may move out by up to one relief texel, 5 km). False with a
// message otherwise.
bool BuildReliefMap(const PngPicture& normals, const PngPicture& horizons, ReliefMap* map,
                    std::string* error);

// The pack file for `map` at `tolerance`; `coded` receives what unpacking it gives.
bool EncodeReliefPack(const ReliefMap& map, int tolerance, std::vector<uint8_t>* pack, ReliefMap* coded);

// Sine of a horizon byte's elevation, and the byte nearest a sine.
double HorizonSine(uint8_t byte);
uint8_t HorizonByte(double sine);

#endif
