// The saver window's procedure chain: saver -> main -> base / closing, plus the windowed
// test procedure, the configuration dialog procedure and the Windows 9x password check.
#include "sswproc.h"

#include <GL/gl.h>
#include <stdlib.h>

#include "glscrnsv.h"
#include "palette.h"
#include "proc_address.h"
#include "shell_assert.h"
#include "sswindow.h"

// Manhattan distance in screen pixels: moving 3 right and 2 down gives 5 and closes, 2 and 2 gives
// 4 and does not.
constexpr int kMovementThreshold = 4;
// After a password dialog closes, close requests within this many milliseconds are refused.
constexpr DWORD kPasswordQuietMs = 200;
// Means no password dialog has closed yet in this run.
constexpr DWORD kNeverMarker = 0xFFFFFFFFu;
constexpr UINT kSpiScreenSaverRunning = 97;

typedef HIMC(WINAPI* ImmAssociateContextFn)(HWND, HIMC);
typedef BOOL(WINAPI* VerifyScreenSavePwdFn)(HWND);

// State shared by all the procedures below for the run's single top window; s_bClosingAccepted is
// never reset, so once true the close rules step aside for good.
static bool s_bClosingAccepted = false;
static bool s_bPasswordDialogOpen = false;
static DWORD s_lastPasswordDialogTime = kNeverMarker;
static POINT s_ptReference = {0, 0};
static bool s_bStarted = false;
// Holds the timer identifier while the animation timer runs, 0 otherwise.
static UINT_PTR s_timerRunning = 0;
static bool s_bMinimised = false;
// Keeps a WM_TIMER that arrives while a frame is drawing from starting a nested frame.
static bool s_bDrawing = false;

static HMODULE s_hImm = nullptr;
static ImmAssociateContextFn s_pfnImmAssociateContext = nullptr;
// The input context detached at creation, handed back on WM_DESTROY.
static HIMC s_himcPrevious = nullptr;
static bool s_bImmContextKept = false;

static HMODULE s_hPasswordCpl = nullptr;
static VerifyScreenSavePwdFn s_pfnVerifyScreenSavePwd = nullptr;

// With no shell the run counts as not full screen and as interactive, so the close rules stay off.
static bool IsFullScreen() { return g_pSaverShell != nullptr && g_pSaverShell->runMode == FullScreen; }

static bool IsInteractive() {
    return g_pSaverShell == nullptr || g_pSaverShell->runMode == Preview ||
           g_pSaverShell->runMode == Windowed;
}

static void HideCursor() { SetCursor(nullptr); }

static SaverPalette* CurrentPalette() { return g_pSaverShell ? g_pSaverShell->pPalette : nullptr; }

// ---- Windows 9x password verifier ----

void LoadPasswordVerifier() {
    // Only the Windows 9x family; an earlier verifier is released before reloading, and a missing
    // or zero registry value leaves none, so CheckPassword then accepts every close.
    if (!g_bWin9x) return;
    if (s_hPasswordCpl) ReleasePasswordVerifier();
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key) != ERROR_SUCCESS) return;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG read = RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&value), &size);
    if (read == ERROR_SUCCESS && value != 0) {
        s_hPasswordCpl = LoadLibraryA("PASSWORD.CPL");
        if (s_hPasswordCpl) {
            s_pfnVerifyScreenSavePwd =
                LookUpProc<VerifyScreenSavePwdFn>(s_hPasswordCpl, "VerifyScreenSavePwd");
            if (s_pfnVerifyScreenSavePwd) {
                // The system is told the saver runs only once a verifier is in hand;
                // ReleasePasswordVerifier undoes this when it clears the verifier.
                SystemParametersInfoA(kSpiScreenSaverRunning, 1, nullptr, 0);
            } else {
                // Without the export the library is freed, so s_hPasswordCpl is never held without
                // a verifier.
                FreeLibrary(s_hPasswordCpl);
                s_hPasswordCpl = nullptr;
            }
        }
    }
    RegCloseKey(key);
}

void ReleasePasswordVerifier() {
    if (!g_bWin9x) return;
    if (s_hPasswordCpl) {
        FreeLibrary(s_hPasswordCpl);
        s_hPasswordCpl = nullptr;
    }
    if (s_pfnVerifyScreenSavePwd) {
        s_pfnVerifyScreenSavePwd = nullptr;
        SystemParametersInfoA(kSpiScreenSaverRunning, 0, nullptr, 0);
    }
}

// Whether a close request may end the run (Windows 9x family only).
static bool CheckPassword(HWND hwnd) {
    // A close request arriving while the dialog is open is refused rather than opening a second
    // one.
    if (s_bPasswordDialogOpen) return false;
    if (s_pfnVerifyScreenSavePwd == nullptr) {
        s_bClosingAccepted = true;
        return true;
    }
    // Unsigned subtraction survives the tick counter wrapping: a stamp of 0xFFFFFF00 and a count
    // of 0x40 give 0x140, 320 ms, past the quiet period.
    if (s_lastPasswordDialogTime != kNeverMarker &&
        GetTickCount() - s_lastPasswordDialogTime < kPasswordQuietMs)
        return false;

    s_bPasswordDialogOpen = true;
    MSG msg;
    // Drops up to two queued WM_TIMER messages for this window before the dialog opens.
    PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD);
    // Goes through the window procedure, where ClosingProc's kMsgVerifyPassword case runs the
    // verifier.
    s_bClosingAccepted = SendMessageA(hwnd, kMsgVerifyPassword, 0, 0) != 0;
    s_bPasswordDialogOpen = false;
    // A refused password leaves the saver running with the cursor hidden again.
    if (!s_bClosingAccepted) HideCursor();
    // Stamped after either outcome, so the quiet period follows every dialog.
    s_lastPasswordDialogTime = GetTickCount();
    return s_bClosingAccepted;
}

// ---- Closing procedure: the close rules of the full-screen run ----

static LRESULT ClosingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The preview, the windowed test and an accepted close all get default handling, so these
    // rules bind only a full-screen run.
    if (IsInteractive() || s_bClosingAccepted) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_CLOSE:
        // A refused close resets the movement reference to the cursor's current position, so the
        // mouse must travel past the threshold again; outside the 9x family the close goes
        // straight to the default procedure.
        if (g_bWin9x && !CheckPassword(hwnd)) {
            GetCursorPos(&s_ptReference);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case kMsgVerifyPassword:
        // With no verifier loaded the check answers 1, accepting the close.
        if (g_bWin9x) return s_pfnVerifyScreenSavePwd ? s_pfnVerifyScreenSavePwd(hwnd) : 1;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        break;
    }
    // While the dialog is open no input or activation change posts a close.
    if (s_bPasswordDialogOpen) return DefWindowProcA(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam) HideCursor();
        break;
    case WM_ACTIVATEAPP:
        // Losing activation to another application ends the run.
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
        // Returning 1 keeps the default procedure from setting a cursor of its own.
        return 1;
    case WM_MOUSEMOVE: {
        POINT pt;
        GetCursorPos(&pt);
        // The reference moves only when a close is posted, so slow drift adds up: three 2-pixel
        // steps right give 6 and close.
        int distance = abs(pt.x - s_ptReference.x) + abs(pt.y - s_ptReference.y);
        if (distance > kMovementThreshold) {
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            s_ptReference = pt;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// ---- Base procedure: creation, size and GL start ----

static void StartGL(HWND hwnd) {
    // A GL failure posts WM_CLOSE and so ends the run; the init callback runs under
    // HIGH_PRIORITY_CLASS and the earlier priority class is restored afterwards.
    SaverWindow* pssw = FindSaverWindow(g_pSaverShell, hwnd);
    if (!EnsureGL(pssw)) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    if (pssw->hglrc && pssw->pfnInit) {
        HANDLE process = GetCurrentProcess();
        DWORD priority = GetPriorityClass(process);
        SetPriorityClass(process, HIGH_PRIORITY_CLASS);
        pssw->hwndCallbackArg = hwnd;
        pssw->pfnInit(hwnd);
        SetPriorityClass(process, priority);
    }
    // Frames get the window too when the scene registered no init callback.
    pssw->hwndCallbackArg = hwnd;
    // Applies the size WM_SIZE recorded while no context existed yet.
    glViewport(0, 0, pssw->width, pssw->height);
}

static LRESULT BaseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        CREATESTRUCTA* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The record passed to CreateWindowExA; its size here is the window's, and the first
        // WM_SIZE replaces it with the client size.
        SaverWindow* pssw = static_cast<SaverWindow*>(create->lpCreateParams);
        RegisterSaverWindow(g_pSaverShell, hwnd, pssw);
        pssw->width = create->cx;
        pssw->height = create->cy;
        pssw->hwnd = hwnd;
        return 0;
    }
    case WM_SIZE: {
        SaverWindow* pssw = FindSaverWindow(g_pSaverShell, hwnd);
        // Client width and height from the message; a minimised window reports 0 by 0.
        if (pssw) ResizeSaverWindow(pssw, LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    case kMsgStartGL:
        StartGL(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// ---- Main procedure ----

static void TeardownTopWindow(HWND hwnd) {
    // The timer is killed first so no frame draws into a deleted context, and the palette goes
    // before the record because its teardown needs the device context.
    if (s_timerRunning) {
        KillTimer(hwnd, kAnimationTimerId);
        s_timerRunning = 0;
    }
    SaverShell* pss = g_pSaverShell;
    if (pss == nullptr) return;
    SaverWindow* pssw = FindSaverWindow(pss, hwnd);
    // Falls back to psswMain when the handle never made it into the registry.
    if (pssw == nullptr) pssw = pss->psswMain;
    if (pss->pPalette) {
        TeardownSaverPalette(pss->pPalette, pssw ? pssw->hdc : nullptr);
        pss->pPalette = nullptr;
    }
    if (pssw) {
        TeardownSaverWindow(pssw);
        FreeWindowRecord(pssw);
        // Both shell pointers are cleared so nothing later reaches the freed record;
        // PostQuitMessage then ends the message loop.
        if (pss->psswGL == pssw) pss->psswGL = nullptr;
    }
    pss->psswMain = nullptr;
    PostQuitMessage(0);
}

static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_ERASEBKGND:
    case kMsgStartGL:
        return BaseProc(hwnd, message, wParam, lParam);
    case WM_DESTROY:
        TeardownTopWindow(hwnd);
        return 0;
    case WM_SIZE:
        // Frames stop while the window is minimised.
        s_bMinimised = wParam == SIZE_MINIMIZED;
        return BaseProc(hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        // The shell's active flag follows activation before the palette handler sees the message.
        if (g_pSaverShell) g_pSaverShell->bActive = LOWORD(wParam) != 0;
        return PaletteHandleMessage(CurrentPalette(), hwnd, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case kMsgRealizePalette:
        return PaletteHandleMessage(CurrentPalette(), hwnd, message, wParam, lParam);
    case WM_PAINT:
        // Only the first WM_PAINT starts things; the two posted messages arrive in order, so the
        // GL context exists before the timer can tick.
        if (!s_bStarted) {
            s_bStarted = true;
            PostMessageA(hwnd, kMsgStartGL, 0, 0);
            PostMessageA(hwnd, kMsgStartTimer, 0, 0);
        }
        return ClosingProc(hwnd, message, wParam, lParam);
    case WM_TIMER:
        // Skipped while minimised or while a frame is already drawing; the timer keeps running.
        if (s_bMinimised || s_bDrawing) return 0;
        s_bDrawing = true;
        if (g_pSaverShell) DrawSaverFrame(g_pSaverShell->psswMain);
        s_bDrawing = false;
        return 0;
    case kMsgStartTimer:
        if (g_pSaverShell && g_pSaverShell->runMode == Preview) Sleep(0);
        // Recorded before SetTimer so TeardownTopWindow kills it.
        s_timerRunning = kAnimationTimerId;
        SetTimer(hwnd, kAnimationTimerId, kAnimationPeriodMs, nullptr);
        s_bStarted = true;
        return BaseProc(hwnd, message, wParam, lParam);
    default:
        // Every message not routed above passes through the close rules.
        return ClosingProc(hwnd, message, wParam, lParam);
    }
}

// ---- Saver procedure ----

static void SwitchOffInputMethod(HWND hwnd) {
    // GetModuleHandleA finds IMM32 only when it is already loaded; otherwise no input context is
    // touched.
    s_hImm = GetModuleHandleA("IMM32.DLL");
    if (s_hImm == nullptr) return;
    s_pfnImmAssociateContext = LookUpProc<ImmAssociateContextFn>(s_hImm, "ImmAssociateContext");
    if (s_pfnImmAssociateContext) {
        // Detaches any input context from the window, keeping the previous one for
        // RestoreInputMethod.
        s_himcPrevious = s_pfnImmAssociateContext(hwnd, nullptr);
        s_bImmContextKept = true;
    }
}

static void RestoreInputMethod(HWND hwnd) {
    // Restores only what SwitchOffInputMethod detached, and only once.
    if (s_bImmContextKept && s_pfnImmAssociateContext) {
        s_pfnImmAssociateContext(hwnd, s_himcPrevious);
        s_bImmContextKept = false;
    }
}

// Help and context-menu requests in the preview belong to the display control panel.
static void ForwardToParent(HWND parent, UINT message, LPARAM lParam) {
    // The parent's handle travels in wParam as the window the request concerns.
    WPARAM wParam = reinterpret_cast<WPARAM>(parent);
    if (PostMessageA(parent, message, wParam, lParam)) return;
    // WM_HELP carries a pointer, which the system refuses to post to another process;
    // sending lets it copy the help record across, bounded so a hung parent cannot hang us.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(parent, message, wParam, lParam, SMTO_ABORTIFHUNG, 1000, &ignored);
}

// Outermost procedure of the chain: each case either answers here or falls through to MainProc,
// then to BaseProc or the close rules.
LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SwitchOffInputMethod(hwnd);
        // Mouse movement is measured from where the cursor stood when the window was created.
        GetCursorPos(&s_ptReference);
        if (IsFullScreen()) HideCursor();
        break;
    case WM_DESTROY:
        RestoreInputMethod(hwnd);
        PostQuitMessage(0);
        break;
    case WM_SETTEXT:
        // The title never changes through this procedure; the windowed test procedure routes
        // WM_SETTEXT past it to MainProc.
        return 0;
    case WM_PAINT:
        if (s_bClosingAccepted) return DefWindowProcA(hwnd, message, wParam, lParam);
        if (IsFullScreen()) HideCursor();
        break;
    case WM_HELP:
    case WM_CONTEXTMENU:
        // In the preview and the windowed test these requests go to the parent and stop here; in
        // full screen they continue to the close rules.
        if (!IsFullScreen()) {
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
        // Once a close is accepted, input skips the close rules and goes to the default procedure.
        if (s_bClosingAccepted) return DefWindowProcA(hwnd, message, wParam, lParam);
        break;
    case WM_SYSCOMMAND:
        if (IsFullScreen()) {
            // The low four bits of a system command are reserved for the system, hence the mask;
            // full screen blocks switching windows and starting another screen saver.
            WPARAM command = wParam & 0xFFF0;
            if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW || command == SC_SCREENSAVE) return 0;
        }
        break;
    case WM_TIMER:
        // No frames are drawn once a close is accepted; otherwise each tick yields the rest of the
        // time slice before drawing.
        if (s_bClosingAccepted) return 0;
        Sleep(0);
        break;
    default:
        break;
    }
    return MainProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowedTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        return MainProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // Only Escape closes the windowed test; every other key is swallowed here and reaches no
        // further procedure.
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
    switch (message) {
    case WM_INITDIALOG: {
        // The dialog's record becomes psswMain; a failed allocation stops the program through the
        // assertion.
        SaverWindow* pssw = RecordForExistingWindow(hwnd);
        SHELL_ASSERT(pssw, "sswproc");
        if (g_pSaverShell) g_pSaverShell->psswMain = pssw;
        return SceneConfigDialogProc(hwnd, message, wParam, lParam);
    }
    case WM_ACTIVATE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case kMsgRealizePalette:
        // Palette messages go to the shared palette handler; everything else, the WM_INITDIALOG
        // result included, comes from the scene's dialog procedure.
        return PaletteHandleMessage(CurrentPalette(), hwnd, message, wParam, lParam);
    default:
        return SceneConfigDialogProc(hwnd, message, wParam, lParam);
    }
}
