// The saver's logical palette on displays of 256 colours or fewer: building it from the
// pixel format, sharing or taking over the system palette's static colours, realising it
// on activation and palette messages, and giving everything back at teardown.
#include "palette.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "palette_layout.h"
#include "palette_static_colours.h"
#include "shell_assert.h"

namespace {

// Until the creator chooses a handler, palette messages are answered with 0.
LRESULT NoPaletteHandler(SaverPalette*, const PaletteWindowState&, HWND, UINT, WPARAM, LPARAM) { return 0; }

PaletteLayout LayoutOf(const PIXELFORMATDESCRIPTOR& pfd) {
    return PaletteLayout{pfd.cColorBits,  pfd.cRedBits,  pfd.cRedShift, pfd.cGreenBits,
                         pfd.cGreenShift, pfd.cBlueBits, pfd.cBlueShift};
}

LOGPALETTE* AllocateLogPalette(int count) {
    size_t size = sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY);
    LOGPALETTE* logPalette = static_cast<LOGPALETTE*>(calloc(1, size));
    if (logPalette) {
        logPalette->palVersion = 0x300;
        logPalette->palNumEntries = static_cast<WORD>(count);
    }
    return logPalette;
}

// Copies the stock default palette's 20 colours into the palette's record.
void ReadStaticColours(SaverPalette* palette) {
    HPALETTE stockPalette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    SHELL_ASSERT(stockPalette != 0, "palette");
    SHELL_ASSERT(GetPaletteEntries(stockPalette, 0, 0, 0) == 20, "palette");
    PALETTEENTRY stock[kStaticColourCount];
    GetPaletteEntries(stockPalette, 0, kStaticColourCount, stock);
    for (int i = 0; i < kStaticColourCount; ++i)
        palette->staticColours[i] = PaletteColour{stock[i].peRed, stock[i].peGreen, stock[i].peBlue, 0};
}

// A new logical palette for the object's pixel format; null on failure.
HPALETTE BuildPalette(SaverPalette* palette) {
    PaletteLayout layout = LayoutOf(palette->pfd);
    int n = PaletteEntryCount(layout);
    if (n == 0) return nullptr;
    palette->entryCount = n;

    PaletteColour* entries = static_cast<PaletteColour*>(calloc(n, sizeof(PaletteColour)));
    LOGPALETTE* logPalette = AllocateLogPalette(n);
    HPALETTE handle = nullptr;
    if (entries && logPalette) {
        if (PlacesStaticColours(layout, palette->takeOver)) ReadStaticColours(palette);
        BuildPaletteEntries(layout, palette->takeOver, palette->staticColours, palette->staticSlots, entries,
                            n);
        for (int i = 0; i < n; ++i) {
            logPalette->palPalEntry[i].peRed = entries[i].peRed;
            logPalette->palPalEntry[i].peGreen = entries[i].peGreen;
            logPalette->palPalEntry[i].peBlue = entries[i].peBlue;
            logPalette->palPalEntry[i].peFlags = entries[i].peFlags;
        }
        handle = CreatePalette(logPalette);
    }
    free(logPalette);
    free(entries);
    return handle;
}

// Clears the system palette by realising 256 reserved black entries once.
void FlushSystemPalette(SaverPalette* palette, HDC hdc) {
    if (palette->entryCount != 256) return;
    LOGPALETTE* logPalette = AllocateLogPalette(256);
    if (logPalette == nullptr) return;
    for (int i = 0; i < 256; ++i) logPalette->palPalEntry[i].peFlags = PC_RESERVED | PC_NOCOLLAPSE;
    HPALETTE black = CreatePalette(logPalette);
    free(logPalette);
    if (black == nullptr) return;
    HPALETTE previous = SelectPalette(hdc, black, FALSE);
    RealizePalette(hdc);
    if (previous) SelectPalette(hdc, previous, FALSE);
    DeleteObject(black);
}

// Selects the palette afresh and realises it; -1 when unrealising or selecting fails.
int SelectAndRealise(SaverPalette* palette, HDC hdc, BOOL background) {
    if (!UnrealizeObject(palette->handle)) return -1;
    if (SelectPalette(hdc, palette->handle, background) == nullptr) return -1;
    return static_cast<int>(RealizePalette(hdc));
}

}  // namespace

SaverPalette* CreateSaverPalette(HDC hdc, const PIXELFORMATDESCRIPTOR* format, bool fullScreen) {
    if (format == nullptr) return nullptr;
    SaverPalette* palette = new (std::nothrow) SaverPalette;
    if (palette == nullptr) return nullptr;
    memset(palette, 0, sizeof *palette);
    palette->pfd = *format;
    palette->hdc = hdc;
    palette->fullScreen = fullScreen;
    palette->handler = NoPaletteHandler;
    if (fullScreen) {
        palette->flushPending = false;
        palette->takeOver = true;
    } else {
        palette->flushPending = true;
        palette->takeOver = (format->dwFlags & PFD_NEED_SYSTEM_PALETTE) != 0;
    }
    if (palette->takeOver) palette->savedPaletteUse = GetSystemPaletteUse(hdc);

    HPALETTE handle = BuildPalette(palette);
    SHELL_ASSERT(handle, "palette");
    palette->handle = handle;
    return palette;
}

int RealizePaletteForWindow(SaverPalette* palette, HWND window, HDC hdc, bool forceBackground) {
    if (palette == nullptr) return 0;
    palette->hwnd = window;
    palette->hdc = hdc;

    if (palette->fullScreen) {
        SetSystemPaletteUse(hdc, SYSPAL_NOSTATIC);
        SelectPalette(hdc, palette->handle, forceBackground);
        RealizePalette(hdc);
        return 1;
    }

    if (palette->flushPending) {
        FlushSystemPalette(palette, hdc);
        palette->flushPending = false;
    }

    if (palette->takeOver) {
        if (forceBackground) {
            GiveBackStaticColours(palette, hdc);
            return SelectAndRealise(palette, hdc, TRUE);
        }
        bool taken = TakeOverStaticColours(palette, hdc);
        return SelectAndRealise(palette, hdc, taken ? FALSE : TRUE);
    }

    // The system treats the palette as a background one while the window is inactive.
    if (SelectPalette(hdc, palette->handle, FALSE) == nullptr) return -1;
    return static_cast<int>(RealizePalette(hdc));
}

LRESULT PaletteFullScreenHandler(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                                 UINT message, WPARAM wParam, LPARAM) {
    if (palette == nullptr) return 0;
    switch (message) {
    case WM_ACTIVATE:
        if (palette->takeOver && state.hdc)
            SetSystemPaletteUse(state.hdc, wParam ? SYSPAL_NOSTATIC : palette->savedPaletteUse);
        SendMessageA(window, WM_USER, wParam, 0);
        return 0;
    case WM_USER:
        if (state.hdc) {
            UnrealizeObject(palette->handle);
            RealizePalette(state.hdc);
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT PaletteWindowHandler(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                             UINT message, WPARAM wParam, LPARAM) {
    if (palette == nullptr) return 0;
    WPARAM inactive = state.active ? 0 : 1;
    switch (message) {
    case WM_ACTIVATE:
        SendMessageA(window, WM_USER, inactive, 0);
        return 0;
    case WM_SYSCOLORCHANGE:
        RebuildSaverPalette(palette);
        SendMessageA(window, WM_USER, inactive, 0);
        return 0;
    case WM_QUERYNEWPALETTE:
        if (state.windowed) return 1;
        SendMessageA(window, WM_USER, inactive, 0);
        return 0;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) == window || state.active) return 0;
        SendMessageA(window, WM_USER, 1, 0);
        return 0;
    case WM_USER:
        if (state.glReady && state.hdc) RealizePaletteForWindow(palette, window, state.hdc, wParam != 0);
        return 0;
    default:
        return 0;
    }
}

LRESULT PaletteHandleMessage(SaverPalette* palette, const PaletteWindowState& state, HWND window,
                             UINT message, WPARAM wParam, LPARAM lParam) {
    if (palette == nullptr || palette->handler == nullptr) return 0;
    return palette->handler(palette, state, window, message, wParam, lParam);
}

void RebuildSaverPalette(SaverPalette* palette) {
    if (palette == nullptr || palette->fullScreen) return;
    HPALETTE handle = BuildPalette(palette);
    if (handle == nullptr) return;
    // The old palette may still be selected into the window's device context, and a
    // selected palette cannot be deleted: step it out first.
    if (palette->hdc)
        SelectPalette(palette->hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
    DeleteObject(palette->handle);
    palette->handle = handle;
    palette->flushPending = true;
}

void TeardownSaverPalette(SaverPalette** holder, HDC hdc) {
    SaverPalette* palette = holder ? *holder : nullptr;
    if (palette == nullptr) return;
    // Giving the colours back sends WM_SYSCOLORCHANGE to this window at once; a palette
    // being torn down must not answer it by taking them over again.
    palette->handler = NoPaletteHandler;
    if (palette->takeOver) {
        // A window closed while it held the static colours returns the user's colours too.
        if (hdc) GiveBackStaticColours(palette, hdc);
        if (palette->savedPaletteUse != 0 && hdc) SetSystemPaletteUse(hdc, palette->savedPaletteUse);
        PostMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    }
    if (palette->handle) {
        if (hdc) SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
        DeleteObject(palette->handle);
    }
    *holder = nullptr;
    delete palette;
}
