// The Selenarium program: the screensaver shell hosting the Moon scene, with the
// configuration dialog of the settings.
#include <windows.h>

#include <new>

#include "dialog/config_dialog.h"
#include "dialog/dialog_ids.h"
#include "scene/moon_scene.h"
#include "scene/scene_state.h"
#include "shell/saver_plugin.h"

namespace {

SceneFrameInput SceneFrameOf(const SaverFrame& frame) {
    const RECT& area = frame.primaryArea;
    return SceneFrameInput{frame.width, frame.height, PixelRect{area.left, area.top, area.right, area.bottom},
                           frame.tickMs};
}

bool InitScene(void* state, HWND, const SaverRunFacts& facts) {
    return StartMoonScene(*static_cast<MoonScene*>(state), facts.preview, SceneFrameOf(facts.frame));
}

void DrawScene(void* state, HWND, const SaverFrame& frame) {
    DrawMoonScene(*static_cast<MoonScene*>(state), SceneFrameOf(frame));
}

void FinishScene(void* state) { FinishMoonScene(*static_cast<MoonScene*>(state)); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The scene's record is large (its star field) and lives for the whole run.
    MoonScene* scene = new (std::nothrow) MoonScene();
    if (scene == nullptr) return 1;
    SaverPlugin plugin = {};
    plugin.state = scene;
    plugin.gl = SaverGlRequest{kMoonSceneDoubleBuffer, kMoonSceneDepthBits};
    plugin.init = InitScene;
    plugin.draw = DrawScene;
    plugin.finish = FinishScene;
    plugin.configureDialogId = IDD_CONFIG_DIALOG;
    plugin.configure = ConfigDialogProc;
    RunScreensaverProgram(instance, plugin);
}
