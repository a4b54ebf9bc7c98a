// The Moon scene's process-wide state and the operations of its three passes.
// Everything here runs on the saver's UI thread (frames and the animation timer).
#ifndef SELENARIUM_SCENE_SCENE_STATE_H
#define SELENARIUM_SCENE_SCENE_STATE_H

#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "scene/scene_geometry.h"
#include "scene/sky_view.h"
#include "scene/star_motion.h"
#include "settings/settings_names.h"
#include "settings/ui_strings.h"

// The scene's units are square: 100 of them span the shorter side of the Moon's area, the
// other side follows the area's shape (scene_geometry.h).
const double kMoonScale = 0.85;
const UINT kSceneTimerPeriod = 32;  // ms
// The globe's colour, which the light and the texture modulate.
const GLfloat kGlobeGrey = 0.9978f;

enum SceneTexture { MoonTexture = 0, RimTexture = 1, GlowTexture = 2, SceneTextureNames = 4 };

const int kTexturePathSize = kTexturePathBufferSize;

// Where a frame draws, renewed at the start of every frame: the Moon and the panel in
// their area (the primary monitor, or the whole window), the sky over the whole window.
struct SceneLayout {
    PixelViewport moon;
    PixelViewport sky;
    SceneExtent moonExtent;  // the Moon's area in units
    SceneExtent skyExtent;   // the whole window in the same units
};

struct SceneState {
    bool preview;
    UiLanguage language;
    bool showText;
    bool showStars;
    double latitude;
    double longitude;
    bool placeUnset;
    char texturePathFull[kTexturePathSize];
    char texturePathPreview[kTexturePathSize];
    bool textureLoaded;
    double mapCentreS;  // texture s of longitude 0 in MoonTexture (moon_map.h)
    GLuint textures[SceneTextureNames];
    bool skyView;          // the Moon as it stands in the sky; else the classic fixed view
    GlobeTurn turnTarget;  // the turn of the last moon-state update
    GlobeTurn turnDrawn;   // the turn drawn, moving towards the target frame by frame
    double turnSteps[3];   // largest step per drawn frame: face, latitude, longitude
    bool turnStarted;      // the first update sets the drawn turn at once
    double moonSize;       // the disc's radius against the classic one (the distance)
    double earthshine;     // the globe pass's ambient light
    int frameCounter;
    float skyColour[3];
    StarField stars;
    GLUquadric* quadric;  // filled, texture coordinates on; one for the run
    HFONT titleFont;      // none in preview
    HFONT bodyFont;
    int linkFrame;
    double linkAlpha;
    SceneLayout layout;
};

extern SceneState Scene;

// Set-up and frame loop.
void SceneInit(HWND window);
// Measures the window and the Moon's area into Scene.layout.
void UpdateSceneLayout(HWND window);
// Viewport and projection for the Moon and panel passes, or for the sky over the window.
void UseMoonProjection();
void UseSkyProjection();
void SceneDrawFrame(HWND window);
void CALLBACK SceneTick(HWND window, UINT message, UINT_PTR id, DWORD time);

// Textures.
void LoadMoonTextures(const char* path);

// The globe pass.
void DrawMoonGlobe(double x, double y, double z);
// The sky view's part of a frame: after a moon-state update, the new turn, size and
// earthshine; on every drawn frame, the drawn turn's step towards the target and the light
// turned with the face while it catches up.
void TakeSkyViewTargets();
void StepGlobeTurn(double& lightX, double& lightY);
// The sky view's globe, radius in scene units, drawn at the current matrix.
void DrawSkyGlobe(double radius);

// The star pass.
void CreateStarField();
void DrawStarSprite(double x, double y, double size, double angle, double brightness);
void DrawFlare(GLUquadric* quadric, double x, double y, double size, double angle, double alpha);
void DrawCachedSphere(double radius);

// Display lists belong to the GL context they were made in: SceneInit, which runs on a
// fresh context, starts without the sphere and text lists of an earlier one.
void ForgetSphereLists();
void ForgetTextLists();

// The text pass.
void CreatePanelFonts();
HFONT CreateUiFont(int height, int weight, const char* face);
HFONT SelectTextFont(HFONT font);
void DrawTextPanel();
void DrawLinkLine();

// Called, when set, at the boundaries of a drawn frame's stages, so a benchmark can
// time them; null in the screensaver.
enum SceneStage { StageFrameStart, StageEphemeris, StageTextPass, StageStarPass, StageGlobePass };
extern void (*SceneStageProbe)(SceneStage stage);

// Rendered texts are kept as display lists and reused while the same text is drawn
// with the same font; true by default, off only to compare the two ways.
extern bool SceneTextCacheEnabled;

// Largest texture side the moon texture may take, below what the driver reports; 0 (the
// default) leaves the driver's limit alone. Tests set it to see the map halved.
extern int SceneTextureSideLimit;

#endif
