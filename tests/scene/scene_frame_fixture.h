// The scene in a real GL context under Wine, without the saver shell: a window of its
// own, bitmap files written for the test, and reading back textures and the back buffer.
#ifndef SELENARIUM_TESTS_SCENE_SCENE_FRAME_FIXTURE_H
#define SELENARIUM_TESTS_SCENE_SCENE_FRAME_FIXTURE_H

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ephemeris/moon_ephemeris.h"
#include "scene/scene_state.h"
#include "scene_host.h"
#include "settings/settings_store.h"

namespace scene_frame {

const int kScreenW = 1024, kScreenH = 768;

inline void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// An 8-bit bottom-up bitmap with a grey-ramp colour table; pixel j holds j * 7, or
// pixel(j) when given.
template <typename Pixel>
std::vector<unsigned char> GreyBitmapOf(int32_t width, int32_t height, size_t pixelBytes, Pixel pixel,
                                        uint16_t bits = 8) {
    const uint32_t offset = 54 + 1024;
    std::vector<unsigned char> b(offset + pixelBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<unsigned char>(bits);
    for (int k = 0; k < 256; ++k)
        b[54 + 4 * k] = b[55 + 4 * k] = b[56 + 4 * k] = static_cast<unsigned char>(k);
    for (size_t j = 0; j < pixelBytes; ++j) b[offset + j] = pixel(j);
    return b;
}

inline std::vector<unsigned char> GreyBitmap(int32_t width, int32_t height, size_t pixelBytes,
                                             uint16_t bits = 8) {
    return GreyBitmapOf(
        width, height, pixelBytes, [](size_t j) { return static_cast<unsigned char>(j * 7); }, bits);
}

inline std::string WriteTemp(const std::vector<unsigned char>& bytes) {
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "scn", 0, path);
    FILE* f = std::fopen(path, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

struct TextureImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // a luminance texture reads back as (L, 0, 0, A)
};

inline TextureImage ReadTexture(const MoonScene& scene, SceneTexture which) {
    TextureImage image;
    glBindTexture(GL_TEXTURE_2D, scene.resources.textures[which]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    if (!image.rgba.empty()) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    return image;
}

// Whether a back-buffer pixel differs visibly from the sky colour (5, 10, 30).
inline bool NotSky(const std::vector<unsigned char>& pixels, int x, int yFromBottom, int width = kScreenW) {
    const unsigned char* p = &pixels[(static_cast<size_t>(yFromBottom) * width + x) * 3];
    return std::abs(p[0] - 5) + std::abs(p[1] - 10) + std::abs(p[2] - 30) > 24;
}

inline int CountNotSky(const std::vector<unsigned char>& pixels, int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += NotSky(pixels, x, y) ? 1 : 0;
    return count;
}

// Pixels of the disc from the middle of a width x height back buffer outwards along
// (dx, dy), until the sky.
inline int DiscRun(const std::vector<unsigned char>& pixels, int width, int height, int dx, int dy) {
    int run = 0;
    for (int x = width / 2 + dx, y = height / 2 + dy; x >= 0 && y >= 0 && x < width && y < height;
         x += dx, y += dy) {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        if (std::abs(p[0] - 5) + std::abs(p[1] - 10) + std::abs(p[2] - 30) <= 24) break;
        ++run;
    }
    return run;
}

inline void SetSkyViewSetting(int value) {
    ASSERT_TRUE(EnsureSettingsKey());
    ASSERT_TRUE(WriteSetting(kSettingsSubKey, kSettingSkyView, &value, sizeof value));
}

class SceneFrameTest : public ::testing::Test {
  protected:
    SceneHost host = {};
    MoonScene scene;
    std::vector<std::string> files;

    // A new scene in a window of its own; the classic view unless a test asks otherwise.
    // The scene starts with StartSceneInHost, or a test loads its textures alone.
    void Open(bool preview, int width = kScreenW, int height = kScreenH, int skyView = 0) {
        SetSkyViewSetting(skyView);
        ASSERT_TRUE(OpenSceneHost(&host, width, height, preview));
        scene = MoonScene{};
        scene.preview = preview;
    }
    // The scene gives its resources back before its window goes.
    void Close() {
        if (host.window != nullptr) FinishMoonScene(scene);
        CloseSceneHost(&host);
    }
    void TearDown() override {
        Close();
        for (const std::string& f : files) DeleteFileA(f.c_str());
    }
    std::string Temp(const std::vector<unsigned char>& bytes) {
        files.push_back(WriteTemp(bytes));
        return files.back();
    }
    void LoadTextures(bool preview, const std::string& path) {
        scene.preview = preview;
        if (!scene.resources.texturesMade) glGenTextures(SceneTextureNames, scene.resources.textures);
        scene.resources.texturesMade = true;
        LoadMoonTextures(scene, path.c_str());
    }
};

}  // namespace scene_frame

#endif
