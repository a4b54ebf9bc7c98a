// A minimal stand-in for the screensaver shell, so the scene can be driven frame by
// frame in tests and benchmarks: one window with a double-buffered GL context, and the
// frame facts the shell would hand the scene.
#ifndef SELENARIUM_TESTS_SCENE_SCENE_HOST_H
#define SELENARIUM_TESTS_SCENE_SCENE_HOST_H

#include <windows.h>

#include <vector>

#include "scene/moon_scene.h"

struct SceneHost {
    HWND window;
    HDC dc;
    HGLRC context;
    int width;
    int height;
    bool preview;
    bool overMonitors;  // the window spans every monitor, the Moon on the primary one
};

// Opens a borderless window of the given size at the screen's top left corner, with
// its GL context current. `preview` is what the scene is started with, and the Moon's
// area is the whole window.
bool OpenSceneHost(SceneHost* host, int width, int height, bool preview);

// Opens the window over every monitor, as a full-screen run does, with the Moon's area
// on the primary monitor.
bool OpenSceneHostOverMonitors(SceneHost* host);
void CloseSceneHost(SceneHost* host);

// Dispatches pending messages.
void PumpSceneMessages();

// The frame facts of the host's window now, as the shell would give them.
SceneFrameInput HostFrame(const SceneHost& host);

// Starts the scene in the host's window, as the shell's first paint does.
bool StartSceneInHost(MoonScene& scene, const SceneHost& host);
// Draws one frame, as the shell's timer does.
void DrawSceneInHost(MoonScene& scene, const SceneHost& host);

// Reads the back buffer (RGB, bottom-up rows).
std::vector<unsigned char> ReadBackBuffer(const SceneHost& host);

#endif
