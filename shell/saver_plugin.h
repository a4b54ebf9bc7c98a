// The one interface between the screensaver shell and what it shows. The shell owns the
// process entry, the run modes, the window, the GL context, the message loop, the timer and
// the closing rules; a plug-in draws into the window the shell made and answers the
// configuration dialog. The program's entry fills a SaverPlugin and hands it to the shell;
// the shell includes nothing of the plug-in's, and the plug-in nothing of the shell's but
// this header's records, passed by value or reference.
#ifndef SELENARIUM_SHELL_SAVER_PLUGIN_H
#define SELENARIUM_SHELL_SAVER_PLUGIN_H

#include <windows.h>

// What the plug-in needs of the GL pixel format.
struct SaverGlRequest {
    bool doubleBuffer;
    int depthBits;  // 16 or 32 at least; 0 for no depth buffer
};

// One frame's facts: the window's client size, where the primary monitor lies in it (a
// full-screen run covers every monitor; in the other runs the whole client area), and the
// system's millisecond tick at the frame, for animation by elapsed time.
struct SaverFrame {
    int width;
    int height;
    RECT primaryArea;
    DWORD tickMs;
};

// The facts of a run the plug-in gets once, with the first frame's.
struct SaverRunFacts {
    bool preview;  // drawn small inside the display control panel
    SaverFrame frame;
};

struct SaverPlugin {
    void* state;  // the plug-in's own, handed back to every call
    SaverGlRequest gl;
    // With the GL context current, once per run before the first frame; false ends the run.
    bool (*init)(void* state, HWND window, const SaverRunFacts& facts);
    // Draws one frame; the shell swaps the buffers after it.
    void (*draw)(void* state, HWND window, const SaverFrame& frame);
    // With the GL context still current, at the end of a run that was initialised: gives
    // back every resource init and the frames made.
    void (*finish)(void* state);
    // The configuration dialog: the id of its template among the program's resources, and
    // its procedure (a Unicode dialog); the shell keeps the palette messages and hands the
    // procedure every other one.
    int configureDialogId;
    DLGPROC configure;
};

// Which Windows family a run takes the system for: the one it detects, or, for tests of
// the Windows 9x paths (/a, the password check) on another system, the one the program
// names.
enum class SaverFamily { Detected, Win9x, WindowsNt };

// Runs the mode that the command-line tail names (the switch after the program's name) and
// returns the process exit code: 0 for a run, -1 for a refused switch or preview parent.
int RunScreensaver(HINSTANCE instance, const char* commandTail, const SaverPlugin& plugin,
                   SaverFamily family = SaverFamily::Detected);

// The whole program after WinMain: reads the command line, runs it and ends the process
// with the run's exit code.
[[noreturn]] void RunScreensaverProgram(HINSTANCE instance, const SaverPlugin& plugin,
                                        SaverFamily family = SaverFamily::Detected);

#endif
