// The saver's top window: its record (hung on the window as GWLP_USERDATA), creation for
// the run's mode, the pixel format and GL context, one frame, and the teardown.
#ifndef SELENARIUM_SHELL_SAVER_WINDOW_H
#define SELENARIUM_SHELL_SAVER_WINDOW_H

#include <windows.h>
#include <stdint.h>

#include "saver_run.h"

// What the window procedures keep between messages.
struct WindowProcedureState {
    bool started;  // the first paint has asked for GL and the timer
    bool timerRunning;
    bool minimised;
    bool drawing;          // a frame is in progress
    bool closingAccepted;  // a close passed the rules (and the password)
    bool passwordDialogOpen;
    DWORD lastPasswordDialogTime;  // GetTickCount when it closed; kNeverMarker before
    POINT reference;               // the cursor's position the movement threshold counts from
    HIMC previousInputContext;
    bool inputContextKept;
};

struct SaverWindow {
    SaverRun* run;
    HWND hwnd;            // null until the window exists
    bool createdByShell;  // true: ended with DestroyWindow; false: only the record is freed
    HDC hdc;              // fetched once; the class owns its device context
    HGLRC hglrc;
    int width;
    int height;
    bool doubleBuffered;
    bool pluginStarted;  // the plug-in's init ran and succeeded: finish is owed
    WindowProcedureState procedure;
};

// The record a window carries; null for a window without one.
SaverWindow* WindowRecordOf(HWND hwnd);
// Hangs the record on its window (and the window on the record).
void AttachWindowRecord(HWND hwnd, SaverWindow* window);

// Records. Both return null when memory runs out.
SaverWindow* NewWindowRecord(SaverRun* run, int width, int height);
SaverWindow* RecordForExistingWindow(SaverRun* run, HWND hwnd);
void FreeWindowRecord(SaverWindow* window);

// Creates the run's top-level window; sets run.window. False ends the run.
bool CreateTopWindow(SaverRun& run);

// Device context and GL context for the record, made when missing.
bool EnsureGL(SaverWindow* window);

// The frame's facts for the window as it is now.
SaverFrame FrameFacts(const SaverWindow* window);

// Moves and sizes a full-screen window over every monitor as the screen is now; false when
// it lies there already.
bool FitWindowToScreen(HWND hwnd);

void ResizeSaverWindow(SaverWindow* window, int width, int height);
void DrawSaverFrame(SaverWindow* window);
// Ends the plug-in's part (when started), the GL context and the device context, and
// takes the record off its window.
void TeardownSaverWindow(SaverWindow* window);

// Pixel format for the device context and request bits: the format index or 0.
int ChooseSaverPixelFormat(HDC hdc, uint32_t requestBits);
// Up to five attempts a second apart; describes the format into *format when given.
bool SetSaverPixelFormat(HDC hdc, uint32_t requestBits, PIXELFORMATDESCRIPTOR* format);

#endif
