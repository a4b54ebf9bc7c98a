// Shared inputs of the sky view's light tests and benchmark: the relief as the build ships
// it, the real Moon map at the texture's sizes, physical records and the disc as the viewer
// sees it.
#ifndef SELENARIUM_TESTS_RELIEF_MOON_LIGHT_FIXTURE_H
#define SELENARIUM_TESTS_RELIEF_MOON_LIGHT_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/moon_physical.h"
#include "scene/moon_relight.h"

std::string ShippedReliefPath();
std::string MoonSourcePath(const char* name);

// Built once: the shipped relief's cache, and one without relief.
const ReliefCache& ShippedCache();
const ReliefCache& SmoothCache();

// The Moon map (the whole-globe source) as a texture's albedo, width x width / 2, rows from
// the south, halved by 2 x 2 means as the saver halves it; built once per width.
const std::vector<uint8_t>& MoonAlbedo(int width);

// A physical record with the north pole up: the Sun over (90 - colongitude,
// subsolarLatitude), the observer over the libration point, the Moon at `distance` km.
MoonPhysicalRecord Record(double colongitude, double subsolarLatitude = 0.0, double librationLongitude = 0.0,
                          double librationLatitude = 0.0, double distance = 385000.0);

// Relights the whole target at once.
std::vector<uint8_t> Relight(const ReliefCache& cache, const RelightLight& light,
                             const std::vector<uint8_t>& albedo, int width);

// The disc as the viewer sees it (north up, no face turn), n x n samples over the square
// around it: the texel byte (first channel) under each sample, -1 off the disc. `radius`
// receives each sample's distance from the centre in disc radii.
std::vector<int> ViewDisc(const std::vector<uint8_t>& texture, int width, int channels,
                          const RelightLight& light, int n, std::vector<double>* radius = nullptr);

#endif
