// Draws the star pass alone for a fixed star field and writes the picture, so the stars'
// look can be compared with a frozen picture whatever random generator the scene uses.
//   star_field_shot.exe WxH [/preview] OUT.ppm
// The field: 100 stars and the flare half-way up its flash, every value drawn from the
// sequence below (the classic runtime's formula, seeded here), over the cleared sky.
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "scene/scene_state.h"
#include "scene_host.h"

namespace {

unsigned long sequence = 20051017;

int Next() {
    sequence = (sequence * 214013ul + 2531011ul) & 0xFFFFFFFFul;
    return static_cast<int>((sequence >> 16) & 0x7FFF);
}

double Draw() { return Next() % 1000; }

// Every star's place, size, angle and brightness; the flare at (80, 70), 9.5 units across,
// at 0.8 of its light.
void FillTestField(StarField& field) {
    for (int i = 0; i < kStarCount; ++i) {
        StarEntry& star = field.stars[i];
        star.x = Draw() * kStarGridWidth * 0.001;
        star.y = Draw() * kStarGridHeight * 0.001;
        star.size = Draw() * 0.0008 + 0.2;
        star.baseBrightness = 0.0;
        star.phase = 0.0;
        star.brightness = 0.2 + Draw() * 0.0008;  // 0.2 .. 1
        star.angle = (Next() % 4) * 45.0 - 90.0;
    }
    StarEntry& flare = field.stars[kStarCount];
    flare = StarEntry{80.0, 70.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    field.extraCount = 0;
    field.flareSize = 9.5;
    field.flareAlpha = 0.8;
}

bool WritePpm(const char* path, const std::vector<unsigned char>& bottomUp, int width, int height) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    bool ok = true;
    for (int y = height - 1; y >= 0 && ok; --y) {
        const size_t row = static_cast<size_t>(width) * 3;
        ok = std::fwrite(&bottomUp[static_cast<size_t>(y) * row], 1, row, f) == row;
    }
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    const bool preview = argc == 4 && std::strcmp(argv[2], "/preview") == 0;
    if ((argc != 3 && !preview) || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: star_field_shot WxH [/preview] OUT.ppm\n");
        return 2;
    }
    const char* out = argv[argc - 1];
    SceneHost host = {};
    if (!OpenSceneHost(&host, width, height, preview)) {
        std::fprintf(stderr, "no GL window\n");
        return 1;
    }
    const std::unique_ptr<MoonScene> owned(new MoonScene());  // too large for the stack
    MoonScene& scene = *owned;
    StartSceneInHost(scene, host);
    FillTestField(scene.animation.stars);
    UpdateSceneLayout(scene, HostFrame(host));

    glClearColor(kSkyColour[0], kSkyColour[1], kSkyColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UseSkyProjection(scene);
    DrawStarField(scene);
    const bool written = WritePpm(out, ReadBackBuffer(host), width, height);
    FinishMoonScene(scene);
    CloseSceneHost(&host);
    if (!written) std::fprintf(stderr, "cannot write %s\n", out);
    return written ? 0 : 1;
}
