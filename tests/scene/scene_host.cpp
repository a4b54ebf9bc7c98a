/*
 * Provides a screensaver-like shell for tests and benchmarks: a topmost popup window whose own DC
 * carries a double-buffered pixel format with 24-bit colour and 16-bit depth, with a GL context
 * made current on it. Each Start or Draw call builds fresh frame facts with HostFrame: the client
 * size, the Moon's area and the tick count. Opening must come before any GL call. CloseSceneHost
 * releases whichever handles exist and zeroes the host for the next open. ReadBackBuffer waits for
 * queued drawing and reads the back buffer as tightly packed RGB rows, bottom row first.
 */
#include "scene_host.h"

#include <GL/gl.h>

namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reporting the background as erased keeps GDI from filling the window between GL frames.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace {

bool OpenHostWindow(SceneHost* host, int x, int y, int width, int height, bool preview) {
    host->preview = preview;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SelenariumSceneHost";
    // Its result is ignored, so a second open reuses the class registered by the first.
    RegisterClassA(&windowClass);
    host->width = width;
    host->height = height;
    host->window =
        CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "Selenarium scene", WS_POPUP | WS_VISIBLE,
                        x, y, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (host->window == nullptr) return false;
    host->dc = GetDC(host->window);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 16;
    const int index = ChoosePixelFormat(host->dc, &format);
    if (index == 0 || !SetPixelFormat(host->dc, index, &format)) return false;
    host->context = wglCreateContext(host->dc);
    if (host->context == nullptr || !wglMakeCurrent(host->dc, host->context)) return false;
    glViewport(0, 0, width, height);
    // Creation and show messages are dispatched before the caller draws its first frame.
    PumpSceneMessages();
    return true;
}

}  // namespace

bool OpenSceneHost(SceneHost* host, int width, int height, bool preview) {
    host->overMonitors = false;
    return OpenHostWindow(host, 0, 0, width, height, preview);
}

bool OpenSceneHostOverMonitors(SceneHost* host) {
    host->overMonitors = true;
    return OpenHostWindow(host, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), false);
}

void CloseSceneHost(SceneHost* host) {
    wglMakeCurrent(nullptr, nullptr);
    if (host->context != nullptr) wglDeleteContext(host->context);
    if (host->dc != nullptr) ReleaseDC(host->window, host->dc);
    if (host->window != nullptr) DestroyWindow(host->window);
    *host = SceneHost{};
}

void PumpSceneMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::vector<unsigned char> ReadBackBuffer(const SceneHost& host) {
    // Three bytes per pixel with a pack alignment of 1 keeps rows unpadded. A 1-pixel-wide window
    // writes 3 bytes per row, where an alignment of 4 would write 4 and overrun. A zero height
    // gives an empty vector.
    std::vector<unsigned char> pixels(static_cast<size_t>(host.width) * host.height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, host.width, host.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

SceneFrameInput HostFrame(const SceneHost& host) {
    RECT client = {0, 0, 0, 0};
    if (host.window != nullptr) GetClientRect(host.window, &client);
    PixelRect area = {client.left, client.top, client.right, client.bottom};
    // Origin is the client's top left in screen coordinates. With a virtual screen starting at
    // (-1920, -312) and a 1024 x 768 primary, the area becomes (1920, 312, 2944, 1080).
    if (host.overMonitors) {
        // The primary monitor starts at the screen's origin.
        POINT origin = {0, 0};
        ClientToScreen(host.window, &origin);
        area = PixelRect{-origin.x, -origin.y, GetSystemMetrics(SM_CXSCREEN) - origin.x,
                         GetSystemMetrics(SM_CYSCREEN) - origin.y};
    }
    return SceneFrameInput{client.right - client.left, client.bottom - client.top, area, GetTickCount()};
}

bool StartSceneInHost(MoonScene& scene, const SceneHost& host) {
    return StartMoonScene(scene, host.preview, HostFrame(host));
}

void DrawSceneInHost(MoonScene& scene, const SceneHost& host) { DrawMoonScene(scene, HostFrame(host)); }
