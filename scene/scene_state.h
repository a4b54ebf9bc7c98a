// The Moon scene's state, owned by whoever hosts the scene and passed to every operation:
// what it read once (the settings), what animates (the turn, the size, the earthshine, the
// stars, the moon state of the last update) and what holds GL resources (textures, fonts,
// display lists, vertex arrays), which FinishMoonScene gives back. Everything here runs on
// the thread that owns the GL context.
#ifndef SELENARIUM_SCENE_SCENE_STATE_H
#define SELENARIUM_SCENE_SCENE_STATE_H

#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <string>
#include <vector>

#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_ephemeris.h"
#include "scene/globe_mesh.h"
#include "scene/moon_scene.h"
#include "scene/scene_geometry.h"
#include "scene/sky_view.h"
#include "scene/star_batch.h"
#include "scene/star_motion.h"
#include "settings/saver_settings.h"

// The scene's units are square: 100 of them span the shorter side of the Moon's area, the
// other side follows the area's shape (scene_geometry.h).
const double kMoonScale = 0.85;
// The globe's colour, which the light and the texture modulate.
const GLfloat kGlobeGrey = 0.9978f;
// The night sky behind everything.
const float kSkyColour[3] = {5.0f / 255.0f, 10.0f / 255.0f, 30.0f / 255.0f};

// MoonSpareTexture: where the sky view's relit map goes while it is uploaded, when it must
// appear whole (sky_light.h); it holds nothing otherwise.
enum SceneTexture {
    MoonTexture = 0,
    RimTexture = 1,
    GlowTexture = 2,
    MoonSpareTexture = 3,
    SceneTextureNames = 4
};

// Where a frame draws, renewed at the start of every frame: the Moon and the panel in
// their area (the primary monitor, or the whole window), the sky over the whole window.
struct SceneLayout {
    PixelViewport moon;
    PixelViewport sky;
    SceneExtent moonExtent;  // the Moon's area in units
    SceneExtent skyExtent;   // the whole window in the same units
};

// What moves from frame to frame.
struct SceneAnimation {
    int frameCounter;
    EphemerisDateCache dateCache;  // the work of the current local date, kept between updates
    MoonStateRecord moon;          // the last moon-state update
    MoonPhysicalRecord physical;   // and its physical ephemeris
    LightVector light;             // the Sun's direction in the scene frame
    GlobeTurn turnTarget;          // the turn of the last moon-state update
    GlobeTurn turnDrawn;           // the turn drawn, moving towards the target frame by frame
    double turnSteps[3];           // largest step per drawn frame: face, latitude, longitude
    bool turnStarted;              // the first update sets the drawn turn at once
    double updateDay;              // day number (UT) of the last moon-state update
    bool moonKnown;                // a moon-state update has succeeded
    EclipseInputs eclipseInputs;   // the lunar eclipse's places at the update's instant
    EarthShadowRecord eclipse;     // and the Earth's shadow then (kind, magnitudes)
    double targetDay;              // that of the update the turn target was taken from
    double moonSize;               // the disc's radius against the classic one (the distance)
    double earthshine;             // the globe pass's ambient light
    StarField stars;
    StarClock starClock;
    int linkFrame;
    double linkAlpha;
};

// One rendered text kept as a display list of its own.
struct TextExtent {
    int width;  // bitmap width: the text's width rounded up to a multiple of 32
    int height;
    int cx;  // the text's own extent in pixels
    int cy;
    bool drawn;  // the GDI rendering succeeded (an empty text counts as drawn)
};
struct CachedText {
    HFONT font;
    std::string text;
    GLuint list;
    TextExtent extent;
};

// The sky view's vertex arrays and the opacities of the last turn they were filled for.
struct SkyGlobeArrays {
    GlobeMesh mesh;
    std::vector<float> colours;
    GlobeTurn coloured;
    float colouredGrey;  // the grey the colours carry (1 for the relit map, which is lit already)
    bool filled;
};

struct SkyLight;
// Stops the sky light's worker and frees it (sky_light.cpp).
struct SkyLightRelease {
    void operator()(SkyLight* light) const;
};

// What holds resources of the GL context (and the GDI fonts the text pass renders with).
struct SceneResources {
    bool texturesMade;
    GLuint textures[SceneTextureNames];
    bool textureLoaded;
    double mapCentreS;    // texture s of longitude 0 in MoonTexture (moon_map.h)
    GLUquadric* quadric;  // filled, texture coordinates on; one for the run
    HFONT titleFont;      // none in preview
    HFONT bodyFont;
    int fontScreenWidth;  // the primary monitor's size the panel's fonts were made for
    int fontScreenHeight;
    HFONT textFont;  // the font the next text renders with
    std::vector<CachedText> textCache;
    bool uncachedListMade;
    GLuint textList;      // the list the last text was rendered into
    StarBatch starBatch;  // the star pass's vertex arrays, filled anew every frame
    GLuint starSprites;   // the stars' sprite texture; 0 until the first star pass
    SkyGlobeArrays skyGlobe;
    std::unique_ptr<SkyLight, SkyLightRelease> skyLight;  // the sky view's relit map; none without
};

// Called, when set, at the boundaries of a drawn frame's stages, so a benchmark can
// time them; null in the screensaver.
enum SceneStage { StageFrameStart, StageEphemeris, StageTextPass, StageStarPass, StageGlobePass };

// Switches for tests and benchmarks; the screensaver leaves them as they are.
struct SceneTuning {
    void (*stageProbe)(SceneStage stage) = nullptr;
    // Rendered texts are kept as display lists and reused while the same text is drawn
    // with the same font; off only to compare the two ways.
    bool textCache = true;
    // Largest texture side the moon texture may take, below what the driver reports; 0
    // leaves the driver's limit alone. Tests set it to see the map halved.
    int textureSideLimit = 0;
    // The sky view relights on a worker thread; off, it relights in bands on the drawing
    // thread, a few rows a frame (as when the thread cannot be made).
    bool relightWorker = true;
    // Relight back to back, whether or not the light has moved: for the benchmark's figure of
    // the frames while relights run.
    bool relightAlways = false;
};

struct MoonScene {
    bool preview;
    SaverSettings settings;
    SceneLayout layout;
    SceneAnimation animation;
    SceneResources resources;
    SceneTuning tuning;
};

// Measures the window and the Moon's area into scene.layout.
void UpdateSceneLayout(MoonScene& scene, const SceneFrameInput& frame);
// Viewport and projection for the Moon and panel passes, or for the sky over the window.
void UseMoonProjection(const MoonScene& scene);
void UseSkyProjection(const MoonScene& scene);

// Textures: the moon map from the file, the rim and glow bands.
void LoadMoonTextures(MoonScene& scene, const char* path);

// The globe pass, the Sun's direction in the scene frame.
void DrawMoonGlobe(MoonScene& scene, double x, double y, double z);
// The sky view's part of a frame: after a moon-state update, the new turn, size and
// earthshine; on every drawn frame, the drawn turn's step towards the target and the light
// turned with the face while it catches up.
void TakeSkyViewTargets(MoonScene& scene);
void StepGlobeTurn(MoonScene& scene, double& lightX, double& lightY);
// The sky view's globe, radius in scene units, drawn at the current matrix, the vertices'
// colour `grey` with the limb's opacity.
void DrawSkyGlobe(MoonScene& scene, double radius, float grey);

// The star pass.
void CreateStarField(MoonScene& scene);
// Moves the stars on by the time since the last frame, in steps of kStarStepMs.
void AdvanceStars(MoonScene& scene, DWORD tickMs);
// The stars and the flare as they stand, over the sky's projection.
void DrawStarField(MoonScene& scene);
void DeleteStarSprites(MoonScene& scene);

// The text pass.
void CreatePanelFonts(MoonScene& scene);
HFONT CreateUiFont(int height, int weight, const char* face);
void DrawTextPanel(MoonScene& scene);
void DrawLinkLine(MoonScene& scene);
void DeleteTextLists(MoonScene& scene);

#endif
