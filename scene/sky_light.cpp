// The sky view's relit map: the worker thread, the relights and the uploads (sky_light.h).
#include "scene/sky_light.h"

#include <algorithm>
#include <utility>

#include "scene/scene_state.h"
#include "scene/sky_light_plan.h"

namespace {

// Without a worker, a relight runs on the drawing thread over this many frames.
const int kRelightFramesOnDrawingThread = 32;

GLenum FormatOf(int channels) { return channels == 3 ? GL_RGB : GL_LUMINANCE; }

DWORD WINAPI RelightWorker(void* parameter) {
    SkyLight& light = *static_cast<SkyLight*>(parameter);
    for (;;) {
        WaitForSingleObject(light.wake, INFINITE);
        if (light.quit.load(std::memory_order_acquire)) return 0;
        light.running.store(true, std::memory_order_release);
        light.rowsDone = RelightRows(light.pass, 0, light.height, &light.cancel);
        light.running.store(false, std::memory_order_release);
        light.done.store(true, std::memory_order_release);
    }
}

void StartWorker(SkyLight& light) {
    light.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (light.wake == nullptr) return;
    light.thread = CreateThread(nullptr, 0, RelightWorker, &light, 0, nullptr);
    if (light.thread == nullptr) {
        CloseHandle(light.wake);
        light.wake = nullptr;
        return;
    }
    // The frames come first on a machine with one core.
    SetThreadPriority(light.thread, THREAD_PRIORITY_BELOW_NORMAL);
}

// Ends the worker without waiting for its relight: the relight stops before its next row.
void StopWorker(SkyLight& light) {
    if (light.thread == nullptr) return;
    light.cancel.store(true, std::memory_order_release);
    light.quit.store(true, std::memory_order_release);
    SetEvent(light.wake);
    WaitForSingleObject(light.thread, INFINITE);
    if (light.stage == SkyLight::Relighting && light.done.load(std::memory_order_acquire) &&
        light.rowsDone < light.height)
        light.cancelled += 1;
    CloseHandle(light.thread);
    CloseHandle(light.wake);
    light.thread = light.wake = nullptr;
}

// Whether the driver takes a texture of the map's size with these bytes a texel.
bool DriverTakes(int width, int height, int channels) {
    const GLenum format = FormatOf(channels);
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    GLint got = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &got);
    return got == width;
}

// Rows [firstRow, endRow) of the relit pixels, the texels the relight wrote, into `texture`.
void UploadRows(const SkyLight& light, GLuint texture, int firstRow, int endRow) {
    const TextureBand band = RelitBand(light.next, light.width, light.height, firstRow, endRow);
    if (band.firstColumn >= band.endColumn || band.firstRow >= band.endRow) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, light.width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, band.firstColumn);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, band.firstRow);
    glTexSubImage2D(GL_TEXTURE_2D, 0, band.firstColumn, band.firstRow, band.endColumn - band.firstColumn,
                    band.endRow - band.firstRow, FormatOf(light.pixelChannels), GL_UNSIGNED_BYTE,
                    light.pixels.data());
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// A fresh texture of the map's size in the spare slot, its texels undefined until uploaded.
void MakeFreshTexture(MoonScene& scene, const SkyLight& light) {
    GLuint& spare = scene.resources.textures[MoonSpareTexture];
    glDeleteTextures(1, &spare);
    glGenTextures(1, &spare);
    glBindTexture(GL_TEXTURE_2D, spare);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLenum format = FormatOf(light.pixelChannels);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), light.width, light.height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
}

// The fresh texture becomes the globe's; the old one's storage is given back.
void ShowFreshTexture(MoonScene& scene) {
    GLuint* textures = scene.resources.textures;
    std::swap(textures[MoonTexture], textures[MoonSpareTexture]);
    glDeleteTextures(1, &textures[MoonSpareTexture]);
    glGenTextures(1, &textures[MoonSpareTexture]);
}

// Prepares the relight of `light` into the pixels (the drawing thread, before handing it over).
bool PrepareRelight(SkyLight& s, const RelightLight& light) {
    s.next = light;
    const int channels = RelightChannels(light);
    if (channels != s.pixelChannels) {
        // Texels a relight does not write keep what they held: nothing of another layout.
        s.pixels.assign(static_cast<size_t>(s.width) * s.height * channels, 0);
        s.pixels.shrink_to_fit();
        s.pixelChannels = channels;
    }
    RelightTarget target;
    target.albedo = s.albedo.data();
    target.width = s.width;
    target.height = s.height;
    target.pixels = s.pixels.data();
    return StartRelight(s.cache, light, target, s.pass);
}

// The first relight, at once on the drawing thread, and its upload.
void RelightNow(MoonScene& scene, SkyLight& s) {
    if (!PrepareRelight(s, s.wanted)) return;
    RelightRows(s.pass, 0, s.height);
    if (s.pixelChannels == 1) {
        UploadRows(s, scene.resources.textures[MoonTexture], 0, s.height);
    } else {
        MakeFreshTexture(scene, s);
        UploadRows(s, scene.resources.textures[MoonSpareTexture], 0, s.height);
        ShowFreshTexture(scene);
    }
    s.shown = s.next;
    s.lit = true;
    s.relights += 1;
}

void BeginRelight(MoonScene& scene, SkyLight& s) {
    if (!PrepareRelight(s, s.wanted)) return;
    s.stage = SkyLight::Relighting;
    s.relitRow = 0;
    if (scene.tuning.relightWorker && s.thread == nullptr) StartWorker(s);
    if (scene.tuning.relightWorker && s.thread != nullptr) {
        s.done.store(false, std::memory_order_release);
        SetEvent(s.wake);
    }
}

void BeginUpload(MoonScene& scene, SkyLight& s) {
    s.stage = SkyLight::Uploading;
    s.uploadRow = 0;
    s.toFresh = RelightNeedsFreshTexture(s.shown, s.next);
    if (s.toFresh) MakeFreshTexture(scene, s);
}

void UploadNextBand(MoonScene& scene, SkyLight& s) {
    const int end = std::min(s.height, s.uploadRow + UploadRowsPerFrame(s.width, s.pixelChannels));
    const GLuint* textures = scene.resources.textures;
    UploadRows(s, textures[s.toFresh ? MoonSpareTexture : MoonTexture], s.uploadRow, end);
    s.uploadRow = end;
    if (end < s.height) return;
    if (s.toFresh) ShowFreshTexture(scene);
    s.shown = s.next;
    s.stage = SkyLight::Idle;
    s.relights += 1;
}

}  // namespace

void SkyLightRelease::operator()(SkyLight* light) const {
    if (light == nullptr) return;
    StopWorker(*light);
    delete light;
}

void StopSkyLight(MoonScene& scene) { scene.resources.skyLight.reset(); }

void StartSkyLight(MoonScene& scene, std::vector<unsigned char>& albedo, int width, int height,
                   const char* mapPath) {
    StopSkyLight(scene);
    // The relight lights a whole-globe map, longitude 0 in the middle, twice as wide as high.
    if (scene.preview || !scene.settings.skyView || scene.resources.mapCentreS != 0.5 ||
        width != 2 * height || albedo.size() < static_cast<size_t>(width) * height)
        return;
    SkyLight* light = new SkyLight();
    scene.resources.skyLight.reset(light);
    light->width = width;
    light->height = height;
    light->albedo.swap(albedo);
    light->albedo.resize(static_cast<size_t>(width) * height);
    light->albedo.shrink_to_fit();  // the map may have been halved in place
    light->relief = LoadReliefCache(ReliefPathBeside(mapPath).c_str(), light->cache);
    light->rgbTaken = DriverTakes(width, height, 3);
}

void TakeSkyLight(MoonScene& scene) {
    SkyLight* s = scene.resources.skyLight.get();
    const SceneAnimation& animation = scene.animation;
    if (s == nullptr || !animation.moonKnown) return;
    s->wanted = RelightLightFrom(animation.physical);
    if (animation.eclipse.kind != LunarEclipseNone && s->rgbTaken)
        AddEclipseShadow(EclipseShadingFrameFrom(animation.eclipseInputs), s->wanted);
    if (!s->lit) RelightNow(scene, *s);
}

void AdvanceSkyLight(MoonScene& scene) {
    SkyLight* s = scene.resources.skyLight.get();
    if (s == nullptr || !s->lit) return;
    switch (s->stage) {
    case SkyLight::Idle:
        if (scene.tuning.relightAlways || RelightNeeded(s->shown, s->wanted)) BeginRelight(scene, *s);
        break;
    case SkyLight::Relighting:
        if (s->thread != nullptr && scene.tuning.relightWorker) {
            if (s->done.load(std::memory_order_acquire)) BeginUpload(scene, *s);
        } else {
            const int rows = std::max(1, s->height / kRelightFramesOnDrawingThread);
            s->relitRow = RelightRows(s->pass, s->relitRow, s->relitRow + rows);
            if (s->relitRow >= s->height) BeginUpload(scene, *s);
        }
        break;
    case SkyLight::Uploading:
        UploadNextBand(scene, *s);
        break;
    }
}

bool SkyLightShown(const MoonScene& scene) {
    const SkyLight* s = scene.resources.skyLight.get();
    return s != nullptr && s->lit && scene.resources.textureLoaded;
}

double SkyLightExposure(const MoonScene& scene) {
    const SkyLight* s = scene.resources.skyLight.get();
    return s != nullptr && s->lit ? EclipseExposure(s->shown) : 1.0;
}
