// The logical palette the saver keeps when its pixel format needs one (displays with
// 256 colours or fewer). On deeper displays no SaverPalette exists and the window
// procedures answer the palette messages with 0.
#ifndef SELENARIUM_SHELL_PALETTE_H
#define SELENARIUM_SHELL_PALETTE_H

#include <windows.h>

#include "palette_layout.h"
#include "palette_system_colours.h"

struct SaverPalette;

// What the palette's message handlers need of the window and the run.
struct PaletteWindowState {
    HDC hdc;        // the window's device context; null when it has none
    bool glReady;   // the window's GL context exists: realising waits for it
    bool active;    // the run's top window was last activated
    bool windowed;  // a windowed test run (neither full-screen nor preview)
};

// Handles WM_ACTIVATE, WM_SYSCOLORCHANGE, WM_QUERYNEWPALETTE, WM_PALETTECHANGED and
// WM_USER for the saver window (or the configuration dialog).
typedef LRESULT (*PaletteHandler)(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                                  UINT message, WPARAM wParam, LPARAM lParam);

// At most one per run, held by the run; created with the GL context, freed at teardown.
struct SaverPalette {
    HPALETTE handle;            // the logical palette
    bool takeOver;              // takes the system palette's static colours over
    bool fullScreen;            // the run mode is FullScreen
    bool flushPending;          // the next realisation clears the system palette first
    bool coloursReplaced;       // static colours off, system colours replaced
    UINT savedPaletteUse;       // GetSystemPaletteUse at creation (take-over only)
    PIXELFORMATDESCRIPTOR pfd;  // copy of the chosen format's descriptor
    PaletteHandler handler;     // set by the creator: full-screen or window handler
    HWND hwnd;                  // window and device context last realised for
    HDC hdc;
    int entryCount;  // 2 to the power of the format's colour bits
    // The stock default palette's 20 colours, and the slot each was given in the last
    // palette built.
    PaletteColour staticColours[kStaticColourCount];
    int staticSlots[kStaticColourCount];
    // The user's interface colours, saved at take-over and refreshed at give-back.
    COLORREF savedColours[kSystemColourCount];
};

// Builds the palette for the pixel format; null when no palette is made.
SaverPalette* CreateSaverPalette(HDC hdc, const PIXELFORMATDESCRIPTOR* format, bool fullScreen);

// Selects and realises the palette for the window: RealizePalette's result, 1, or -1.
int RealizePaletteForWindow(SaverPalette* palette, HWND window, HDC hdc, bool forceBackground);

// The two message handlers the creator chooses between (FullScreen / Preview and Windowed).
LRESULT PaletteFullScreenHandler(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                                 UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteWindowHandler(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                             UINT message, WPARAM wParam, LPARAM lParam);

// Hands a palette message to the palette's handler; 0 when there is no palette.
LRESULT PaletteHandleMessage(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                             UINT message, WPARAM wParam, LPARAM lParam);

// Builds a new palette after a system colour change; keeps the old one on failure.
void RebuildSaverPalette(SaverPalette* palette);

// Gives the system palette back, deletes the palette, frees the object and clears the
// holder's pointer; hdc is the saver window's device context, still valid at this point.
void TeardownSaverPalette(SaverPalette** palette, HDC hdc);

#endif
