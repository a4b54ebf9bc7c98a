// How the sky view's relit map reaches its texture, in portable arithmetic: where the
// relief file lies, which rectangle of the texture a band of relit rows covers, how many
// rows a frame uploads, and when a new light goes to a fresh texture instead of over the
// one on the screen. The OpenGL side (sky_light.cpp) follows it.
#ifndef SELENARIUM_SCENE_SKY_LIGHT_PLAN_H
#define SELENARIUM_SCENE_SKY_LIGHT_PLAN_H

#include <string>

#include "scene/moon_relight.h"

// The relief file beside the Moon map: the map's folder (up to its last '\' or '/') and
// kReliefFileName; the name alone when the path has no folder.
std::string ReliefPathBeside(const char* mapPath);

// A rectangle of the texture: rows [firstRow, endRow), columns [firstColumn, endColumn).
struct TextureBand {
    int firstRow = 0, endRow = 0;
    int firstColumn = 0, endColumn = 0;
};

// The texels of rows [firstRow, endRow) of a width x height map that a relight with `light`
// writes (RelitSpan), as one rectangle: from the westernmost first column to the
// easternmost last one. Empty columns (firstColumn == endColumn) when it writes none.
TextureBand RelitBand(const RelightLight& light, int width, int height, int firstRow, int endRow);

// Bytes a drawn frame uploads at most, so that no frame waits long for the driver; the rows
// of a band are as many as fit (at least one).
const int kUploadBytesPerFrame = 512 * 1024;
int UploadRowsPerFrame(int width, int channels);

// Whether `next` must be uploaded to a fresh texture and shown once whole, rather than band
// by band over the texture on the screen: its bytes a texel differ (an eclipse began or
// ended), or the Sun or the observer moved by more than kSeamlessDegrees as seen from the
// Moon (after a leap of the clock), where the rows already uploaded would stand out from
// the rest for the frames the upload takes. Ordinary relights move the light by a hundredth
// of a degree: a seam of less than a grey level.
const double kSeamlessDegrees = 0.1;
bool RelightNeedsFreshTexture(const RelightLight& shown, const RelightLight& next);

#endif
