// Window records, top window creation, pixel format, GL context, frame drawing and teardown.
#include "saver_window.h"

#include <GL/gl.h>
#include <stdlib.h>
#include <string.h>

#include "palette.h"
#include "pixel_format_choice.h"
#include "primary_monitor.h"
#include "window_procedure.h"

namespace {

const char kSaverClassName[] = "WindowsScreenSaverClass";
constexpr UINT kSaverClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr int kPixelFormatAttempts = 5;
constexpr DWORD kPixelFormatRetryMs = 1000;
constexpr DWORD kNeverMarker = 0xFFFFFFFFu;

// Another saver already showing: bring it forward instead of starting a second one.
bool ForwardToRunningSaver() {
    HWND other = FindWindowA("ScreenSaverClass", "Screen Saver");
    if (other == nullptr || !IsWindow(other)) return false;
    SetForegroundWindow(other);
    return true;
}

struct TopWindowLayout {
    int x;
    int y;
    int width;
    int height;
    DWORD style;
    DWORD exStyle;
    HWND parent;
    HCURSOR cursor;
    WNDPROC procedure;
};

// Every monitor: the virtual screen, which starts left of or above the primary monitor
// when one lies there.
RECT VirtualScreen() {
    RECT screen;
    screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (screen.right <= screen.left || screen.bottom <= screen.top)
        SetRect(&screen, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return screen;
}

TopWindowLayout LayoutFor(const SaverRun& run) {
    TopWindowLayout layout = {};
    switch (run.mode) {
    case FullScreen: {
        const RECT screen = VirtualScreen();
        layout.x = screen.left;
        layout.y = screen.top;
        layout.width = screen.right - screen.left;
        layout.height = screen.bottom - screen.top;
        layout.style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        layout.exStyle = WS_EX_TOPMOST;
        layout.procedure = SaverWindowProc;
        break;
    }
    case Preview: {
        RECT rc = {0, 0, 0, 0};
        GetClientRect(run.previewParent, &rc);
        layout.width = rc.right;
        layout.height = rc.bottom;
        layout.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        layout.parent = run.previewParent;
        layout.procedure = SaverWindowProc;
        break;
    }
    default:
        layout.width = GetSystemMetrics(SM_CXSCREEN) >> 1;
        layout.height = GetSystemMetrics(SM_CYSCREEN) >> 1;
        layout.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        layout.cursor = LoadCursor(nullptr, IDC_ARROW);
        layout.procedure = WindowedTestProc;
        break;
    }
    return layout;
}

void DiscardRecord(SaverWindow* window) {
    TeardownSaverWindow(window);
    FreeWindowRecord(window);
}

int DescribeFromDevice(void* context, int index, PixelFormatInfo* out) {
    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    int count = DescribePixelFormat(static_cast<HDC>(context), index, sizeof pfd, &pfd);
    out->flags = pfd.dwFlags;
    out->pixelType = pfd.iPixelType;
    out->colorBits = pfd.cColorBits;
    out->depthBits = pfd.cDepthBits;
    return count;
}

bool CreateGLContext(SaverWindow* window) {
    SaverRun* run = window->run;
    if (run == nullptr || run->mode == Configure) return false;
    uint32_t request = run->glRequestBits;
    if (run->mode == Preview) request |= kRequestNoSystemPalette;
    window->doubleBuffered = (request & kRequestDoubleBuffer) != 0;

    PIXELFORMATDESCRIPTOR format;
    memset(&format, 0, sizeof format);
    if (!SetSaverPixelFormat(window->hdc, request, &format)) return false;

    if (format.dwFlags & PFD_NEED_PALETTE) {
        bool fullScreen = run->mode == FullScreen;
        if (run->palette == nullptr) {
            run->palette = CreateSaverPalette(window->hdc, &format, fullScreen);
            if (run->palette)
                run->palette->handler = fullScreen ? PaletteFullScreenHandler : PaletteWindowHandler;
        }
        if (run->palette && window->hwnd)
            RealizePaletteForWindow(run->palette, window->hwnd, window->hdc, false);
    }

    HGLRC hglrc = wglCreateContext(window->hdc);
    if (hglrc == nullptr) return false;
    if (!wglMakeCurrent(window->hdc, hglrc)) {
        wglDeleteContext(hglrc);
        return false;
    }
    window->hglrc = hglrc;
    return true;
}

}  // namespace

SaverWindow* WindowRecordOf(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    return reinterpret_cast<SaverWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void AttachWindowRecord(HWND hwnd, SaverWindow* window) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window) window->hwnd = hwnd;
}

SaverWindow* NewWindowRecord(SaverRun* run, int width, int height) {
    SaverWindow* window = static_cast<SaverWindow*>(calloc(1, sizeof(SaverWindow)));
    if (window == nullptr) return nullptr;
    window->run = run;
    window->createdByShell = true;
    window->width = width;
    window->height = height;
    window->procedure.lastPasswordDialogTime = kNeverMarker;
    return window;
}

SaverWindow* RecordForExistingWindow(SaverRun* run, HWND hwnd) {
    SaverWindow* window = NewWindowRecord(run, 0, 0);
    if (window == nullptr) return nullptr;
    window->createdByShell = false;
    RECT rc = {0, 0, 0, 0};
    GetClientRect(hwnd, &rc);
    window->width = rc.right - rc.left + 1;
    window->height = rc.bottom - rc.top + 1;
    AttachWindowRecord(hwnd, window);
    return window;
}

void FreeWindowRecord(SaverWindow* window) { free(window); }

bool CreateTopWindow(SaverRun& run) {
    if (run.mode == FullScreen) {
        if (ForwardToRunningSaver()) return false;
        LoadPasswordVerifier(run.password, run.win9x);
    }
    TopWindowLayout layout = LayoutFor(run);
    SaverWindow* window = NewWindowRecord(&run, layout.width, layout.height);
    if (window == nullptr) return false;

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = kSaverClassStyle;
    wc.lpfnWndProc = layout.procedure;
    wc.hInstance = run.instance;
    wc.hIcon = LoadIconA(run.instance, MAKEINTRESOURCEA(100));
    wc.hCursor = layout.cursor;
    wc.hbrBackground = run.background;
    wc.lpszClassName = kSaverClassName;
    if (!RegisterClassA(&wc)) {
        DiscardRecord(window);
        return false;
    }

    char caption[64] = "";
    if (run.mode == Windowed) LoadStringA(run.instance, 1, caption, sizeof caption);

    HWND hwnd = CreateWindowExA(layout.exStyle, kSaverClassName, caption, layout.style, layout.x, layout.y,
                                layout.width, layout.height, layout.parent, nullptr, run.instance, window);
    if (hwnd == nullptr) {
        DiscardRecord(window);
        return false;
    }
    ShowWindow(hwnd, SW_SHOW);
    if (run.mode != Preview) SetForegroundWindow(hwnd);
    window->hdc = GetDC(hwnd);
    run.window = window;
    return true;
}

int ChooseSaverPixelFormat(HDC hdc, uint32_t requestBits) {
    int screenDepth = GetDeviceCaps(hdc, PLANES) * GetDeviceCaps(hdc, BITSPIXEL);
    bool describeFailed = false;
    int index = ScanPixelFormats(DescribeFromDevice, hdc, screenDepth, requestBits, &describeFailed);
    if (index != 0 || describeFailed) return index;
    PixelFormatInfo wanted = FallbackFormatRequest(screenDepth, requestBits);
    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = wanted.flags;
    pfd.iPixelType = static_cast<BYTE>(wanted.pixelType);
    pfd.cColorBits = static_cast<BYTE>(wanted.colorBits);
    pfd.cDepthBits = static_cast<BYTE>(wanted.depthBits);
    return ChoosePixelFormat(hdc, &pfd);
}

bool SetSaverPixelFormat(HDC hdc, uint32_t requestBits, PIXELFORMATDESCRIPTOR* format) {
    for (int attempt = 0; attempt < kPixelFormatAttempts; ++attempt) {
        int index = ChooseSaverPixelFormat(hdc, requestBits);
        PIXELFORMATDESCRIPTOR pfd;
        memset(&pfd, 0, sizeof pfd);
        if (index != 0 && SetPixelFormat(hdc, index, &pfd)) {
            if (format) DescribePixelFormat(hdc, index, sizeof *format, format);
            return true;
        }
        Sleep(kPixelFormatRetryMs);
    }
    return false;
}

bool EnsureGL(SaverWindow* window) {
    if (window == nullptr) return false;
    if (window->hdc == nullptr && window->hwnd) window->hdc = GetDC(window->hwnd);
    if (window->hdc == nullptr) return false;
    if (window->hglrc == nullptr) return CreateGLContext(window);
    return true;
}

SaverFrame FrameFacts(const SaverWindow* window) {
    SaverFrame frame = {};
    RECT client = {0, 0, 0, 0};
    if (window->hwnd) GetClientRect(window->hwnd, &client);
    frame.width = client.right - client.left;
    frame.height = client.bottom - client.top;
    frame.primaryArea = client;
    if (window->run && window->run->mode == FullScreen && window->hwnd)
        PrimaryMonitorInClient(window->hwnd, &frame.primaryArea);
    frame.tickMs = GetTickCount();
    return frame;
}

bool FitWindowToScreen(HWND hwnd) {
    const RECT screen = VirtualScreen();
    RECT placed = {0, 0, 0, 0};
    if (!GetWindowRect(hwnd, &placed) || EqualRect(&placed, &screen)) return false;
    SetWindowPos(hwnd, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_NOACTIVATE);
    return true;
}

void ResizeSaverWindow(SaverWindow* window, int width, int height) {
    window->width = width;
    window->height = height;
    if (window->hglrc) glViewport(0, 0, width, height);
}

void DrawSaverFrame(SaverWindow* window) {
    if (window == nullptr || window->hglrc == nullptr || !window->pluginStarted) return;
    const SaverPlugin* plugin = window->run->plugin;
    plugin->draw(plugin->state, window->hwnd, FrameFacts(window));
    if (window->doubleBuffered) SwapBuffers(window->hdc);
}

void TeardownSaverWindow(SaverWindow* window) {
    if (window == nullptr) return;
    if (window->pluginStarted) {
        window->pluginStarted = false;
        const SaverPlugin* plugin = window->run->plugin;
        if (window->hglrc && wglMakeCurrent(window->hdc, window->hglrc) && plugin->finish)
            plugin->finish(plugin->state);
    }
    if (window->hglrc) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(window->hglrc);
        window->hglrc = nullptr;
    }
    if (window->hdc) {
        ReleaseDC(window->hwnd, window->hdc);
        window->hdc = nullptr;
    }
    if (window->hwnd && WindowRecordOf(window->hwnd) == window) AttachWindowRecord(window->hwnd, nullptr);
}
