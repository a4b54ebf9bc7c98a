// The globe of the sky view as vertex arrays: a unit sphere in the body frame (sky_view.h)
// cut into slices of longitude and stacks of latitude, with the whole-globe map's texture
// coordinates, and the per-vertex opacity that makes its limb soft wherever it is turned.
// Portable; the globe pass hands the arrays to OpenGL.
#ifndef SELENARIUM_SCENE_GLOBE_MESH_H
#define SELENARIUM_SCENE_GLOBE_MESH_H

#include <vector>

#include "scene/sky_view.h"

struct GlobeMesh {
    int slices = 0;
    int stacks = 0;
    std::vector<float> points;            // x, y, z per vertex: position and normal alike
    std::vector<float> textureCoords;     // s, t per vertex
    std::vector<unsigned short> indices;  // triangles, counter-clockwise seen from outside
};

// Vertex (i, j), i = 0 ... slices, j = 0 ... stacks, lies at longitude -180 + 360 i / slices
// and latitude -90 + 180 j / stacks, with s = i / slices and t = j / stacks; the first and
// last columns meet on the far side's meridian. At most 255 x 255 cells.
void BuildGlobeMesh(GlobeMesh& mesh, int slices, int stacks);

// Colours for the mesh turned by `turn`: (grey, grey, grey, opacity) per vertex, the
// opacity the limb's at where the vertex lies on the disc.
void FillLimbColours(const GlobeMesh& mesh, const GlobeTurn& turn, float grey, std::vector<float>& colours);

#endif
