// The saver window's procedure chain: saver -> main -> base / closing, plus the windowed
// test procedure and the configuration dialog's procedure. Each window finds its record,
// and through it the run, on the window itself (GWLP_USERDATA).
#include "window_procedure.h"

#include <GL/gl.h>
#include <stdlib.h>

#include "palette.h"
#include "proc_address.h"
#include "saver_window.h"
#include "shell_assert.h"

namespace {

constexpr int kMovementThreshold = 4;
constexpr DWORD kPasswordQuietMs = 200;
constexpr DWORD kNeverMarker = 0xFFFFFFFFu;

typedef HIMC(WINAPI* ImmAssociateContextFn)(HWND, HIMC);

SaverRun* RunOf(const SaverWindow* window) { return window ? window->run : nullptr; }

bool IsFullScreen(const SaverWindow* window) {
    const SaverRun* run = RunOf(window);
    return run != nullptr && run->mode == FullScreen;
}

bool IsInteractive(const SaverWindow* window) {
    const SaverRun* run = RunOf(window);
    return run == nullptr || run->mode == Preview || run->mode == Windowed;
}

bool IsWin9x(const SaverWindow* window) {
    const SaverRun* run = RunOf(window);
    return run != nullptr && run->win9x;
}

bool ClosingAccepted(const SaverWindow* window) { return window && window->procedure.closingAccepted; }

void HideCursor() { SetCursor(nullptr); }

SaverPalette* PaletteOf(const SaverWindow* window) {
    const SaverRun* run = RunOf(window);
    return run ? run->palette : nullptr;
}

PaletteWindowState PaletteStateOf(const SaverWindow* window) {
    PaletteWindowState state = {};
    if (window) {
        state.hdc = window->hdc;
        state.glReady = window->hglrc != nullptr;
    }
    const SaverRun* run = RunOf(window);
    if (run) {
        state.active = run->active;
        state.windowed = run->mode == Windowed;
    }
    return state;
}

LRESULT HandPaletteMessage(SaverWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PaletteHandleMessage(PaletteOf(window), PaletteStateOf(window), hwnd, message, wParam, lParam);
}

// ---- Windows 9x password check ----

// Whether a close request may end the run (Windows 9x family only).
bool CheckPassword(SaverWindow* window, HWND hwnd) {
    WindowProcedureState& state = window->procedure;
    if (state.passwordDialogOpen) return false;
    if (window->run->password.verify == nullptr) {
        state.closingAccepted = true;
        return true;
    }
    if (state.lastPasswordDialogTime != kNeverMarker &&
        GetTickCount() - state.lastPasswordDialogTime < kPasswordQuietMs)
        return false;

    state.passwordDialogOpen = true;
    MSG msg;
    PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    state.closingAccepted = SendMessageA(hwnd, kMsgVerifyPassword, 0, 0) != 0;
    state.passwordDialogOpen = false;
    if (!state.closingAccepted) HideCursor();
    state.lastPasswordDialogTime = GetTickCount();
    return state.closingAccepted;
}

// ---- Closing procedure: the close rules of the full-screen run ----

LRESULT ClosingProc(SaverWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsInteractive(window) || window->procedure.closingAccepted)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    WindowProcedureState& state = window->procedure;

    switch (message) {
    case WM_CLOSE:
        if (IsWin9x(window) && !CheckPassword(window, hwnd)) {
            GetCursorPos(&state.reference);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case kMsgVerifyPassword:
        if (IsWin9x(window)) {
            VerifyScreenSavePwdFn verify = window->run->password.verify;
            return verify ? verify(hwnd) : 1;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        break;
    }
    if (state.passwordDialogOpen) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam) HideCursor();
        break;
    case WM_ACTIVATEAPP:
        if (wParam == 0) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case WM_SETCURSOR:
        HideCursor();
        return 1;
    case WM_MOUSEMOVE: {
        POINT pt;
        GetCursorPos(&pt);
        int distance = abs(pt.x - state.reference.x) + abs(pt.y - state.reference.y);
        if (distance > kMovementThreshold) {
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            state.reference = pt;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// ---- Base procedure: creation, size and GL start ----

void StartGL(SaverWindow* window, HWND hwnd) {
    if (!EnsureGL(window)) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    const SaverPlugin* plugin = window->run->plugin;
    if (!window->pluginStarted) {
        SaverRunFacts facts = {window->run->mode == Preview, FrameFacts(window)};
        HANDLE process = GetCurrentProcess();
        DWORD priority = GetPriorityClass(process);
        SetPriorityClass(process, HIGH_PRIORITY_CLASS);
        window->pluginStarted = plugin->init(plugin->state, hwnd, facts);
        SetPriorityClass(process, priority);
        if (!window->pluginStarted) {
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            return;
        }
    }
    glViewport(0, 0, window->width, window->height);
}

LRESULT BaseProc(SaverWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        CREATESTRUCTA* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        if (window) {
            window->width = create->cx;
            window->height = create->cy;
        }
        return 0;
    }
    case WM_SIZE:
        if (window) ResizeSaverWindow(window, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case kMsgStartGL:
        if (window) StartGL(window, hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// ---- Main procedure ----

// A full-screen run covers every monitor however the screen changes: Windows tells of a
// change with WM_DISPLAYCHANGE, Wine only changes the metrics, so every frame looks too.
// The cursor's screen position moves with the primary monitor without the mouse moving.
void FollowScreen(SaverWindow* window, HWND hwnd) {
    if (!IsFullScreen(window) || !FitWindowToScreen(hwnd)) return;
    GetCursorPos(&window->procedure.reference);
}

void TeardownTopWindow(SaverWindow* window, HWND hwnd) {
    if (window == nullptr) {
        PostQuitMessage(0);
        return;
    }
    if (window->procedure.timerRunning) {
        KillTimer(hwnd, kAnimationTimerId);
        window->procedure.timerRunning = false;
    }
    SaverRun* run = window->run;
    if (run->palette) TeardownSaverPalette(&run->palette, window->hdc);
    TeardownSaverWindow(window);
    FreeWindowRecord(window);
    if (run->window == window) run->window = nullptr;
    PostQuitMessage(0);
}

LRESULT MainProc(SaverWindow* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    WindowProcedureState& state = window->procedure;
    switch (message) {
    case WM_CREATE:
    case WM_ERASEBKGND:
    case kMsgStartGL:
        return BaseProc(window, hwnd, message, wParam, lParam);
    case WM_DESTROY:
        TeardownTopWindow(window, hwnd);
        return 0;
    case WM_SIZE:
        state.minimised = wParam == SIZE_MINIMIZED;
        return BaseProc(window, hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        window->run->active = LOWORD(wParam) != 0;
        return HandPaletteMessage(window, hwnd, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case kMsgRealizePalette:
        return HandPaletteMessage(window, hwnd, message, wParam, lParam);
    case WM_PAINT:
        if (!state.started) {
            state.started = true;
            PostMessageA(hwnd, kMsgStartGL, 0, 0);
            PostMessageA(hwnd, kMsgStartTimer, 0, 0);
        }
        return ClosingProc(window, hwnd, message, wParam, lParam);
    case WM_DISPLAYCHANGE:
        FollowScreen(window, hwnd);
        return 0;
    case WM_TIMER:
        if (state.minimised || state.drawing) return 0;
        FollowScreen(window, hwnd);
        state.drawing = true;
        DrawSaverFrame(window);
        state.drawing = false;
        return 0;
    case kMsgStartTimer:
        if (window->run->mode == Preview) Sleep(0);
        state.timerRunning = true;
        SetTimer(hwnd, kAnimationTimerId, kAnimationPeriodMs, nullptr);
        state.started = true;
        return BaseProc(window, hwnd, message, wParam, lParam);
    default:
        return ClosingProc(window, hwnd, message, wParam, lParam);
    }
}

// ---- Saver procedure ----

ImmAssociateContextFn InputMethodAssociation() {
    HMODULE imm = GetModuleHandleA("IMM32.DLL");
    return imm ? LookUpProc<ImmAssociateContextFn>(imm, "ImmAssociateContext") : nullptr;
}

void SwitchOffInputMethod(SaverWindow* window, HWND hwnd) {
    ImmAssociateContextFn associate = InputMethodAssociation();
    if (associate == nullptr) return;
    window->procedure.previousInputContext = associate(hwnd, nullptr);
    window->procedure.inputContextKept = true;
}

void RestoreInputMethod(SaverWindow* window, HWND hwnd) {
    if (window == nullptr || !window->procedure.inputContextKept) return;
    ImmAssociateContextFn associate = InputMethodAssociation();
    if (associate) associate(hwnd, window->procedure.previousInputContext);
    window->procedure.inputContextKept = false;
}

// Help and context-menu requests in the preview belong to the display control panel.
void ForwardToParent(HWND parent, UINT message, LPARAM lParam) {
    WPARAM wParam = reinterpret_cast<WPARAM>(parent);
    if (PostMessageA(parent, message, wParam, lParam)) return;
    // WM_HELP carries a pointer, which the system refuses to post to another process;
    // sending lets it copy the help record across, bounded so a hung parent cannot hang us.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(parent, message, wParam, lParam, SMTO_ABORTIFHUNG, 1000, &ignored);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CREATESTRUCTA* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        AttachWindowRecord(hwnd, static_cast<SaverWindow*>(create->lpCreateParams));
    }
    SaverWindow* window = WindowRecordOf(hwnd);
    switch (message) {
    case WM_CREATE:
        if (window) {
            SwitchOffInputMethod(window, hwnd);
            GetCursorPos(&window->procedure.reference);
        }
        if (IsFullScreen(window)) HideCursor();
        break;
    case WM_DESTROY:
        RestoreInputMethod(window, hwnd);
        PostQuitMessage(0);
        break;
    case WM_SETTEXT:
        return 0;
    case WM_PAINT:
        if (ClosingAccepted(window)) return DefWindowProcA(hwnd, message, wParam, lParam);
        if (IsFullScreen(window)) HideCursor();
        break;
    case WM_HELP:
    case WM_CONTEXTMENU:
        if (!IsFullScreen(window)) {
            HWND parent = GetParent(hwnd);
            if (parent && IsWindow(parent)) ForwardToParent(parent, message, lParam);
            return 1;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (ClosingAccepted(window)) return DefWindowProcA(hwnd, message, wParam, lParam);
        break;
    case WM_SYSCOMMAND:
        if (IsFullScreen(window)) {
            WPARAM command = wParam & 0xFFF0;
            if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW || command == SC_SCREENSAVE) return 0;
        }
        break;
    case WM_TIMER:
        if (ClosingAccepted(window)) return 0;
        Sleep(0);
        break;
    default:
        break;
    }
    return MainProc(window, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowedTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        return MainProc(WindowRecordOf(hwnd), hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam != VK_ESCAPE) return 0;
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return SaverWindowProc(hwnd, message, wParam, lParam);
}

// ---- Configuration dialog ----

INT_PTR CALLBACK SaverDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SaverWindow* window = WindowRecordOf(hwnd);
    if (message == WM_INITDIALOG) {
        SaverRun* run = reinterpret_cast<SaverRun*>(lParam);
        window = RecordForExistingWindow(run, hwnd);
        SHELL_ASSERT(window, "window_procedure");
        run->window = window;
        return run->plugin->configure(hwnd, message, wParam, 0);
    }
    const DLGPROC configure = window ? window->run->plugin->configure : nullptr;
    switch (message) {
    case WM_ACTIVATE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case kMsgRealizePalette:
        return HandPaletteMessage(window, hwnd, message, wParam, lParam);
    default:
        return configure ? configure(hwnd, message, wParam, lParam) : FALSE;
    }
}
