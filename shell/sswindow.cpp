// Window records, the handle registry, top window creation, pixel format, GL context,
// viewport, frame drawing and teardown.
#include "sswindow.h"

#include <GL/gl.h>
#include <stdlib.h>
#include <string.h>

#include "palette.h"
#include "pixel_format_choice.h"
#include "shell_assert.h"
#include "sswproc.h"

// Registered by CreateTopWindow for every run mode; only the window procedure, cursor and
// background differ.
static const char kSaverClassName[] = "WindowsScreenSaverClass";
// CS_OWNDC gives each window a private device context that lasts as long as the window, which is
// why the record fetches hdc once and sets the pixel format on it a single time.
constexpr UINT kSaverClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
// A failed attempt sleeps before the next one, so five failures cost about five seconds before
// SetSaverPixelFormat gives up.
constexpr int kPixelFormatAttempts = 5;
constexpr DWORD kPixelFormatRetryMs = 1000;

// A handle already registered with a record is left alone; when the registry holds
// kWindowRegistryCapacity entries the new one is dropped without notice, and FindSaverWindow will
// not see it.
void RegisterSaverWindow(SaverShell* pss, HWND hwnd, SaverWindow* pssw) {
    for (int i = 0; i < pss->nRegistered; ++i)
        if (pss->registry[i].hwnd == hwnd && pss->registry[i].pssw != nullptr) return;
    if (pss->nRegistered >= kWindowRegistryCapacity) return;
    pss->registry[pss->nRegistered].hwnd = hwnd;
    pss->registry[pss->nRegistered].pssw = pssw;
    ++pss->nRegistered;
}

// Linear search in registration order; a null shell or an unknown handle gives null.
SaverWindow* FindSaverWindow(SaverShell* pss, HWND hwnd) {
    if (pss == nullptr) return nullptr;
    for (int i = 0; i < pss->nRegistered; ++i)
        if (pss->registry[i].hwnd == hwnd) return pss->registry[i].pssw;
    return nullptr;
}

// Removes only the first entry for the handle, shifting the later ones down so the array stays
// packed and keeps its order.
void UnregisterSaverWindow(SaverShell* pss, HWND hwnd) {
    for (int i = 0; i < pss->nRegistered; ++i) {
        if (pss->registry[i].hwnd != hwnd) continue;
        for (int j = i + 1; j < pss->nRegistered; ++j) pss->registry[j - 1] = pss->registry[j];
        --pss->nRegistered;
        return;
    }
}

// calloc zeroes every field, so the handles, callbacks and pGlConfig start null; bCreatedByShell
// marks a window the shell itself creates and destroys.
SaverWindow* NewWindowRecord(int width, int height) {
    SaverWindow* pssw = static_cast<SaverWindow*>(calloc(1, sizeof(SaverWindow)));
    if (pssw == nullptr) return nullptr;
    pssw->bCreatedByShell = 1;
    pssw->width = width;
    pssw->height = height;
    return pssw;
}

// Used for a window made elsewhere: bCreatedByShell stays 0, and the record is registered here
// because such a window never passes BaseProc's WM_CREATE.
SaverWindow* RecordForExistingWindow(HWND hwnd) {
    SaverWindow* pssw = static_cast<SaverWindow*>(calloc(1, sizeof(SaverWindow)));
    if (pssw == nullptr) return nullptr;
    pssw->hwnd = hwnd;
    RECT rc = {0, 0, 0, 0};
    GetClientRect(hwnd, &rc);
    // Adds one to the client extent: a client rectangle with right 300 and bottom 200 gives 301 by
    // 201.
    pssw->width = rc.right - rc.left + 1;
    pssw->height = rc.bottom - rc.top + 1;
    RegisterSaverWindow(g_pSaverShell, hwnd, pssw);
    return pssw;
}

void FreeWindowRecord(SaverWindow* pssw) { free(pssw); }

// Another saver already showing: bring it forward instead of starting a second one.
static bool ForwardToRunningSaver() {
    HWND other = FindWindowA("ScreenSaverClass", "Screen Saver");
    // No window with that class and title means this run goes on; true makes CreateTopWindow stop.
    if (other == nullptr || !IsWindow(other)) return false;
    SetForegroundWindow(other);
    return true;
}

// Everything that differs between run modes, filled by LayoutFor and consumed by class
// registration and CreateWindowExA.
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

// Full screen spans the virtual screen, the preview fills the parent's client area as a child, and
// any other mode gets a captioned window at the origin half the primary screen's size.
static TopWindowLayout LayoutFor(const SaverShell* pss) {
    TopWindowLayout layout = {};
    switch (pss->runMode) {
    case FullScreen:
        // Every monitor: the virtual screen, which starts left of or above the primary
        // monitor when one lies there.
        layout.x = GetSystemMetrics(SM_XVIRTUALSCREEN);
        layout.y = GetSystemMetrics(SM_YVIRTUALSCREEN);
        layout.width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        layout.height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        // Falls back to the primary screen at the origin when the virtual-screen metrics give no
        // size.
        if (layout.width <= 0 || layout.height <= 0) {
            layout.x = layout.y = 0;
            layout.width = GetSystemMetrics(SM_CXSCREEN);
            layout.height = GetSystemMetrics(SM_CYSCREEN);
        }
        layout.style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        layout.exStyle = WS_EX_TOPMOST;
        layout.procedure = SaverWindowProc;
        break;
    case Preview: {
        RECT rc = {0, 0, 0, 0};
        GetClientRect(pss->hwndArgument, &rc);
        // A client rectangle always starts at 0,0, so right and bottom are the width and height.
        layout.width = rc.right;
        layout.height = rc.bottom;
        layout.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        layout.parent = pss->hwndArgument;
        layout.procedure = SaverWindowProc;
        break;
    }
    default:
        // Halving by shift: a 1920 by 1080 primary screen gives 960 by 540; x and y stay 0 from
        // the zeroed layout.
        layout.width = GetSystemMetrics(SM_CXSCREEN) >> 1;
        layout.height = GetSystemMetrics(SM_CYSCREEN) >> 1;
        layout.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        // Only this mode gets a class cursor; the saver modes leave it null.
        layout.cursor = LoadCursor(nullptr, IDC_ARROW);
        layout.procedure = WindowedTestProc;
        break;
    }
    return layout;
}

// Teardown releases any device or GL context before the memory goes; on the failure paths below
// the record has neither.
static void DiscardRecord(SaverWindow* pssw) {
    TeardownSaverWindow(pssw);
    FreeWindowRecord(pssw);
}

// Order: full-screen checks, layout, record, class, window, then the device context; every failure
// after the record exists discards it and returns false.
bool CreateTopWindow(SaverShell* pss) {
    if (pss->runMode == FullScreen) {
        if (ForwardToRunningSaver()) return false;
        // Loaded before the window exists so the close rules can ask for a password from the first
        // message.
        LoadPasswordVerifier();
    }
    TopWindowLayout layout = LayoutFor(pss);
    SaverWindow* pssw = NewWindowRecord(layout.width, layout.height);
    if (pssw == nullptr) return false;

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = kSaverClassStyle;
    wc.lpfnWndProc = layout.procedure;
    wc.hInstance = g_hInstance;
    wc.hIcon = LoadIconA(g_hInstance, MAKEINTRESOURCEA(100));
    wc.hCursor = layout.cursor;
    wc.hbrBackground = pss->hbrBackground;
    wc.lpszClassName = kSaverClassName;
    // RegisterClassA also fails when the class is already registered in this process, which ends
    // the run.
    if (!RegisterClassA(&wc)) {
        DiscardRecord(pssw);
        return false;
    }

    char caption[64] = "";
    // Only the windowed mode takes its caption from string resource 1; the others keep an empty
    // title.
    if (pss->runMode == Windowed) LoadStringA(g_hInstance, 1, caption, sizeof caption);

    // The record travels as the creation parameter; BaseProc's WM_CREATE registers it and fills
    // hwnd and the size before CreateWindowExA returns.
    HWND hwnd = CreateWindowExA(layout.exStyle, kSaverClassName, caption, layout.style, layout.x, layout.y,
                                layout.width, layout.height, layout.parent, nullptr, g_hInstance, pssw);
    if (hwnd == nullptr) {
        DiscardRecord(pssw);
        return false;
    }
    ShowWindow(hwnd, SW_SHOW);
    // The preview child does not take the foreground from the dialog that hosts it.
    if (pss->runMode != Preview) SetForegroundWindow(hwnd);
    // Kept for the window's life by CS_OWNDC; EnsureGL fetches one only when this is still null.
    pssw->hdc = GetDC(hwnd);
    // Set only on success; the animation timer draws through psswMain.
    pss->psswMain = pssw;
    return true;
}

// Adapter for ScanPixelFormats: the context is the HDC, four descriptor fields are copied, and
// DescribePixelFormat's result (the highest format index, 0 on failure) is returned.
static int DescribeFromDevice(void* context, int index, PixelFormatInfo* out) {
    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    int count = DescribePixelFormat(static_cast<HDC>(context), index, sizeof pfd, &pfd);
    out->flags = pfd.dwFlags;
    out->pixelType = pfd.iPixelType;
    out->colorBits = pfd.cColorBits;
    out->depthBits = pfd.cDepthBits;
    return count;
}

int ChooseSaverPixelFormat(HDC hdc, uint32_t requestBits) {
    // Screen depth is planes times bits per pixel, for example 1 times 32 gives 32.
    int screenDepth = GetDeviceCaps(hdc, PLANES) * GetDeviceCaps(hdc, BITSPIXEL);
    bool describeFailed = false;
    int index = ScanPixelFormats(DescribeFromDevice, hdc, screenDepth, requestBits, &describeFailed);
    // A format found by the scan is returned as is; a describe failure returns 0 without the
    // fallback; only a clean scan with no match asks ChoosePixelFormat.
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

// Each attempt chooses afresh; on success the chosen format is described into the caller's
// descriptor so flags such as PFD_NEED_PALETTE can be read.
bool SetSaverPixelFormat(HDC hdc, uint32_t requestBits, PIXELFORMATDESCRIPTOR* ppfd) {
    for (int attempt = 0; attempt < kPixelFormatAttempts; ++attempt) {
        int index = ChooseSaverPixelFormat(hdc, requestBits);
        PIXELFORMATDESCRIPTOR pfd;
        memset(&pfd, 0, sizeof pfd);
        if (index != 0 && SetPixelFormat(hdc, index, &pfd)) {
            if (ppfd) DescribePixelFormat(hdc, index, sizeof *ppfd, ppfd);
            return true;
        }
        Sleep(kPixelFormatRetryMs);
    }
    return false;
}

// Needs a GL configuration on the record and a live shell; the preview adds
// kRequestNoSystemPalette to the request.
static bool CreateGLContext(SaverWindow* pssw) {
    SaverShell* pss = g_pSaverShell;
    if (pssw->pGlConfig == nullptr || pss == nullptr) return false;
    uint32_t request = pssw->pGlConfig->requestBits;
    if (pss->runMode == Preview) request |= kRequestNoSystemPalette;
    // Taken from the request bits, not from the format finally chosen; DrawSaverFrame swaps
    // buffers only when this is set.
    pssw->bDoubleBuffered = (request & kRequestDoubleBuffer) != 0;

    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    if (!SetSaverPixelFormat(pssw->hdc, request, &pfd)) return false;

    // A palette is made once per run and shared through the shell; later windows only realize it,
    // and only once they have a handle.
    if (pfd.dwFlags & PFD_NEED_PALETTE) {
        bool fullScreen = pss->runMode == FullScreen;
        if (pss->pPalette == nullptr) {
            pss->pPalette = CreateSaverPalette(pssw->hdc, &pfd, fullScreen);
            if (pss->pPalette)
                pss->pPalette->pfnHandler = fullScreen ? PaletteFullScreenHandler : PaletteWindowHandler;
        }
        if (pss->pPalette && pssw->hwnd) RealizePaletteForWindow(pss->pPalette, pssw->hwnd, pssw->hdc, false);
    }

    HGLRC hglrc = wglCreateContext(pssw->hdc);
    if (hglrc == nullptr) return false;
    // A context that cannot be made current is deleted at once rather than kept on the record.
    if (!wglMakeCurrent(pssw->hdc, hglrc)) {
        wglDeleteContext(hglrc);
        return false;
    }
    pssw->hglrc = hglrc;
    // The callbacks are captured here, when the context exists; hwndCallbackArg stays null until
    // StartGL supplies the window.
    pssw->pfnInit = RegisteredInitCallback();
    pssw->pfnFrame = RegisteredFrameCallback();
    pssw->hwndCallbackArg = nullptr;
    return true;
}

// Fetches the device context from hwnd when missing and creates the GL context only when none
// exists; true means both handles are present.
bool EnsureGL(SaverWindow* pssw) {
    if (pssw == nullptr) return false;
    if (pssw->hdc == nullptr && pssw->hwnd) pssw->hdc = GetDC(pssw->hwnd);
    if (pssw->hdc == nullptr) return false;
    if (pssw->hglrc == nullptr) return CreateGLContext(pssw);
    return true;
}

void ResizeSaverWindow(SaverWindow* pssw, int width, int height) {
    pssw->width = width;
    pssw->height = height;
    // Before the context exists only the size is kept; StartGL applies it to the viewport after
    // creation.
    if (pssw->hglrc) glViewport(0, 0, width, height);
}

void DrawSaverFrame(SaverWindow* pssw) {
    // Does nothing until CreateGLContext has captured a frame callback.
    if (pssw == nullptr || pssw->pfnFrame == nullptr) return;
    pssw->pfnFrame(pssw->hwndCallbackArg);
    if (pssw->bDoubleBuffered) SwapBuffers(pssw->hdc);
}

// Unregisters first so FindSaverWindow stops returning the record, releases the context from the
// thread before deleting it, then releases the device context; the record itself is not freed, and
// a second call finds null handles.
void TeardownSaverWindow(SaverWindow* pssw) {
    if (pssw == nullptr) return;
    if (pssw->hwnd && g_pSaverShell) UnregisterSaverWindow(g_pSaverShell, pssw->hwnd);
    if (pssw->hglrc) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(pssw->hglrc);
        pssw->hglrc = nullptr;
    }
    if (pssw->hdc) {
        ReleaseDC(pssw->hwnd, pssw->hdc);
        pssw->hdc = nullptr;
    }
}
