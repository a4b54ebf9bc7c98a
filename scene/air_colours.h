// The air over the sky view's globe: each vertex's colour multiplied by the air's colour
// (air_mass.h) at the apparent height where the vertex shows on the disc, so that the lower
// limb of a rising Moon is redder and dimmer than the upper one. Portable; the globe pass
// draws with the colours, the relit map staying grey.
#ifndef SELENARIUM_SCENE_AIR_COLOURS_H
#define SELENARIUM_SCENE_AIR_COLOURS_H

#include <vector>

#include "scene/globe_mesh.h"

// The heights the air's colour is worked out at across the disc, from the lower limb to
// the upper one; the vertices take it interpolated between them.
const int kAirColourSamples = 17;

// Multiplies the red, green and blue of `colours` (FillLimbColours' layout: red, green,
// blue, opacity per vertex of `mesh`) by the air's colour at each vertex's apparent height:
// the disc's centre at `centreHeight` (the Moon's apparent height, degrees), the vertex
// its view-frame height (the globe turned by `turn`, -1 to 1 across the disc) times the
// apparent semi-diameter, flattened by AirFlattening, above it. Opacities stay as they are.
void ColourByAir(const GlobeMesh& mesh, const GlobeTurn& turn, double centreHeight,
                 double semiDiameterDegrees, std::vector<float>& colours);

#endif
