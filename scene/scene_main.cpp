// The scene's set-up and frame loop: settings, projection, textures, light and stars
// once; then per frame the sky, the moon state, the text, the stars and the globe.
#include "scene/scene_state.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ephemeris/moon_state.h"
#include "scene/default_place.h"
#include "settings/settings_store.h"
#include "shell/scene_interface.h"

SceneState Scene = {};
void (*SceneStageProbe)(SceneStage stage) = nullptr;

namespace {

SaverContext sceneContext;

void ReadTexturePath(const char* valueName, char* path) {
    std::memset(path, 0, kTexturePathSize);
    if (!ReadSettingString(kSettingsSubKey, valueName, path, kTexturePathSize)) {
        std::strcpy(path, kMissingTexturePath);
    }
}

bool ReadSwitch(const char* valueName, bool fallback) {
    unsigned char value = fallback ? 1 : 0;
    ReadSetting(kSettingsSubKey, valueName, &value, sizeof value);
    return value != 0;
}

long StandardZoneBias() {
    TIME_ZONE_INFORMATION zone;
    std::memset(&zone, 0, sizeof zone);
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
    return zone.Bias;
}

void ReadSceneSettings() {
    const int languageValue = ReadLanguageSetting();
    Scene.language = LanguageFromSetting(languageValue, CurrentUiLanguage());
    SetUiLanguage(Scene.language);
    LoadUiStrings();

    ReadTexturePath(kSettingTextureFull, Scene.texturePathFull);
    ReadTexturePath(kSettingTexturePreview, Scene.texturePathPreview);
    Scene.showText = ReadSwitch(kSettingShowText, true);
    Scene.showStars = ReadSwitch(kSettingShowStar, true);
    int skyView = kDefaultSkyView;
    ReadSetting(kSettingsSubKey, kSettingSkyView, &skyView, sizeof skyView);
    Scene.skyView = SkyViewFromSetting(skyView) == 1;

    double latitude = 0.0;
    if (ReadSetting(kSettingsSubKey, kSettingLatitude, &latitude, sizeof latitude)) {
        Scene.latitude = latitude;
    } else {
        Scene.latitude = DefaultLatitude(Scene.language == UiRussian);
        Scene.placeUnset = true;
    }
    double longitude = 0.0;
    if (ReadSetting(kSettingsSubKey, kSettingLongitude, &longitude, sizeof longitude)) {
        Scene.longitude = longitude;
    } else {
        Scene.longitude = DefaultLongitudeFromBias(StandardZoneBias());
        Scene.placeUnset = true;
    }
    ObserverPlace.latitude = Scene.latitude;
    ObserverPlace.longitude = Scene.longitude;
}

// An orthographic view of the extent on the viewport, seen from (0, 0, 5).
void LoadProjection(const PixelViewport& viewport, const SceneExtent& extent) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, extent.width, 0.0, extent.height, -kSceneDepthRange, kSceneDepthRange);
    gluLookAt(0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
}

void SetUpProjection(HWND window) {
    UpdateSceneLayout(window);
    UseMoonProjection();
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
}

void SetUpLight() {
    const GLfloat specular[] = {0.0099f, 0.0099f, 0.00099f, 1.0f};
    const GLfloat diffuse[] = {0.99f, 0.99f, 0.99f, 1.0f};
    const GLfloat position[] = {-1.0e9f, 1.0e9f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void Probe(SceneStage stage) {
    if (SceneStageProbe != nullptr) SceneStageProbe(stage);
}

void DrawTextPass() {
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_ALPHA_TEST);
    CreatePanelFonts();
    if (!Scene.preview && Scene.showText) DrawTextPanel();
    DrawLinkLine();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

// The star grid spread over the whole window; the sprites keep their square shape.
double SkyX(const StarEntry& star) { return star.x / kStarGridWidth * Scene.layout.skyExtent.width; }
double SkyY(const StarEntry& star) { return star.y / kStarGridHeight * Scene.layout.skyExtent.height; }

void DrawStars(const StarEntry* stars, int count) {
    for (int i = 0; i < count; ++i) {
        DrawStarSprite(SkyX(stars[i]), SkyY(stars[i]), stars[i].size, stars[i].angle, stars[i].brightness);
    }
}

void DrawStarPass() {
    glPushMatrix();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    glDisable(GL_TEXTURE_2D);
    DrawStars(Scene.stars.stars, Scene.preview ? kStarCount / 5 : kStarCount);
    if (!Scene.preview) DrawStars(Scene.stars.extraStars, Scene.stars.extraCount);
    glBindTexture(GL_TEXTURE_2D, Scene.textures[GlowTexture]);
    for (int i = kStarCount; i < kStarCount + kFlareCount; ++i) {
        const StarEntry& flare = Scene.stars.stars[i];
        glDisable(GL_LIGHT0);
        DrawFlare(Scene.quadric, SkyX(flare), SkyY(flare), Scene.stars.flareSize, 0.0,
                  Scene.stars.flareAlpha);
        glEnable(GL_LIGHT0);
    }
    glPopMatrix();
}

}  // namespace

void UpdateSceneLayout(HWND window) {
    RECT client = {0, 0, 0, 0};
    if (window != nullptr) GetClientRect(window, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    RECT area = client;
    if (!GetMoonArea(&area)) area = client;
    SceneLayout& layout = Scene.layout;
    layout.sky = PixelViewport{0, 0, width, height};
    layout.moon = ViewportWithin(width, height, PixelRect{area.left, area.top, area.right, area.bottom});
    layout.moonExtent = SceneExtentFor(layout.moon.width, layout.moon.height);
    // The sky in the Moon's units, so stars are as large on every monitor as beside it.
    const double unit = SceneUnitsPerPixel(layout.moon.width, layout.moon.height);
    layout.skyExtent = SceneExtent{(width > 0 ? width : 1) * unit, (height > 0 ? height : 1) * unit};
}

void UseMoonProjection() { LoadProjection(Scene.layout.moon, Scene.layout.moonExtent); }

void UseSkyProjection() { LoadProjection(Scene.layout.sky, Scene.layout.skyExtent); }

void SceneInit(HWND window) {
    ForgetSphereLists();
    ForgetTextLists();
    Scene.preview = IsPreviewMode();
    ReadSceneSettings();
    // Until the first moon-state update: the classic size and light, no turn.
    Scene.turnStarted = false;
    Scene.turnDrawn = Scene.turnTarget = GlobeTurn{0.0, 0.0, 0.0};
    Scene.moonSize = 1.0;
    Scene.earthshine = kNewMoonEarthshine;
    SetUpProjection(window);
    Scene.quadric = gluNewQuadric();
    if (Scene.quadric != nullptr) {
        gluQuadricDrawStyle(Scene.quadric, GLU_FILL);
        gluQuadricTexture(Scene.quadric, GL_TRUE);
    }
    glGenTextures(SceneTextureNames, Scene.textures);
    LoadMoonTextures(Scene.preview ? Scene.texturePathPreview : Scene.texturePathFull);
    SetUpLight();
    CreateStarField();
    SetTimer(nullptr, 0, kSceneTimerPeriod, SceneTick);
}

void SceneDrawFrame(HWND window) {
    Scene.frameCounter += 1;
    if (Scene.preview && (Scene.frameCounter & 1) != 0) return;

    Scene.skyColour[0] = 5.0f / 255.0f;
    Scene.skyColour[1] = 10.0f / 255.0f;
    Scene.skyColour[2] = 30.0f / 255.0f;
    glClearColor(Scene.skyColour[0], Scene.skyColour[1], Scene.skyColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    UpdateSceneLayout(window);
    Probe(StageFrameStart);
    if (Scene.frameCounter % 4 == 0) {
        UpdateMoonState();
        TakeSkyViewTargets();
    }
    double x = 0.0, y = 0.0, z = 0.0;
    SunLightVector(x, y, z);
    StepGlobeTurn(x, y);
    Probe(StageEphemeris);

    UseMoonProjection();
    DrawTextPass();
    Probe(StageTextPass);
    if (Scene.showStars) {
        UseSkyProjection();
        DrawStarPass();
    }
    Probe(StageStarPass);
    UseMoonProjection();
    DrawMoonGlobe(x, y, z);
    glFlush();
    Probe(StageGlobePass);
}

SaverContext* SceneRegister() {
    Scene.frameCounter = -1;
    Scene.language = UiRussian;
    Scene.showText = true;
    Scene.showStars = true;
    sceneContext.doubleBuffer = 1;
    sceneContext.depthRequest = 1;
    SetInitCallback(SceneInit);
    SetFrameCallback(SceneDrawFrame);
    return &sceneContext;
}
