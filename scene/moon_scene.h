// The Moon scene as a program hosts it: start it in a window whose GL context is current,
// draw it frame by frame, finish it before the context goes. The host owns the MoonScene
// record (scene_state.h) and passes it to every call; the scene keeps nothing of its own.
#ifndef SELENARIUM_SCENE_MOON_SCENE_H
#define SELENARIUM_SCENE_MOON_SCENE_H

#include "scene/scene_geometry.h"

struct MoonScene;

// What the scene needs of the GL pixel format.
constexpr bool kMoonSceneDoubleBuffer = true;
constexpr int kMoonSceneDepthBits = 16;

// One frame's facts from the host: the window's client size, the Moon's area in it (the
// primary monitor, or the whole client area) and a millisecond clock for the stars.
struct SceneFrameInput {
    int width;
    int height;
    PixelRect moonArea;
    unsigned long tickMs;
};

// Reads the settings, loads the textures, makes the stars. `preview`: the small picture in
// the display control panel. Always true: a scene without textures draws a grey globe.
bool StartMoonScene(MoonScene& scene, bool preview, const SceneFrameInput& frame);

// One frame: the sky, every fourth frame the moon state from the clock, the panel, the stars
// and the globe; then the host swaps the buffers.
void DrawMoonScene(MoonScene& scene, const SceneFrameInput& frame);

// Gives back every GL resource and font the scene made.
void FinishMoonScene(MoonScene& scene);

#endif
