// The scene's set-up and frame loop: settings, projection, textures, light and stars
// once; then per frame the sky, the moon state, the text, the stars and the globe; and
// the giving back of everything at the end.
#include "scene/scene_state.h"

#include <cstdlib>
#include <ctime>

#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/system_clock.h"
#include "ephemeris/time_scale.h"
#include "scene/sky_light.h"

namespace {

// An orthographic view of the extent on the viewport, seen from (0, 0, 5).
void LoadProjection(const PixelViewport& viewport, const SceneExtent& extent) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, extent.width, 0.0, extent.height, -kSceneDepthRange, kSceneDepthRange);
    gluLookAt(0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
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

void Probe(const MoonScene& scene, SceneStage stage) {
    if (scene.tuning.stageProbe != nullptr) scene.tuning.stageProbe(stage);
}

// The moon state for the clock's moment, the system's zone and the observer's place, and
// the lunar eclipse then. A place the ephemeris refuses leaves the last state as it was.
void UpdateEphemeris(MoonScene& scene) {
    SceneAnimation& animation = scene.animation;
    const long long seconds = SystemClockSeconds();
    const ObserverPlaceRecord place = {scene.settings.latitude, scene.settings.longitude};
    const DateTimeRecord utc = UtcRecordFromUnixSeconds(seconds);
    const MoonEphemeris ephemeris =
        ComputeMoonEphemeris(utc, ZoneOffsetHoursAt(seconds), place, &animation.dateCache);
    if (ephemeris.status != EphemerisOk) return;
    animation.moon = ephemeris.state;
    animation.physical = ephemeris.physical;
    animation.light = ephemeris.light;
    animation.updateDay = DayNumber(utc);
    animation.moonKnown = true;
    animation.eclipseInputs = EclipseInputsAt(animation.updateDay);
    animation.eclipse = EarthShadowFrom(animation.eclipseInputs);
}

void DrawTextPass(MoonScene& scene) {
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_ALPHA_TEST);
    CreatePanelFonts(scene);
    if (!scene.preview && scene.settings.showText) DrawTextPanel(scene);
    DrawLinkLine(scene);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void DrawStarPass(MoonScene& scene) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    DrawStarField(scene);
}

}  // namespace

void UpdateSceneLayout(MoonScene& scene, const SceneFrameInput& frame) {
    const int width = frame.width > 0 ? frame.width : 0, height = frame.height > 0 ? frame.height : 0;
    SceneLayout& layout = scene.layout;
    layout.sky = PixelViewport{0, 0, width, height};
    layout.moon = ViewportWithin(width, height, frame.moonArea);
    layout.moonExtent = SceneExtentFor(layout.moon.width, layout.moon.height);
    // The sky in the Moon's units, so stars are as large on every monitor as beside it.
    const double unit = SceneUnitsPerPixel(layout.moon.width, layout.moon.height);
    layout.skyExtent = SceneExtent{(width > 0 ? width : 1) * unit, (height > 0 ? height : 1) * unit};
}

void UseMoonProjection(const MoonScene& scene) { LoadProjection(scene.layout.moon, scene.layout.moonExtent); }

void UseSkyProjection(const MoonScene& scene) { LoadProjection(scene.layout.sky, scene.layout.skyExtent); }

bool StartMoonScene(MoonScene& scene, bool preview, const SceneFrameInput& frame) {
    const SceneTuning tuning = scene.tuning;
    scene = MoonScene{};
    scene.tuning = tuning;
    scene.preview = preview;
    scene.settings = ReadSaverSettings();

    SceneAnimation& animation = scene.animation;
    animation.frameCounter = -1;
    // Until the first moon-state update: the classic size and light, no turn.
    animation.moonSize = 1.0;
    animation.earthshine = kNewMoonEarthshine;

    UpdateSceneLayout(scene, frame);
    UseMoonProjection(scene);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);

    SceneResources& resources = scene.resources;
    resources.quadric = gluNewQuadric();
    if (resources.quadric != nullptr) {
        gluQuadricDrawStyle(resources.quadric, GLU_FILL);
        gluQuadricTexture(resources.quadric, GL_TRUE);
    }
    glGenTextures(SceneTextureNames, resources.textures);
    resources.texturesMade = true;
    LoadMoonTextures(scene, preview ? scene.settings.texturePathPreview : scene.settings.texturePathFull);
    SetUpLight();
    CreateStarField(scene);
    return true;
}

void DrawMoonScene(MoonScene& scene, const SceneFrameInput& frame) {
    SceneAnimation& animation = scene.animation;
    AdvanceStars(scene, frame.tickMs);
    animation.frameCounter += 1;
    if (scene.preview && (animation.frameCounter & 1) != 0) return;

    glClearColor(kSkyColour[0], kSkyColour[1], kSkyColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    UpdateSceneLayout(scene, frame);
    Probe(scene, StageFrameStart);
    if (animation.frameCounter % 4 == 0) {
        UpdateEphemeris(scene);
        TakeSkyViewTargets(scene);
        TakeSkyLight(scene);
    }
    AdvanceSkyLight(scene);
    double x = animation.light.x, y = animation.light.y, z = animation.light.z;
    StepGlobeTurn(scene, x, y);
    Probe(scene, StageEphemeris);

    UseMoonProjection(scene);
    DrawTextPass(scene);
    Probe(scene, StageTextPass);
    if (scene.settings.showStars) {
        UseSkyProjection(scene);
        DrawStarPass(scene);
    }
    Probe(scene, StageStarPass);
    UseMoonProjection(scene);
    DrawMoonGlobe(scene, x, y, z);
    glFlush();
    Probe(scene, StageGlobePass);
}

void FinishMoonScene(MoonScene& scene) {
    // First the relight's worker: it stops before its next row, the close does not wait.
    StopSkyLight(scene);
    SceneResources& resources = scene.resources;
    if (resources.texturesMade) glDeleteTextures(SceneTextureNames, resources.textures);
    resources.texturesMade = false;
    resources.textureLoaded = false;
    if (resources.quadric != nullptr) gluDeleteQuadric(resources.quadric);
    resources.quadric = nullptr;
    DeleteTextLists(scene);
    DeleteStarSprites(scene);
    for (HFONT* font : {&resources.titleFont, &resources.bodyFont}) {
        if (*font != nullptr) DeleteObject(*font);
        *font = nullptr;
    }
    resources.textFont = nullptr;
    resources.skyGlobe = SkyGlobeArrays{};
}
