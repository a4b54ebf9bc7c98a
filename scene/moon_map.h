// The globe's map as the saver holds it: which part of a bitmap file is the map, where
// the near side lies in it, and the halving that suits the screen and the graphics driver.
// Portable; the texture loader uses it.
//
// A map is an equirectangular picture of the globe, rows bottom-up: texture s runs with
// longitude, t = (latitude + 90) / 180. A whole-globe map has longitude -180 at s = 0 and
// 0 (the near side's centre) at s = 0.5; the older near-side picture held longitudes
// -90 ... +90 in its left half (0 at s = 0.25) and 255 all over its right half.
#ifndef SELENARIUM_SCENE_MOON_MAP_H
#define SELENARIUM_SCENE_MOON_MAP_H

#include <cstddef>

// The map's width in a bitmap file of the given sides: the left half of a file four
// times as wide as it is high (as the picture unpacker writes the globe map), else the
// whole width.
int MapWidthInFile(int fileWidth, int fileHeight);

// Texture s of longitude 0 in a map whose `valid` leading bytes (of width x height) were
// read: 0.25 for a whole near-side picture (its right half all 255), else 0.5.
double MapCentreS(const unsigned char* pixels, int width, int height, size_t valid);

// How many times to halve a width x height map so that it fits a driver taking at most
// `largestSide` texels a side (0: any) and holds no more than about two texels per pixel
// across the near side of a disc `discPixels` across (it keeps at least `discPixels`, and
// for the screen's sake never goes below kSmallestScreenMapWidth). -1 when no halving makes
// it fit the driver.
const int kSmallestScreenMapWidth = 256;
int MapHalvings(int width, int height, double discPixels, int largestSide);

// Averages each 2 x 2 block of a grey picture in place (rounding half up), halving both
// sides; `valid` leading bytes were read and the rest is missing. Returns how many leading
// texels of the halved picture come from read bytes only. Sides below 2 stay as they are.
size_t HalveGreyPicture(unsigned char* pixels, int& width, int& height, size_t valid);

#endif
