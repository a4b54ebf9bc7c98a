// Runs the Moon scene in a screen-sized window without the saver shell.
//   scene_view.exe [SECONDS]              draws a frame every 32 ms, like the saver
//   scene_view.exe /bench FRAMES [/nocache] [/turning] [/relighting]
//       draws FRAMES frames back to back and prints, per stage of a frame, the wall
//       time (GL work finished at each stage's end) and the drawing thread's CPU time,
//       and the longest frame; with /turning the sky view's face turns a tenth of a degree
//       every frame, so the limb's opacities are worked out anew for every frame; with
//       /relighting the sky view relights back to back (the worker relights while the
//       frames upload the last relight's rows), as it does during an eclipse.
// The window is the primary screen's size, or with
//   /size WxH     that size, at the screen's top left corner
//   /screens      over every monitor, with the Moon on the primary one (a full-screen run)
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scene/scene_state.h"
#include "scene/sky_light.h"
#include "scene_host.h"

namespace {

const int kStageCount = 5;
const char* const kStageNames[kStageCount] = {"start", "ephemeris", "text pass", "star pass", "globe pass"};

double Seconds() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Under Wine the Windows thread is a Linux thread, and the Linux clock of its CPU time
// has nanosecond resolution, where GetThreadTimes counts 10 ms ticks. Used only when
// running under Wine (and on x86-64).
bool UnderWine() {
    static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// clock: 2 for the whole process (every thread, the GL rasteriser's too), 3 for this thread.
bool LinuxCpuSeconds(long clock, double* seconds) {
#if defined(__x86_64__)
    if (!UnderWine()) return false;
    struct {
        long long sec, nsec;
    } now = {0, 0};
    long result;
    const long clockGettime = 228;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(clockGettime), "D"(clock), "S"(&now)
                     : "rcx", "r11", "memory");
    if (result != 0) return false;
    *seconds = static_cast<double>(now.sec) + 1e-9 * static_cast<double>(now.nsec);
    return true;
#else
    (void)clock;
    (void)seconds;
    return false;
#endif
}

bool LinuxThreadCpuSeconds(double* seconds) { return LinuxCpuSeconds(3, seconds); }

double FileTimeSeconds(const FILETIME& kernel, const FILETIME& user) {
    const ULONGLONG k = (static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime;
    const ULONGLONG u = (static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime;
    return static_cast<double>(k + u) * 1e-7;
}

double ProcessCpuSeconds() {
    double linux = 0.0;
    if (LinuxCpuSeconds(2, &linux)) return linux;
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return FileTimeSeconds(kernel, user);
}

double ThreadCpuSeconds() {
    double linux = 0.0;
    if (LinuxThreadCpuSeconds(&linux)) return linux;
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return FileTimeSeconds(kernel, user);
}

bool turning = false;

double wallTotal[kStageCount];
double cpuTotal[kStageCount];
double lastWall, lastCpu;

void TimeStage(SceneStage stage) {
    glFinish();
    const double wall = Seconds();
    const double cpu = ThreadCpuSeconds();
    if (stage != StageFrameStart) {
        wallTotal[stage] += wall - lastWall;
        cpuTotal[stage] += cpu - lastCpu;
    }
    lastWall = wall;
    lastCpu = cpu;
}

int Benchmark(MoonScene& scene, SceneHost& host, int frames) {
    double frameCpu = 0.0, frameWall = 0.0, longestWall = 0.0, longestCpu = 0.0;
    const SkyLight* light = scene.resources.skyLight.get();
    const long relightsBefore = light != nullptr ? light->relights : 0;
    scene.tuning.stageProbe = TimeStage;
    const double processStart = ProcessCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        PumpSceneMessages();
        if (turning) {
            SceneAnimation& animation = scene.animation;
            animation.turnTarget.faceAngle = animation.turnDrawn.faceAngle =
                std::fmod(animation.turnDrawn.faceAngle + 0.1, 180.0);
            animation.turnSteps[0] = 0.0;
        }
        const double wall = Seconds(), cpu = ThreadCpuSeconds();
        DrawSceneInHost(scene, host);
        const double thisWall = Seconds() - wall, thisCpu = ThreadCpuSeconds() - cpu;
        frameWall += thisWall;
        frameCpu += thisCpu;
        if (i > 0) {  // the first frame of a run may relight at once
            longestWall = std::max(longestWall, thisWall);
            longestCpu = std::max(longestCpu, thisCpu);
        }
        SwapBuffers(host.dc);
    }
    glFinish();
    const double processCpu = ProcessCpuSeconds() - processStart;
    scene.tuning.stageProbe = nullptr;
    double probe = 0.0;
    std::printf("frames: %d, text cache: %s, %s%s, window %dx%d, Moon's area %dx%d, cpu clock: %s\n", frames,
                scene.tuning.textCache ? "on" : "off", scene.settings.skyView ? "sky view" : "classic view",
                turning ? " turning" : "", host.width, host.height, scene.layout.moon.width,
                scene.layout.moon.height,
                LinuxThreadCpuSeconds(&probe) ? "thread (ns)" : "GetThreadTimes (10 ms ticks)");
    std::printf("%-12s %14s %14s\n", "stage", "wall ms/frame", "cpu ms/frame");
    for (int s = 1; s < kStageCount; ++s) {
        std::printf("%-12s %14.3f %14.3f\n", kStageNames[s], 1e3 * wallTotal[s] / frames,
                    1e3 * cpuTotal[s] / frames);
    }
    std::printf("%-12s %14.3f %14.3f\n", "whole frame", 1e3 * frameWall / frames, 1e3 * frameCpu / frames);
    std::printf("%-12s %14.3f %14.3f\n", "longest", 1e3 * longestWall, 1e3 * longestCpu);
    if (light != nullptr) {
        std::printf("sky view relights finished during the frames: %ld (%s)\n",
                    light->relights - relightsBefore,
                    scene.tuning.relightAlways ? "back to back" : "as the light moves");
    }
    // The software rasteriser draws on threads of its own: the whole process's CPU time.
    std::printf("process cpu ms/frame, every thread, swaps included: %.3f\n", 1e3 * processCpu / frames);
    return 0;
}

// The moon texture's size and the memory its texels take.
void PrintMoonTexture(const MoonScene& scene) {
    GLint width = 0, height = 0, luminance = 0, alpha = 0, red = 0, green = 0, blue = 0;
    glBindTexture(GL_TEXTURE_2D, scene.resources.textures[MoonTexture]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &green);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &blue);
    const double bytes = static_cast<double>(width) * height * (luminance + alpha + red + green + blue) / 8.0;
    const SkyLight* light = scene.resources.skyLight.get();
    std::printf("moon texture (%s%s): %d x %d, %d bits a texel, %.1f MB\n",
                scene.settings.skyView ? "sky view" : "classic view",
                SkyLightShown(scene) ? (light->shown.eclipse.active ? ", relit, eclipse" : ", relit") : "",
                width, height, luminance + alpha + red + green + blue, bytes / (1024.0 * 1024.0));
    if (light != nullptr) {
        std::printf(
            "sky light's memory: relief cache %.1f MB (relief %s), albedo %.1f MB, relit texels %.1f MB\n",
            ReliefCacheBytes(light->cache) / 1048576.0, light->relief ? "read" : "missing: smooth sphere",
            light->albedo.size() / 1048576.0, light->pixels.size() / 1048576.0);
    }
}

int Show(MoonScene& scene, SceneHost& host, double seconds) {
    const double end = Seconds() + seconds;
    SetTimer(host.window, 1, 32, nullptr);
    MSG message;
    while (Seconds() < end && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == host.window) {
            DrawSceneInHost(scene, host);
            SwapBuffers(host.dc);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    MoonScene& scene = *new MoonScene();
    int benchFrames = 0;
    double seconds = 3600.0;  // 0: draw the first frame and end
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    bool overMonitors = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "/bench") == 0 && i + 1 < argc) {
            benchFrames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "/turning") == 0) {
            turning = true;
        } else if (std::strcmp(argv[i], "/relighting") == 0) {
            scene.tuning.relightAlways = true;
        } else if (std::strcmp(argv[i], "/nocache") == 0) {
            scene.tuning.textCache = false;
        } else if (std::strcmp(argv[i], "/size") == 0 && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (std::strcmp(argv[i], "/screens") == 0) {
            overMonitors = true;
        } else if (argv[i][0] != '/') {
            seconds = std::atof(argv[i]);
        }
    }
    SceneHost host = {};
    const bool opened =
        overMonitors ? OpenSceneHostOverMonitors(&host) : OpenSceneHost(&host, width, height, false);
    if (!opened) {
        std::fprintf(stderr, "no GL window\n");
        return 1;
    }
    const double initStart = Seconds();
    StartSceneInHost(scene, host);
    const double initSeconds = Seconds() - initStart;
    DrawSceneInHost(scene, host);
    SwapBuffers(host.dc);
    glFinish();
    std::printf("scene set-up (start): %.1f ms; first frame: %.1f ms\n", 1e3 * initSeconds,
                1e3 * (Seconds() - initStart - initSeconds));
    PrintMoonTexture(scene);
    std::fflush(stdout);
    const int rc = benchFrames > 0 ? Benchmark(scene, host, benchFrames)
                   : seconds > 0   ? Show(scene, host, seconds)
                                   : 0;
    FinishMoonScene(scene);
    CloseSceneHost(&host);
    return rc;
}
