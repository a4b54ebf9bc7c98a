// The sky view's light worked out on the processor (moon_relight.h) as the scene runs it:
// the map's albedo and the relief, kept from the texture's load; one relight on the first
// frame, so that it already shows the Moon lit; then, whenever the light has moved enough
// (about once a minute, back to back during an eclipse), a relight on a worker thread while
// the frames go on, and its rows uploaded to the globe's texture in bands over the next
// frames. The preview, a map that is not the whole globe and a scene without its map keep
// OpenGL's light.
//
// Threads: the worker is the one thread of the saver besides the one that owns the window
// and the GL context. It only runs RelightRows on a pass the drawing thread prepared,
// writing `pixels`; the drawing thread touches neither the pass nor `pixels` from handing
// the pass over (the `wake` event) until the worker says it is done (`done`). Closing sets
// `cancel`, which the relight reads before every row, and waits for the thread to end.
#ifndef SELENARIUM_SCENE_SKY_LIGHT_H
#define SELENARIUM_SCENE_SKY_LIGHT_H

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "scene/moon_relight.h"

struct MoonScene;

struct SkyLight {
    int width = 0, height = 0;
    std::vector<uint8_t> albedo;  // the map as its texture holds it: positive grey, rows from the south
    ReliefCache cache;
    bool relief = false;    // the relief file was read (else the photometry without relief)
    bool rgbTaken = false;  // the driver takes an RGB texture of the map's size (eclipses)
    RelightLight wanted;    // the light of the last moon-state update
    // What the globe's texture shows: a relight (lit), or the map under OpenGL's light.
    bool lit = false;
    RelightLight shown;
    // The relight in progress: worked out (on the worker, or on the drawing thread in bands
    // when there is none), then uploaded band by band.
    enum Stage { Idle, Relighting, Uploading };
    Stage stage = Idle;
    RelightLight next;
    RelightPass pass;
    std::vector<uint8_t> pixels;
    int pixelChannels = 0;
    int relitRow = 0;      // without a worker: the rows relit so far
    int uploadRow = 0;     // the next row to upload
    bool toFresh = false;  // into a fresh texture, shown once whole (RelightNeedsFreshTexture)
    // The worker.
    HANDLE thread = nullptr;
    HANDLE wake = nullptr;
    std::atomic<bool> cancel{false}, quit{false};
    std::atomic<bool> running{false};  // the worker is inside a relight
    std::atomic<bool> done{false};     // the worker finished the pass it was handed
    int rowsDone = 0;                  // the rows it wrote, set before `done`
    // Counts, for tests and benchmarks.
    long relights = 0;
    long cancelled = 0;
};

// Closes the worker (cancelling a relight it runs, without waiting for the relight) and
// frees the light; the texture stays as it is.
void StopSkyLight(MoonScene& scene);

// Keeps the map's albedo (taken over from `albedo`, width x height, the texture's content)
// and reads the relief beside `mapPath`, for a relit sky view; stops a light made before.
// Does nothing for the preview, the classic view or a map the relight cannot light.
void StartSkyLight(MoonScene& scene, std::vector<unsigned char>& albedo, int width, int height,
                   const char* mapPath);

// After a moon-state update: the light it gives (the eclipse's shadow included), and on
// the first one the relight of the whole map, uploaded at once.
void TakeSkyLight(MoonScene& scene);

// Every drawn frame: starts a relight when the light has moved (or always, with the
// tuning's relightAlways), takes a finished one and uploads its next band.
void AdvanceSkyLight(MoonScene& scene);

// Whether the globe's texture shows a relight (the globe pass then draws it unlit).
bool SkyLightShown(const MoonScene& scene);

// The shown light's exposure (EclipseExposure): 1 but during an eclipse.
double SkyLightExposure(const MoonScene& scene);

#endif
