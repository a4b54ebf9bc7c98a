// The saver's process entry and its run modes: reading the switch, running the window's
// message loop or the configuration dialog, and the password change of the 9x family.
#include "saver_run.h"

#include <string.h>

#include "command_line.h"
#include "palette.h"
#include "pixel_format_choice.h"
#include "proc_address.h"
#include "saver_window.h"
#include "shell_assert.h"
#include "win9x_family.h"
#include "window_procedure.h"

namespace {

// A new run of the mode; the caller sets what the mode needs before creating windows.
SaverRun NewRun(RunMode mode, HINSTANCE instance, bool win9x, const SaverPlugin& plugin) {
    SaverRun run;
    memset(&run, 0, sizeof run);
    run.mode = mode;
    run.instance = instance;
    run.win9x = win9x;
    run.plugin = &plugin;

    run.background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (mode != Configure) {
        SHELL_ASSERT(plugin.init && plugin.draw, "saver_run");
        const int depthRequest = plugin.gl.depthBits >= 32 ? 2 : plugin.gl.depthBits > 0 ? 1 : 0;
        run.glRequestBits = GlRequestBits(plugin.gl.doubleBuffer ? 1 : 0, depthRequest);
    }
    return run;
}

// Ends whatever is left of the top window when the message loop did not.
void DestroyRemainingWindow(SaverRun& run) {
    SaverWindow* window = run.window;
    if (window == nullptr) return;
    if (window->createdByShell && window->hwnd && IsWindow(window->hwnd)) {
        DestroyWindow(window->hwnd);
        if (run.window == nullptr) return;
    }
    window = run.window;
    run.window = nullptr;
    TeardownSaverWindow(window);
    FreeWindowRecord(window);
}

int RunSaver(SaverRun& run) {
    WPARAM result = 0;
    if (CreateTopWindow(run)) {
        MSG msg = {};
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        result = msg.wParam;
    }
    ReleasePasswordVerifier(run.password, run.win9x);
    DestroyRemainingWindow(run);
    return static_cast<int>(result);
}

int RunConfigure(SaverRun& run, HWND parent) {
    if (run.plugin->configure == nullptr) return 0;
    // A Unicode dialog: an ANSI edit field keeps its text in the system code page, which
    // would turn the Russian city names into question marks on a Western Windows.
    INT_PTR result = DialogBoxParamW(run.instance, MAKEINTRESOURCEW(run.plugin->configureDialogId), parent,
                                     SaverDialogProc, reinterpret_cast<LPARAM>(&run));
    if (run.window) {
        SaverWindow* window = run.window;
        run.window = nullptr;
        TeardownSaverWindow(window);
        FreeWindowRecord(window);
    }
    return static_cast<int>(result);
}

typedef DWORD(WINAPI* PwdChangePasswordFn)(LPCSTR provider, HWND hwnd, DWORD, DWORD);

int ChangePassword(const char* rest) {
    HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(ReadDecimalNumber(rest, nullptr)));
    if (hwnd == nullptr || !IsWindow(hwnd)) hwnd = GetForegroundWindow();
    HMODULE mpr = LoadLibraryA("MPR.DLL");
    if (mpr == nullptr) return 0;
    PwdChangePasswordFn change = LookUpProc<PwdChangePasswordFn>(mpr, "PwdChangePasswordA");
    if (change) change("SCRSAVE", hwnd, 0, 0);
    FreeLibrary(mpr);
    return 0;
}

int RunSwitch(HINSTANCE instance, bool win9x, const char* tail, const SaverPlugin& plugin) {
    SaverSwitch sw = ParseSaverSwitch(tail, win9x);
    switch (sw.action) {
    case ActionConfigureNoParent: {
        SaverRun run = NewRun(Configure, instance, win9x, plugin);
        return RunConfigure(run, nullptr);
    }
    case ActionConfigureForeground: {
        SaverRun run = NewRun(Configure, instance, win9x, plugin);
        return RunConfigure(run, GetForegroundWindow());
    }
    case ActionPreview: {
        HWND parent = reinterpret_cast<HWND>(static_cast<UINT_PTR>(sw.number));
        if (!IsWindow(parent)) return -1;
        SaverRun run = NewRun(Preview, instance, win9x, plugin);
        run.previewParent = parent;
        return RunSaver(run);
    }
    case ActionFullScreen: {
        SaverRun run = NewRun(FullScreen, instance, win9x, plugin);
        return RunSaver(run);
    }
    case ActionWindowed: {
        SaverRun run = NewRun(Windowed, instance, win9x, plugin);
        return RunSaver(run);
    }
    case ActionChangePassword:
        return ChangePassword(sw.rest);
    case ActionInvalid:
        break;
    }
    return -1;
}

// A crash must not leave the Windows 9x system believing a saver still runs. MinGW has no
// structured exception blocks, so the guard is the process-wide unhandled-exception filter.
// The filter found at start is the C runtime's, which resumes only exceptions it has a
// signal handler for and passes every other one on: any answer but "continue" ends the
// process, so the setting goes off then, and the system's own crash handling still runs.
// A filter takes no context, so what it needs is kept here, once per process.
struct CrashGuard {
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter;
    bool win9x;
};
CrashGuard crashGuard = {nullptr, false};

LONG WINAPI SaverExceptionFilter(EXCEPTION_POINTERS* info) {
    LONG verdict = crashGuard.previousFilter ? crashGuard.previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
    if (verdict != EXCEPTION_CONTINUE_EXECUTION && crashGuard.win9x) ClearScreenSaverRunning();
    return verdict;
}

const char* NextAnsiChar(const char* p) { return CharNextA(p); }

}  // namespace

int RunScreensaver(HINSTANCE instance, const char* commandTail, const SaverPlugin& plugin,
                   SaverFamily family) {
    const bool win9x = family == SaverFamily::Detected ? DetectWin9xFamily() : family == SaverFamily::Win9x;
    crashGuard.win9x = win9x;
    crashGuard.previousFilter = SetUnhandledExceptionFilter(SaverExceptionFilter);
    return RunSwitch(instance, win9x, commandTail, plugin);
}

void RunScreensaverProgram(HINSTANCE instance, const SaverPlugin& plugin, SaverFamily family) {
    const char* tail = SkipProgramName(GetCommandLineA(), NextAnsiChar);
    ExitProcess(static_cast<UINT>(RunScreensaver(instance, tail, plugin, family)));
}
