// One run of the saver: its mode, the plug-in it shows, its top window and palette. The
// run lives on the stack of the mode function; its windows reach it through their records.
#ifndef SELENARIUM_SHELL_SAVER_RUN_H
#define SELENARIUM_SHELL_SAVER_RUN_H

#include <windows.h>
#include <stdint.h>

#include "saver_plugin.h"
#include "win9x_password.h"

struct SaverWindow;
struct SaverPalette;

enum RunMode : int32_t { FullScreen = 0, Preview = 1, Windowed = 2, Configure = 3 };

struct SaverRun {
    RunMode mode;
    HINSTANCE instance;  // every resource is loaded from it
    bool win9x;          // the Windows 9x family: /a and the password check
    HWND previewParent;  // Preview: the parent window from the command line
    const SaverPlugin* plugin;
    uint32_t glRequestBits;  // pixel-format request bits (pixel_format_choice.h)
    HBRUSH background;       // stock black brush
    SaverWindow* window;     // the top window's record (the dialog's in Configure)
    SaverPalette* palette;   // null unless the pixel format needs one
    bool active;             // the top window was last activated
    Win9xPassword password;  // the password verifier, loaded for a full-screen run
};

#endif
