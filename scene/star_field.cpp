// The twinkling stars behind the Moon and the flare that flashes up now and then, drawn
// from a few vertex arrays (star_batch.h) in four calls.
#include "scene/scene_state.h"

#include <cstdlib>

namespace {

int RuntimeRandom() { return std::rand(); }

// The sprite texture, made at the first star pass: the cores' and the glow's pictures.
bool MakeStarSpriteTexture(SceneResources& resources) {
    if (resources.starSprites != 0) return true;
    glGenTextures(1, &resources.starSprites);
    if (resources.starSprites == 0) return false;
    const std::vector<unsigned char> image = MakeStarSprites();
    glBindTexture(GL_TEXTURE_2D, resources.starSprites);
    // Nearest texels: a core covers the pixels whose centres lie on its disc, no fringe.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kStarSpriteWidth, kStarSpriteHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    return true;
}

// One draw of a batch's array; the sprites' with their texture coordinates.
void DrawVertices(GLenum mode, const StarVertices& v) {
    if (v.points.empty()) return;
    const bool textured = !v.textureCoords.empty();
    glVertexPointer(3, GL_FLOAT, 0, v.points.data());
    glColorPointer(4, GL_FLOAT, 0, v.colours.data());
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, v.textureCoords.data());
    }
    glDrawArrays(mode, 0, static_cast<GLsizei>(v.points.size() / 3));
    if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

void DeleteStarSprites(MoonScene& scene) {
    if (scene.resources.starSprites != 0) glDeleteTextures(1, &scene.resources.starSprites);
    scene.resources.starSprites = 0;
}

// One screen's worth of stars, and more when the window spans further monitors.
void CreateStarField(MoonScene& scene) {
    FillStarField(&scene.animation.stars, RuntimeRandom);
    const SceneLayout& layout = scene.layout;
    AddExtraStars(&scene.animation.stars,
                  ExtraStarCount(kStarCount, layout.sky.width, layout.sky.height, layout.moon.width,
                                 layout.moon.height, kMaxExtraStars),
                  RuntimeRandom);
}

void AdvanceStars(MoonScene& scene, DWORD tickMs) {
    SceneAnimation& animation = scene.animation;
    const int steps = StarStepsDue(animation.starClock, tickMs);
    for (int i = 0; i < steps; ++i) AdvanceStarField(&animation.stars, RuntimeRandom);
}

void DrawStarField(MoonScene& scene) {
    SceneResources& resources = scene.resources;
    StarBatch& batch = resources.starBatch;
    const StarBatchFrame frame = {
        scene.layout.skyExtent, scene.preview, {kSkyColour[0], kSkyColour[1], kSkyColour[2]}};
    BuildStarBatch(scene.animation.stars, frame, batch);
    const bool sprites = MakeStarSpriteTexture(resources);

    // The colours are the stars' own, lit already: no light, blended by their alpha.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    DrawVertices(GL_LINES, batch.firstRays);
    if (sprites) {
        // The sprites' transparent ground leaves no depth behind, so the rays still show there.
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, resources.starSprites);
        DrawVertices(GL_QUADS, batch.cores);
        glDisable(GL_TEXTURE_2D);
    }
    DrawVertices(GL_LINES, batch.lastRays);
    if (sprites) {
        glEnable(GL_TEXTURE_2D);
        DrawVertices(GL_QUADS, batch.flare);
        glAlphaFunc(GL_ALWAYS, 0.0f);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // As the passes after it expect: texturing and the light on, no blending, no alpha test.
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}
