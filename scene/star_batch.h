// The star pass as a handful of vertex arrays: every star's rays as lines, its round core
// as a square cut from a small sprite texture, and the flare's rays, core and glow, built
// for one frame from the star field. The pass draws each array in one call, with nothing
// changed between the stars. Portable: the arrays and the sprite image are plain numbers.
#ifndef SELENARIUM_SCENE_STAR_BATCH_H
#define SELENARIUM_SCENE_STAR_BATCH_H

#include <vector>

#include "scene/scene_geometry.h"
#include "scene/star_motion.h"

// The vertices of one draw call: positions (x, y, z), colours (r, g, b, a) and, for the
// sprites, texture coordinates (s, t).
struct StarVertices {
    std::vector<float> points;
    std::vector<float> colours;
    std::vector<float> textureCoords;
};

// One frame's stars in the order they are drawn. Each star's long crosses come before the
// cores and its short crosses after them: the cores lie nearer than the rays, so a short
// ray hides behind the core and a long one shows through where the core is translucent.
struct StarBatch {
    StarVertices firstRays;  // lines: each star's long cross and its 45-degree cross
    StarVertices cores;      // quads: each star's core
    StarVertices lastRays;   // lines: each star's crosses at +22 and -22 degrees, then the flare's rays
    StarVertices flare;      // quads: the flare's core and its four glow layers; none while it is dark
};

// What the batch takes of the frame: the sky's extent in scene units (the star grid is
// spread over it), whether this is the small preview, and the sky's colour, into which
// every ray fades.
struct StarBatchFrame {
    SceneExtent sky;
    bool preview;
    float skyColour[3];
};

// Fills `batch` (its arrays' memory is kept from frame to frame) with the field's stars
// at their present brightness and the flare at its present size and light.
void BuildStarBatch(const StarField& field, const StarBatchFrame& frame, StarBatch& batch);

// The sprite texture: square cells side by side, each a picture of one round thing on a
// transparent ground, drawn with nearest-texel sampling so a core covers the pixels a
// polygon of its shape would.
const int kStarSpriteCell = 64;
const int kStarSpriteWidth = 4 * kStarSpriteCell;
const int kStarSpriteHeight = kStarSpriteCell;
enum StarSprite {
    CoreSprite = 0,       // a star's core: a small sphere lit from the upper right, bluish in its shade
    FlareCoreSprite = 1,  // the flare's core: a small white diamond
    GlowSprite = 2        // one layer of the flare's glow: faint, brightest in the middle
};

// The sprite image, RGBA, kStarSpriteWidth x kStarSpriteHeight, row 0 first.
std::vector<unsigned char> MakeStarSprites();

#endif
