// The scene driven frame by frame in a real GL context under Wine: texture loading,
// preview pacing and star count, the text cache, the settings read at set-up, and the
// disc's shape in windows of any size, a one-pixel or zero-height one included.
#include "scene_frame_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "scene/moon_alpha.h"

using namespace scene_frame;

// GreyBitmap(w, h, w * h) supplies one byte per pixel, and pixel j holds j * 7 cut to a byte. The
// moon texture must carry 255 minus that byte as grey, and as alpha the limb mask centred on
// column w / 2, matching mapCentreS of 0.5.
TEST_F(SceneFrameTest, FullScreenTextureIsTheFileInvertedWithTheLimbMaskAsAlpha) {
    Open(false);
    const int w = 64, h = 32;
    LoadTextures(false, Temp(GreyBitmap(w, h, w * h)));
    ASSERT_TRUE(scene.resources.textureLoaded);
    const TextureImage moon = ReadTexture(scene, MoonTexture);
    ASSERT_EQ(w, moon.width);
    ASSERT_EQ(h, moon.height);
    // Grey and alpha only: the limb's lobe on the whole-globe map's near side (column W/2).
    GLint luminance = 0, red = 0;
    // These queries read whatever texture is bound to GL_TEXTURE_2D, so they stay ahead of the rim
    // and glow reads below.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    EXPECT_EQ(8, luminance);
    EXPECT_EQ(0, red);
    EXPECT_DOUBLE_EQ(0.5, scene.resources.mapCentreS);
    std::vector<unsigned char> limb(w * h);
    MakeLimbMaskCentredOn(limb.data(), w, h, w / 2);
    for (int j = 0; j < w * h; ++j) {
        // The cast wraps: j = 1 stores 7 and expects 248, and j = 37 stores 259 mod 256 = 3 and
        // expects 252.
        const unsigned char stored = static_cast<unsigned char>(j * 7);
        ASSERT_EQ(255 - stored, moon.rgba[4 * j]) << j;
        ASSERT_EQ(limb[j], moon.rgba[4 * j + 3]) << j;
    }
    const TextureImage rim = ReadTexture(scene, RimTexture);
    // The rim is an eighth of the map each way, 8 x 4 texels here, while the glow stays 32 x 16
    // whatever the file.
    EXPECT_EQ(w / 8, rim.width);
    EXPECT_EQ(h / 8, rim.height);
    EXPECT_EQ(215, rim.rgba[2]);
    const TextureImage glow = ReadTexture(scene, GlowTexture);
    ASSERT_EQ(32, glow.width);
    ASSERT_EQ(16, glow.height);
    EXPECT_EQ(16, glow.rgba[3]);                // first row
    EXPECT_EQ(0, glow.rgba[(8 * 32) * 4 + 3]);  // middle row
}

// In preview texel j's first channel is the stored byte j * 7, with no inversion. A zero width
// from ReadTexture is taken as no rim texture.
TEST_F(SceneFrameTest, PreviewTextureIsTheFileAsStoredAndBuildsNoRim) {
    Open(true);
    const int w = 16, h = 8;
    LoadTextures(true, Temp(GreyBitmap(w, h, w * h)));
    ASSERT_TRUE(scene.resources.textureLoaded);
    const TextureImage moon = ReadTexture(scene, MoonTexture);
    ASSERT_EQ(w * h * 4, static_cast<int>(moon.rgba.size()));
    for (int j = 0; j < w * h; ++j) ASSERT_EQ(static_cast<unsigned char>(j * 7), moon.rgba[4 * j]) << j;
    EXPECT_EQ(0, ReadTexture(scene, RimTexture).width);
}

// Only 10 pixel bytes follow a 16 x 8 header, so texels 10 to 127 must be zero in all four
// channels: neither inverted to 255 nor given the limb mask's alpha.
TEST_F(SceneFrameTest, ShortPixelDataLeavesTheRestTransparentBlack) {
    Open(false);
    LoadTextures(false, Temp(GreyBitmap(16, 8, 10)));
    ASSERT_TRUE(scene.resources.textureLoaded);
    const TextureImage moon = ReadTexture(scene, MoonTexture);
    ASSERT_EQ(16, moon.width);
    for (int j = 10; j < 16 * 8; ++j) {
        for (int c = 0; c < 4; ++c) ASSERT_EQ(0, moon.rgba[4 * j + c]) << j;
    }
}

TEST_F(SceneFrameTest, UnusableFilesLeaveTheGlobeUntexturedAndStillBuildTheBands) {
    Open(false);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> truncated = GreyBitmap(16, 8, 0);
    truncated.resize(30);
    // 0x40000000 squared is more pixels than a 32-bit count holds. The 16-bit case has the byte
    // count its depth needs, 256 for 16 x 8, and is still refused.
    const Case cases[] = {
        {"16 bits", GreyBitmap(16, 8, 256, 16)},
        {"negative height", GreyBitmap(16, -8, 128)},
        {"zero height", GreyBitmap(16, 0, 0)},
        {"not a power of two", GreyBitmap(24, 8, 192)},
        {"absurd size", GreyBitmap(0x40000000, 0x40000000, 64)},
        {"truncated header", truncated},
    };
    for (const Case& c : cases) {
        LoadTextures(false, Temp(c.bytes));
        // Every case leaves the globe untextured, yet the glow and the rim are still built at
        // their own sizes, 32 and 256 wide.
        EXPECT_FALSE(scene.resources.textureLoaded) << c.what;
        EXPECT_EQ(32, ReadTexture(scene, GlowTexture).width) << c.what;
        EXPECT_EQ(256, ReadTexture(scene, RimTexture).width) << c.what;
    }
    // "null" is the texture path set-up stores when none is set, as the settings test shows, and
    // it must load nothing.
    LoadTextures(false, "null");
    EXPECT_FALSE(scene.resources.textureLoaded);
    LoadTextures(false, "C:\\no\\such\\folder\\moon_2048x1024.bmp");
    EXPECT_FALSE(scene.resources.textureLoaded);
}

TEST_F(SceneFrameTest, PreviewDrawsEverySecondCallAndOnlyTheFirstTwentyStars) {
    Open(true);
    StartSceneInHost(scene, host);
    // Stars 0..19 along the top left, the rest along the top right, above the globe.
    for (int i = 0; i < kStarCount; ++i) {
        StarEntry& star = scene.animation.stars.stars[i];
        // Star 19 sits at x = 52.5 and star 20 at x = 67, so the two groups are apart where the
        // counted bands are split.
        star.x = i < 20 ? 5.0 + 2.5 * i : 67.0 + 0.6 * (i - 20);
        star.y = 95.0;
        star.brightness = 1.0;
    }
    DrawSceneInHost(scene, host);  // counter 0: drawn
    std::vector<unsigned char> pixels = ReadBackBuffer(host);
    // ReadBackBuffer's rows run bottom-up, so this band is the window's top tenth.
    const int topBand0 = kScreenH * 90 / 100, topBand1 = kScreenH;
    EXPECT_GT(CountNotSky(pixels, 0, kScreenW * 60 / 125, topBand0, topBand1), 20);
    EXPECT_EQ(0, CountNotSky(pixels, kScreenW * 64 / 125, kScreenW, topBand0, topBand1));

    // Clearing to pure red lets a call that draws nothing leave red at pixel (512, 384).
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSceneInHost(scene, host);  // counter 1: nothing drawn
    pixels = ReadBackBuffer(host);
    EXPECT_EQ(255, pixels[(384 * kScreenW + 512) * 3]);
    EXPECT_EQ(0, pixels[(384 * kScreenW + 512) * 3 + 1]);
    DrawSceneInHost(scene, host);  // counter 2: drawn again
    pixels = ReadBackBuffer(host);
    // Row 700 from the bottom, column 20, lies top left; anything but full red there shows the
    // third call drew.
    EXPECT_NE(255, pixels[(700 * kScreenW + 20) * 3]);
}

TEST_F(SceneFrameTest, FullScreenDrawsEveryStarAndEveryCall) {
    Open(false);
    StartSceneInHost(scene, host);
    for (int i = 0; i < kStarCount; ++i) {
        StarEntry& star = scene.animation.stars.stars[i];
        star.x = i < 20 ? 5.0 + 2.5 * i : 67.0 + 0.6 * (i - 20);
        star.y = 95.0;
        star.brightness = 1.0;
    }
    scene.settings.showText = false;
    DrawSceneInHost(scene, host);
    EXPECT_NE(0, scene.animation.moon.sunAltitude);  // the first frame computes the moon state
    DrawSceneInHost(scene, host);
    const std::vector<unsigned char> pixels = ReadBackBuffer(host);
    EXPECT_GT(CountNotSky(pixels, kScreenW * 64 / 125, kScreenW, kScreenH * 90 / 100, kScreenH), 100);
}

TEST_F(SceneFrameTest, CachedTextGivesTheSamePixelsAsFreshlyRenderedText) {
    Open(false);
    StartSceneInHost(scene, host);
    // One frame's facts for all four frames: no time passes for the stars between them.
    const SceneFrameInput frame = HostFrame(host);
    // Up to five attempts, because an attempt whose four frames straddle a change of the clock's
    // second is dropped.
    bool compared = false;
    for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
        const std::time_t before = std::time(nullptr);
        scene.animation.frameCounter = -1;  // frame 0 updates the moon state, frames 1..3 reuse it
        scene.animation.linkFrame = 10;     // the web address: drawn, still invisible, in every frame
        // Frames 0 and 1 render text afresh and frames 2 and 3 use the cache. Only the second of
        // each pair is read, so both compared frames start from the GL state a previous frame
        // left.
        scene.tuning.textCache = false;
        DrawMoonScene(scene, frame);  // also leaves blending on for the next frame's text
        DrawMoonScene(scene, frame);
        const std::vector<unsigned char> fresh = ReadBackBuffer(host);
        scene.tuning.textCache = true;
        DrawMoonScene(scene, frame);
        DrawMoonScene(scene, frame);
        const std::vector<unsigned char> cached = ReadBackBuffer(host);
        if (std::time(nullptr) != before) continue;  // the clock text changed meanwhile
        compared = true;
        // Rows are bottom-up, so this is the lower left; over 500 non-sky pixels there show text
        // is drawn, or equal buffers would prove nothing.
        EXPECT_GT(CountNotSky(fresh, 0, kScreenW / 3, 0, kScreenH / 4), 500);  // the panel is there
        EXPECT_TRUE(fresh == cached);
    }
    EXPECT_TRUE(compared);
}

TEST_F(SceneFrameTest, SetUpReadsTheSettingsAndFillsInTheDefaults) {
    ASSERT_TRUE(EnsureSettingsKey());
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kestrelwick\\Selenarium\\Setting", 0,
                                           KEY_ALL_ACCESS, &key));
    for (const char* name : {"Language", "Latitude", "Longitude", "ShowText", "ShowStar", "textures00"})
        RegDeleteValueA(key, name);
    // With the values gone, set-up must write the language back, read here as 0, and fill in
    // latitude 40, both flags and the path "null".
    Open(false);
    StartSceneInHost(scene, host);
    EXPECT_EQ(UiEnglish, scene.settings.language);
    int language = -1;
    EXPECT_TRUE(ReadSetting(kSettingsSubKey, kSettingLanguage, &language, sizeof language));
    EXPECT_EQ(0, language);
    EXPECT_DOUBLE_EQ(40.0, scene.settings.latitude);
    EXPECT_TRUE(scene.settings.placeUnset);
    EXPECT_TRUE(scene.settings.showText);
    EXPECT_TRUE(scene.settings.showStars);
    EXPECT_STREQ("null", scene.settings.texturePathFull);
    Close();

    const int russian = 1;
    const double longitude = -71.25;
    const unsigned char off = 0;
    // Sizes match the C types: 4 bytes for the int, 8 for the double, 1 for the flag, and 9 for
    // the 8-character path with its terminating zero.
    RegSetValueExA(key, "Language", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&russian), 4);
    RegSetValueExA(key, "Longitude", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&longitude), 8);
    RegSetValueExA(key, "ShowStar", 0, REG_BINARY, &off, 1);
    RegSetValueExA(key, "textures00", 0, REG_BINARY, reinterpret_cast<const BYTE*>("C:\\m.bmp"), 9);
    Open(false);
    StartSceneInHost(scene, host);
    EXPECT_EQ(UiRussian, scene.settings.language);
    // With the language Russian and only a longitude stored, the default latitude is 55 rather
    // than 40, and placeUnset stays true.
    EXPECT_DOUBLE_EQ(55.0, scene.settings.latitude);
    EXPECT_DOUBLE_EQ(-71.25, scene.settings.longitude);
    EXPECT_TRUE(scene.settings.placeUnset);
    EXPECT_FALSE(scene.settings.showStars);
    EXPECT_STREQ("null", scene.settings.texturePathFull);  // a path stored as binary is no path
    RegCloseKey(key);
}

TEST_F(SceneFrameTest, TheDiscIsRoundAndWholeInBoxesOfAnyShape) {
    struct Case {
        int width, height;
        bool preview;
    };
    const Case cases[] = {{152, 112, true}, {640, 200, false}, {300, 500, false}, {1024, 768, false}};
    for (const Case& c : cases) {
        Open(c.preview, c.width, c.height);
        StartSceneInHost(scene, host);
        glClearColor(5.0f / 255.0f, 10.0f / 255.0f, 30.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The layout is updated from this window before UseMoonProjection, so the projection fits
        // this case's size.
        UpdateSceneLayout(scene, HostFrame(host));
        UseMoonProjection(scene);
        DrawMoonGlobe(scene, 0.0, 0.0, 1.0e19);  // the Sun behind the viewer: the whole disc lit
        const std::vector<unsigned char> pixels = ReadBackBuffer(host);
        // DiscRun is called out from the centre in each direction, plus the centre pixel. For 152
        // x 112 the bounds below give 78.4 < across <= 87.36.
        const int across =
            DiscRun(pixels, c.width, c.height, -1, 0) + DiscRun(pixels, c.width, c.height, 1, 0) + 1;
        const int up =
            DiscRun(pixels, c.width, c.height, 0, -1) + DiscRun(pixels, c.width, c.height, 0, 1) + 1;
        const int shorter = std::min(c.width, c.height);
        EXPECT_LE(std::abs(across - up), 2) << c.width << "x" << c.height << ": " << across << " by " << up;
        // 0.765 of the shorter side, a little less where the soft limb meets the sky.
        EXPECT_GT(across, 0.70 * shorter) << c.width << "x" << c.height;
        EXPECT_LE(across, 0.78 * shorter) << c.width << "x" << c.height;
        Close();
    }
}

TEST_F(SceneFrameTest, OnePixelAndZeroHeightWindowsDrawWithoutErrors) {
    for (const int height : {1, 0}) {
        // Tried at 1 x 1 and 300 x 0; both must give finite extents, as SceneExtentFor gives 50000
        // x 100 units for 500 x 0.
        Open(false, height == 0 ? 300 : 1, height);
        StartSceneInHost(scene, host);
        // Errors left from set-up are drained, so the check sees only what the two frames raise.
        while (glGetError() != GL_NO_ERROR) {}
        DrawSceneInHost(scene, host);
        DrawSceneInHost(scene, host);
        EXPECT_EQ(GL_NO_ERROR, static_cast<int>(glGetError())) << "height " << height;
        EXPECT_TRUE(std::isfinite(scene.layout.moonExtent.width) &&
                    std::isfinite(scene.layout.moonExtent.height));
        EXPECT_TRUE(std::isfinite(scene.layout.skyExtent.width) &&
                    std::isfinite(scene.layout.skyExtent.height));
        EXPECT_GT(scene.layout.moonExtent.width, 0.0);
        Close();
    }
}
