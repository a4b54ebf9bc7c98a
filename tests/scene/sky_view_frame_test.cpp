// The sky view drawn in a real GL context under Wine: the globe map's texture in both
// views, its halving, and the turned globe's picture: the face angle's direction, the
// libration band, the limb, the size by distance, earthshine and unusable ephemeris.
#include "scene_frame_fixture.h"
#include "ephemeris/angles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "scene/moon_alpha.h"
#include "scene/moon_map.h"

using namespace scene_frame;

namespace {

// A whole-globe map of `grey(longitude, latitude)` (positive, degrees), as the picture
// unpacker writes it: a negative in the left half of a file twice the map's width.
std::vector<unsigned char> UnpackedMap(int width, int height,
                                       const std::function<int(double, double)>& grey) {
    const int fileWidth = 2 * width;
    return GreyBitmapOf(fileWidth, height, static_cast<size_t>(fileWidth) * height, [&](size_t j) {
        const int row = static_cast<int>(j / fileWidth), column = static_cast<int>(j % fileWidth);
        if (column >= width) return static_cast<unsigned char>(255);
        const double longitude = -180.0 + (column + 0.5) * 360.0 / width;
        const double latitude = -90.0 + (row + 0.5) * 180.0 / height;
        return static_cast<unsigned char>(255 - grey(longitude, latitude));
    });
}

double GreyAt(const std::vector<unsigned char>& pixels, int x, int yFromBottom) {
    const unsigned char* p = &pixels[(static_cast<size_t>(yFromBottom) * kScreenW + x) * 3];
    return (p[0] + p[1] + p[2]) / 3.0;
}

// Mean grey of the back buffer's pixels between r0 and r1 radii of a disc of `radius`
// pixels in the middle, within `halfWidth` degrees of `angle` (counter-clockwise from the
// right).
double RingGrey(const std::vector<unsigned char>& pixels, double radius, double r0, double r1, double angle,
                double halfWidth) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            const double dx = (x + 0.5 - kScreenW / 2.0) / radius, dy = (y + 0.5 - kScreenH / 2.0) / radius;
            const double rho = std::sqrt(dx * dx + dy * dy);
            if (rho < r0 || rho >= r1) continue;
            if (std::fabs(std::remainder(std::atan2(dy, dx) * 180.0 / kPi - angle, 360.0)) > halfWidth)
                continue;
            sum += GreyAt(pixels, x, y);
            ++n;
        }
    }
    return n > 0 ? sum / n : 0.0;
}

const double kClassicRadius = 0.3825 * kScreenH;

class SkyViewFrameTest : public SceneFrameTest {
  protected:
    // A full-screen scene in the sky view with this map.
    void OpenWithMap(const std::vector<unsigned char>& file) {
        Open(false, kScreenW, kScreenH, 1);
        StartSceneInHost(scene, host);
        ASSERT_TRUE(scene.settings.skyView);
        LoadTextures(false, Temp(file));
        ASSERT_TRUE(scene.resources.textureLoaded);
    }
    // The moon-state update's part for the sky view, with the drawn turn set at once.
    void Ephemeris(double face, double latitude, double longitude, double distance = 0.0,
                   double fraction = 0.0) {
        scene.animation.physical.faceAngle = face;
        scene.animation.physical.librationLatitude = latitude;
        scene.animation.physical.librationLongitude = longitude;
        scene.animation.physical.moonDistance = distance;
        scene.animation.physical.illuminatedFraction = fraction;
        scene.animation.turnStarted = false;
        TakeSkyViewTargets(scene);
    }
    // The globe pass alone on the sky's colour, lit from `light` (default: behind the viewer).
    std::vector<unsigned char> DrawGlobe(double x = 0.0, double y = 0.0, double z = 1.0e19) {
        glClearColor(5.0f / 255.0f, 10.0f / 255.0f, 30.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        UpdateSceneLayout(scene, HostFrame(host));
        UseMoonProjection(scene);
        DrawMoonGlobe(scene, x, y, z);
        return ReadBackBuffer(host);
    }
};

}  // namespace

TEST_F(SkyViewFrameTest, TheUnpackedMapsLeftHalfBecomesAGreyOnlyTexture) {
    Open(false, kScreenW, kScreenH, 1);
    scene.settings.skyView = true;
    const int w = 64, h = 16;  // the file; the map is its left 32 columns
    LoadTextures(false, Temp(GreyBitmap(w, h, w * h)));
    ASSERT_TRUE(scene.resources.textureLoaded);
    const TextureImage moon = ReadTexture(scene, MoonTexture);
    ASSERT_EQ(w / 2, moon.width);
    ASSERT_EQ(h, moon.height);
    GLint luminance = 0, alpha = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    EXPECT_EQ(8, luminance);
    EXPECT_EQ(0, alpha);  // the limb's softness comes from the globe's vertices
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w / 2; ++column) {
            const unsigned char stored = static_cast<unsigned char>((row * w + column) * 7);
            ASSERT_EQ(255 - stored, moon.rgba[4 * (row * (w / 2) + column)]) << row << ", " << column;
        }
    }
    EXPECT_EQ(w / 16, ReadTexture(scene, RimTexture).width);
}

TEST_F(SkyViewFrameTest, AMapTooLargeForTheDriverIsHalvedNotDropped) {
    for (const int skyView : {1, 0}) {
        Open(false, kScreenW, kScreenH, skyView);
        scene.settings.skyView = skyView == 1;
        scene.tuning.textureSideLimit = 16;
        const int w = 128, h = 32;  // a 64 x 32 map, two halvings from 16 x 8
        const std::vector<unsigned char> file = GreyBitmap(w, h, w * h);
        LoadTextures(false, Temp(file));
        ASSERT_TRUE(scene.resources.textureLoaded) << skyView;
        const TextureImage moon = ReadTexture(scene, MoonTexture);
        ASSERT_EQ(16, moon.width) << skyView;
        ASSERT_EQ(8, moon.height) << skyView;
        std::vector<unsigned char> map(64 * 32);
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < 64; ++column)
                map[row * 64 + column] = static_cast<unsigned char>((row * w + column) * 7);
        int mw = 64, mh = 32;
        size_t valid = HalveGreyPicture(map.data(), mw, mh, map.size());
        valid = HalveGreyPicture(map.data(), mw, mh, valid);
        ASSERT_EQ(128u, valid);
        for (int j = 0; j < 16 * 8; ++j) ASSERT_EQ(255 - map[j], moon.rgba[4 * j]) << skyView << ": " << j;
        Close();
    }
}

TEST_F(SkyViewFrameTest, ANearSidePictureKeepsItsPlaceAndItsLimb) {
    // The near-side picture of earlier installs: longitudes -90 ... 90 in the left half,
    // 255 all over the right half.
    Open(false);
    const int w = 64, h = 32;
    LoadTextures(false, Temp(GreyBitmapOf(w, h, w * h, [&](size_t j) {
                     return static_cast<unsigned char>(static_cast<int>(j % w) >= w / 2 ? 255 : j % 200);
                 })));
    ASSERT_TRUE(scene.resources.textureLoaded);
    EXPECT_DOUBLE_EQ(0.25, scene.resources.mapCentreS);
    std::vector<unsigned char> limb(w * h);
    MakeLimbMask(limb.data(), w, h);
    const TextureImage moon = ReadTexture(scene, MoonTexture);
    for (int j = 0; j < w * h; ++j) ASSERT_EQ(limb[j], moon.rgba[4 * j + 3]) << j;
}

TEST_F(SkyViewFrameTest, AShortOrMissingMapGivesAGreyGlobeThatIsStillLit) {
    Open(false, kScreenW, kScreenH, 1);
    StartSceneInHost(scene, host);
    ASSERT_TRUE(scene.settings.skyView);
    const std::vector<unsigned char> whole = GreyBitmap(64, 16, 64 * 16);
    std::vector<unsigned char> shorter = whole;
    shorter.resize(whole.size() - 100);
    for (const std::string& path : {Temp(shorter), std::string("C:\\no\\such\\moon_globe_8192x2048.bmp")}) {
        LoadTextures(false, path);
        EXPECT_FALSE(scene.resources.textureLoaded) << path;
        Ephemeris(25.0, 3.0, -4.0);
        while (glGetError() != GL_NO_ERROR) {}
        const std::vector<unsigned char> pixels = DrawGlobe();
        EXPECT_EQ(GL_NO_ERROR, static_cast<int>(glGetError()));
        EXPECT_GT(GreyAt(pixels, kScreenW / 2, kScreenH / 2), 200.0) << path;  // a plain lit globe
        EXPECT_TRUE(NotSky(pixels, kScreenW / 2 + static_cast<int>(0.9 * kClassicRadius), kScreenH / 2))
            << path;
    }
    LoadTextures(false, Temp(whole));
    EXPECT_TRUE(scene.resources.textureLoaded);
}

TEST_F(SkyViewFrameTest, TheNorthPoleStandsAtTheFaceAngleCounterClockwise) {
    // North bright, south dark.
    OpenWithMap(UnpackedMap(256, 128, [](double, double latitude) { return latitude > 0 ? 220 : 40; }));
    struct Case {
        double face;
        int brightX, brightY;
    };  // where the bright half lies: -1, 0, 1
    const Case cases[] = {{0.0, 0, 1}, {90.0, -1, 0}, {-90.0, 1, 0}, {180.0, 0, -1}, {45.0, -1, 1}};
    const int half = static_cast<int>(0.4 * kClassicRadius);
    for (const Case& c : cases) {
        Ephemeris(c.face, 0.0, 0.0);
        const std::vector<unsigned char> pixels = DrawGlobe();
        const double towards =
            GreyAt(pixels, kScreenW / 2 + c.brightX * half, kScreenH / 2 + c.brightY * half);
        const double away = GreyAt(pixels, kScreenW / 2 - c.brightX * half, kScreenH / 2 - c.brightY * half);
        EXPECT_GT(towards, 150.0) << c.face;
        EXPECT_LT(away, 80.0) << c.face;
    }
}

TEST_F(SkyViewFrameTest, LibrationBringsTheBandBeyondTheMeanLimbIntoView) {
    // The surface beyond 90 degrees from the near side's centre is bright, the rest mid grey.
    OpenWithMap(UnpackedMap(256, 128, [](double longitude, double latitude) {
        const double c = std::cos(latitude * kPi / 180.0) * std::cos(longitude * kPi / 180.0);
        return c < 0 ? 250 : 100;
    }));
    struct Case {
        double face, latitude, longitude, revealed;
    };  // revealed: the limb's angle on screen
    const Case cases[] = {{0.0, 0.0, 8.0, 0.0},
                          {0.0, 0.0, -8.0, 180.0},
                          {0.0, 6.5, 0.0, 90.0},
                          {30.0, 6.5, 0.0, 120.0},
                          {-150.0, -6.0, 5.0, -150.0 + std::atan2(-6.0, 5.0) * 180.0 / kPi}};
    for (const Case& c : cases) {
        // Lit from the revealed side, so that limb is bright.
        const double a = c.revealed * kPi / 180.0;
        const double lx = std::cos(a) * 1e19, ly = std::sin(a) * 1e19, lz = 0.3e19;
        Ephemeris(0.0, 0.0, 0.0);
        const std::vector<unsigned char> mean = DrawGlobe(lx, ly, lz);
        Ephemeris(c.face, c.latitude, c.longitude);
        const std::vector<unsigned char> pixels = DrawGlobe(lx, ly, lz);
        const double band = RingGrey(pixels, kClassicRadius, 0.985, 1.0, c.revealed, 20.0);
        const double unturned = RingGrey(mean, kClassicRadius, 0.985, 1.0, c.revealed, 20.0);
        EXPECT_GT(band, 1.25 * unturned) << c.face << " " << c.latitude << " " << c.longitude;
        // Just inside, the near side's own surface, the same with and without libration.
        const double inside = RingGrey(pixels, kClassicRadius, 0.6, 0.8, c.revealed, 20.0);
        EXPECT_NEAR(RingGrey(mean, kClassicRadius, 0.6, 0.8, c.revealed, 20.0), inside, 3.0) << c.face;
    }
}

TEST_F(SkyViewFrameTest, TheLimbIsSoftAtTheDiscsEdgeWhateverTheTurnAsInTheClassicView) {
    const std::vector<unsigned char> file = UnpackedMap(256, 128, [](double, double) { return 200; });
    // The classic globe's limb, from its texture's alpha.
    Open(false);
    StartSceneInHost(scene, host);
    LoadTextures(false, Temp(file));
    const std::vector<unsigned char> classic = DrawGlobe();
    Close();

    OpenWithMap(file);
    const double rings[][2] = {{0.0, 0.6}, {0.9, 0.95}, {0.97, 0.99}, {0.99, 1.0}, {1.0, 1.01}};
    const GlobeTurn turns[] = {{0, 0, 0}, {37.0, 6.0, -7.0}, {-160.0, -5.0, 8.0}};
    for (const GlobeTurn& turn : turns) {
        Ephemeris(turn.faceAngle, turn.librationLatitude, turn.librationLongitude);
        const std::vector<unsigned char> pixels = DrawGlobe();
        for (const double angle : {0.0, 45.0, 90.0, 180.0, 225.0, 270.0}) {
            double previous = 1e9;
            for (const auto& ring : rings) {
                const double sky = RingGrey(pixels, kClassicRadius, ring[0], ring[1], angle, 10.0);
                const double old = RingGrey(classic, kClassicRadius, ring[0], ring[1], angle, 10.0);
                EXPECT_NEAR(old, sky, 8.0) << turn.faceAngle << " at " << angle << ", ring " << ring[0];
                EXPECT_LE(sky, previous + 1.0) << turn.faceAngle << " at " << angle << ", ring " << ring[0];
                previous = sky;
            }
            const double middle = RingGrey(pixels, kClassicRadius, 0.0, 0.6, angle, 10.0);
            const double edge = RingGrey(pixels, kClassicRadius, 0.99, 1.0, angle, 10.0);
            EXPECT_LT(edge, 0.5 * middle) << turn.faceAngle << " at " << angle;  // soft
            EXPECT_GT(edge, 20.0) << turn.faceAngle << " at " << angle;          // yet there
        }
    }
}

TEST_F(SkyViewFrameTest, TheDiscFollowsTheDistanceAndStaysRoundAndWhole) {
    const std::vector<unsigned char> file = UnpackedMap(256, 128, [](double, double) { return 200; });
    struct Case {
        int width, height;
        bool preview;
        double distance;
    };
    const Case cases[] = {{1024, 768, false, 385000.0},
                          {1024, 768, false, 356500.0},
                          {1024, 768, false, 406600.0},
                          {152, 112, true, 356500.0},
                          {300, 500, false, 356500.0}};
    for (const Case& c : cases) {
        Open(c.preview, c.width, c.height, 1);
        StartSceneInHost(scene, host);
        LoadTextures(c.preview, Temp(file));
        Ephemeris(123.0, -6.0, 7.0, c.distance);
        DrawGlobe();
        const std::vector<unsigned char> pixels = ReadBackBuffer(host);
        const int across =
            DiscRun(pixels, c.width, c.height, -1, 0) + DiscRun(pixels, c.width, c.height, 1, 0) + 1;
        const int up =
            DiscRun(pixels, c.width, c.height, 0, -1) + DiscRun(pixels, c.width, c.height, 0, 1) + 1;
        const double expected = 0.765 * std::min(c.width, c.height) * 385000.0 / c.distance;
        EXPECT_LE(std::abs(across - up), 2) << c.width << "x" << c.height << ": " << across << " by " << up;
        EXPECT_GT(across, expected - 6.0 - 0.04 * expected)
            << c.width << "x" << c.height << " at " << c.distance;
        EXPECT_LE(across, expected + 3.0) << c.width << "x" << c.height << " at " << c.distance;
        Close();
    }
}

TEST_F(SkyViewFrameTest, EarthshineFadesFromNewMoonToFull) {
    OpenWithMap(UnpackedMap(256, 128, [](double, double) { return 255; }));
    const double fractions[] = {0.0, 0.5, 1.0};
    double grey[3];
    for (int k = 0; k < 3; ++k) {
        Ephemeris(0.0, 0.0, 0.0, 385000.0, fractions[k]);
        grey[k] =
            GreyAt(DrawGlobe(0.0, 0.0, -1.0e19), kScreenW / 2, kScreenH / 2);  // the Sun behind the Moon
    }
    EXPECT_NEAR(0.08 * 255, grey[0], 3.0);  // as the classic view's dark side
    EXPECT_NEAR(0.04 * 255, grey[1], 3.0);
    EXPECT_LE(grey[2], 2.0);
}

TEST_F(SkyViewFrameTest, UnusableEphemerisDrawsTheClassicTurnAndSizeWithoutErrors) {
    OpenWithMap(UnpackedMap(256, 128, [](double longitude, double) { return longitude > 0 ? 200 : 90; }));
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const double cases[][5] = {
        {nan, 0, 0, nan, nan}, {10, inf, 0, -inf, 2.0}, {10, 0, -inf, 0, -1.0}, {0, 0, 0, 1e-300, inf}};
    for (const auto& c : cases) {
        Ephemeris(c[0], c[1], c[2], c[3], c[4]);
        while (glGetError() != GL_NO_ERROR) {}
        const std::vector<unsigned char> pixels = DrawGlobe();
        EXPECT_EQ(GL_NO_ERROR, static_cast<int>(glGetError()));
        EXPECT_DOUBLE_EQ(0.0, scene.animation.turnDrawn.faceAngle);
        EXPECT_DOUBLE_EQ(0.0, scene.animation.turnDrawn.librationLatitude);
        EXPECT_TRUE(std::isfinite(scene.animation.earthshine) && scene.animation.earthshine >= 0.0 &&
                    scene.animation.earthshine <= 0.08);
        // The classic turn: the east half (bright) on the right; the size at most 10% larger.
        EXPECT_GT(GreyAt(pixels, kScreenW / 2 + 100, kScreenH / 2), 150.0) << c[0];
        EXPECT_LT(GreyAt(pixels, kScreenW / 2 - 100, kScreenH / 2), 100.0) << c[0];
        const int across =
            DiscRun(pixels, kScreenW, kScreenH, -1, 0) + DiscRun(pixels, kScreenW, kScreenH, 1, 0) + 1;
        const double expected = 0.765 * kScreenH * (c[3] == 1e-300 ? 1.1 : 1.0);
        EXPECT_GT(across, 0.95 * expected) << c[3];
        EXPECT_LE(across, expected + 3.0) << c[3];
    }
    // A hand-set clock far from today: libration beyond what the map holds is limited.
    Ephemeris(-33.0, 40.0, -75.0, 385000.0);
    EXPECT_DOUBLE_EQ(kMaxLibration, scene.animation.turnDrawn.librationLatitude);
    EXPECT_DOUBLE_EQ(-kMaxLibration, scene.animation.turnDrawn.librationLongitude);
}

TEST_F(SkyViewFrameTest, AFaceFlippingAtTheZenithTurnsOverFramesAndTakesTheLightAlong) {
    OpenWithMap(UnpackedMap(256, 128, [](double, double) { return 200; }));
    Ephemeris(170.0, 1.0, 2.0);
    scene.animation.physical.faceAngle = -10.0;  // the next update: the Moon has passed the zenith
    TakeSkyViewTargets(scene);
    double drawn = scene.animation.turnDrawn.faceAngle;
    int frames = 0;
    while (scene.animation.turnDrawn.faceAngle != -10.0 && frames < 200) {
        double x = 1.0, y = 0.0;
        StepGlobeTurn(scene, x, y);
        const double step = std::remainder(scene.animation.turnDrawn.faceAngle - drawn, 360.0);
        ASSERT_GT(step, 0.0) << frames;
        ASSERT_LE(step, kMaxTurnPerFrame + 1e-9) << frames;
        // The light turns by how far the face still lags.
        const double lag = scene.animation.turnDrawn.faceAngle - (-10.0);
        EXPECT_NEAR(std::cos(lag * kPi / 180.0), x, 1e-9) << frames;
        EXPECT_NEAR(std::sin(lag * kPi / 180.0), y, 1e-9) << frames;
        drawn = scene.animation.turnDrawn.faceAngle;
        ++frames;
    }
    EXPECT_EQ(90, frames);
    // Once there, the light is the ephemeris' own again.
    double x = 0.3, y = 0.4;
    StepGlobeTurn(scene, x, y);
    EXPECT_DOUBLE_EQ(0.3, x);
    EXPECT_DOUBLE_EQ(0.4, y);
}

TEST_F(SkyViewFrameTest, AfterALeapOfTheClockTheGlobeShowsTheNewTurnAtOnce) {
    OpenWithMap(UnpackedMap(256, 128, [](double, double) { return 200; }));
    const double day = 6148.25, second = 1.0 / 86400.0;
    scene.animation.updateDay = day;
    Ephemeris(-22.0, 1.0, 2.0);
    // A moment later the face has moved far (the Moon near the zenith): the drawn turn eases.
    scene.animation.updateDay = day + 0.128 * second;
    scene.animation.physical.faceAngle = 48.0;
    TakeSkyViewTargets(scene);
    double x = 1.0, y = 0.0;
    StepGlobeTurn(scene, x, y);
    EXPECT_DOUBLE_EQ(-22.0 + kMaxTurnPerFrame, scene.animation.turnDrawn.faceAngle);
    // Nine hours on, as after a resume from sleep: the next frame draws the new turn, and
    // the light is the ephemeris' own.
    scene.animation.updateDay = day + 9.0 / 24.0;
    scene.animation.physical.faceAngle = 120.0;
    scene.animation.physical.librationLatitude = -3.0;
    TakeSkyViewTargets(scene);
    x = 0.3, y = 0.4;
    StepGlobeTurn(scene, x, y);
    EXPECT_DOUBLE_EQ(120.0, scene.animation.turnDrawn.faceAngle);
    EXPECT_DOUBLE_EQ(-3.0, scene.animation.turnDrawn.librationLatitude);
    EXPECT_DOUBLE_EQ(0.3, x);
    EXPECT_DOUBLE_EQ(0.4, y);
    // A clock set back a day leaps as well.
    scene.animation.updateDay = day - 1.0;
    scene.animation.physical.faceAngle = -60.0;
    TakeSkyViewTargets(scene);
    StepGlobeTurn(scene, x, y);
    EXPECT_DOUBLE_EQ(-60.0, scene.animation.turnDrawn.faceAngle);
}

TEST_F(SkyViewFrameTest, TheSkyViewSettingIsReadAsTheDialogReadsIt) {
    struct Case {
        const char* what;
        std::vector<unsigned char> stored;
        bool sky;
    };
    const Case cases[] = {
        {"absent", {}, true},
        {"0", {0, 0, 0, 0}, false},
        {"1", {1, 0, 0, 0}, true},
        {"2", {2, 0, 0, 0}, true},
        {"-1", {0xff, 0xff, 0xff, 0xff}, true},
        {"one byte 0", {0}, false},
        {"eight bytes", {0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Open(false);
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kestrelwick\\Selenarium\\Setting", 0,
                                KEY_ALL_ACCESS, &key));
        RegDeleteValueA(key, "SkyView");
        if (!c.stored.empty())
            RegSetValueExA(key, "SkyView", 0, REG_BINARY, c.stored.data(),
                           static_cast<DWORD>(c.stored.size()));
        RegCloseKey(key);
        StartSceneInHost(scene, host);
        EXPECT_EQ(c.sky, scene.settings.skyView) << c.what;
        DrawSceneInHost(scene, host);  // the first frame updates the ephemeris and draws
        EXPECT_EQ(c.sky, scene.animation.turnStarted) << c.what;
        Close();
    }
}
