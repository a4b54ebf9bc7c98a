// The saver's palette against real GDI on an 8-bit palettised screen. Wine offers no
// OpenGL pixel format there, so the palette is driven with an 8-bit 3-3-2 descriptor the
// way GL context creation would pass it, and the window's state says a GL context exists
// (the palette code only asks whether one does).
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette.h"
#include "palette_layout.h"
#include "palette_system_colours.h"

namespace {

// The 20 entries a shared 3-3-2 palette gives the default static colours, in the stock palette's
// order: static i lands at kStandardSlots[i], from black at 0 to white at 255.
const int kStandardSlots[20] = {0,   3,   24, 27, 64, 67, 88,  173, 181, 236,
                                247, 164, 91, 7,  56, 63, 192, 199, 248, 255};

PIXELFORMATDESCRIPTOR Descriptor332(DWORD extraFlags) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    // PFD_NEED_PALETTE is always set; tests add PFD_NEED_SYSTEM_PALETTE through extraFlags, and in
    // a windowed run that turns sharing into taking over, as the take-over tests check.
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_NEED_PALETTE | extraFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    // Red in bits 0-2, green in 3-5, blue in 6-7: the same layout the Ramp332 helper builds.
    pfd.cColorBits = 8;
    pfd.cRedBits = 3;
    pfd.cRedShift = 0;
    pfd.cGreenBits = 3;
    pfd.cGreenShift = 3;
    pfd.cBlueBits = 2;
    pfd.cBlueShift = 6;
    pfd.cDepthBits = 16;
    return pfd;
}

std::vector<PALETTEENTRY> EntriesOf(HPALETTE hpal) {
    std::vector<PALETTEENTRY> entries(256);
    // Reading all 256 also records a failure if the palette has fewer entries.
    EXPECT_EQ(GetPaletteEntries(hpal, 0, 256, entries.data()), 256u);
    return entries;
}

std::vector<PALETTEENTRY> StockStatics() {
    std::vector<PALETTEENTRY> statics(20);
    // The stock palette's first 20 entries are the system's static colours in the order
    // kStandardSlots follows.
    GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, statics.data());
    return statics;
}

PaletteColour Ramp332(int i) {
    // Built once on the first call and reused; the layout fields are colour bits, then bits and
    // shift for red, green and blue, matching Descriptor332.
    static std::vector<PaletteColour> ramp = [] {
        std::vector<PaletteColour> r(256);
        FillRampEntries(PaletteLayout{8, 3, 0, 3, 3, 2, 6}, r.data(), 256);
        return r;
    }();
    return ramp[i];
}

bool SameRgb(const PALETTEENTRY& a, int red, int green, int blue) {
    return a.peRed == red && a.peGreen == green && a.peBlue == blue;
}

COLORREF SysColour(const char* registryName) {
    for (const SystemColourElement& e : kSystemColourElements)
        if (std::string(e.registryName) == registryName) return GetSysColor(e.id);
    // An unknown name records a test failure and yields 0 rather than stopping the test.
    ADD_FAILURE() << registryName;
    return 0;
}

// Changes the colour for every window on the system; TearDown puts all of them back.
void SetSysColour(int id, COLORREF colour) { SetSysColors(1, &id, &colour); }

// Set by a test that lets the system's colour-change message reach the palette too.
bool g_routeColourChanges = false;
// The fixture's palette and window state, for the window procedure.
SaverPalette** g_testPalette = nullptr;
// g_testPalette points at the fixture's pointer rather than at the palette, so the window
// procedure sees palette_ become null after a teardown.
const PaletteWindowState* g_testState = nullptr;

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the realisation request goes to the palette, so each test drives the other
    // palette messages itself.
    if ((message == WM_USER || (message == WM_SYSCOLORCHANGE && g_routeColourChanges)) && g_testPalette)
        return PaletteHandleMessage(*g_testPalette, *g_testState, hwnd, message, wParam, lParam);
    // Everything else, and everything while g_testPalette is null outside a test, goes to
    // DefWindowProcA.
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class PaletteGdi : public ::testing::Test {
  protected:
    void SetUp() override {
        HDC screen = GetDC(nullptr);
        paletteDevice_ = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
        ReleaseDC(nullptr, screen);
        ASSERT_TRUE(paletteDevice_) << "these tests need the 8-bit palettised test screen";

        // All system colours are saved so TearDown can undo what both the tests and the palette
        // code change.
        for (int i = 0; i < kSystemColourCount; ++i) originalColours_[i] = GetSysColor(i);

        WNDCLASSA wc{};
        // CS_OWNDC gives the window its own DC, so the palette selected into hdc_ stays there
        // between calls and SelectedPalette can read it back.
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PaletteTestWindow";
        // Registering again in a later test fails because the class exists; the result is ignored
        // and the existing class is used.
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, "PaletteTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                  150, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        hdc_ = GetDC(window_);

        palette_ = nullptr;
        // A windowed run whose window has a GL context (a stand-in: no GL on this screen).
        state_ = PaletteWindowState{hdc_, true, false, true};
        g_testPalette = &palette_;
        g_testState = &state_;

        // Each test starts from static use, which the full-screen test expects to find saved in
        // the palette.
        SetSystemPaletteUse(hdc_, SYSPAL_STATIC);
    }

    void TearDown() override {
        // The palette is torn down first, while hdc_ is still valid, and the globals are cleared
        // before the window is destroyed so the window procedure stops reaching the fixture.
        if (palette_) TeardownSaverPalette(&palette_, hdc_);
        g_testPalette = nullptr;
        g_testState = nullptr;
        if (hdc_) {
            SetSystemPaletteUse(hdc_, SYSPAL_STATIC);
            ReleaseDC(window_, hdc_);
        }
        if (window_) DestroyWindow(window_);
        INT ids[kSystemColourCount];
        // The ids are 0 to kSystemColourCount - 1, the same indices SetUp saved.
        for (int i = 0; i < kSystemColourCount; ++i) ids[i] = i;
        SetSysColors(kSystemColourCount, ids, originalColours_);
    }

    SaverPalette* Create(bool fullScreen, DWORD extraFlags = 0) {
        PIXELFORMATDESCRIPTOR pfd = Descriptor332(extraFlags);
        // A full-screen run is not windowed; a windowed Create keeps the fixture's state as it is.
        if (fullScreen) state_.windowed = false;
        palette_ = CreateSaverPalette(hdc_, &pfd, fullScreen);
        // The run mode picks which handler the palette uses for its messages.
        if (palette_) palette_->handler = fullScreen ? PaletteFullScreenHandler : PaletteWindowHandler;
        return palette_;
    }

    HPALETTE SelectedPalette() { return static_cast<HPALETTE>(GetCurrentObject(hdc_, OBJ_PAL)); }

    void SetUserColour(const char* name, const char* text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Colors", 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating NUL.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(strlen(text) + 1));
        RegCloseKey(key);
    }

    void SetUserColourDword(const char* name, DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Colors", 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // A DWORD value, so the code that reads the colour back meets data that is not text.
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    void DeleteUserColour(const char* name) {
        HKEY key = nullptr;
        // A missing key means the value is already absent, so nothing is done.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Colors", 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, name);
            RegCloseKey(key);
        }
    }

    bool paletteDevice_ = false;
    COLORREF originalColours_[kSystemColourCount] = {};
    HWND window_ = nullptr;
    HDC hdc_ = nullptr;
    SaverPalette* palette_ = nullptr;
    PaletteWindowState state_{};
};

}  // namespace

TEST_F(PaletteGdi, WindowedRunSharesTheSystemPaletteWithTheStaticColoursPlaced) {
    // Without PFD_NEED_SYSTEM_PALETTE a windowed run shares: nothing is taken over and a
    // realisation is left pending.
    SaverPalette* p = Create(false);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->takeOver);
    EXPECT_TRUE(p->flushPending);
    EXPECT_EQ(p->entryCount, 256);

    std::vector<PALETTEENTRY> entries = EntriesOf(p->handle);
    std::vector<PALETTEENTRY> statics = StockStatics();
    EXPECT_TRUE(SameRgb(entries[0], 0, 0, 0));
    EXPECT_TRUE(SameRgb(entries[255], 255, 255, 255));
    // Static entries hold the stock colour with flags 0; every other entry keeps its ramp colour
    // with PC_NOCOLLAPSE.
    std::vector<bool> isSlot(256, false);
    for (int i = 0; i < 20; ++i) {
        const PALETTEENTRY& e = entries[kStandardSlots[i]];
        isSlot[kStandardSlots[i]] = true;
        EXPECT_TRUE(SameRgb(e, statics[i].peRed, statics[i].peGreen, statics[i].peBlue)) << i;
        EXPECT_EQ(e.peFlags, 0) << i;
    }
    for (int j = 0; j < 256; ++j) {
        if (isSlot[j]) continue;
        PaletteColour ramp = Ramp332(j);
        EXPECT_TRUE(SameRgb(entries[j], ramp.peRed, ramp.peGreen, ramp.peBlue)) << j;
        EXPECT_EQ(entries[j].peFlags, PC_NOCOLLAPSE) << j;
    }
}

TEST_F(PaletteGdi, FullScreenRunGetsThePlainRampAndSwitchesTheStaticColoursOff) {
    SaverPalette* p = Create(true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->takeOver);
    EXPECT_FALSE(p->flushPending);
    EXPECT_EQ(p->savedPaletteUse, static_cast<UINT>(SYSPAL_STATIC));

    std::vector<PALETTEENTRY> entries = EntriesOf(p->handle);
    for (int j = 0; j < 256; ++j) {
        PaletteColour ramp = Ramp332(j);
        EXPECT_TRUE(SameRgb(entries[j], ramp.peRed, ramp.peGreen, ramp.peBlue)) << j;
        // Only black at 0 and white at 255 are left to the system with flags 0.
        EXPECT_EQ(entries[j].peFlags, (j == 0 || j == 255) ? 0 : PC_NOCOLLAPSE) << j;
    }

    COLORREF window = GetSysColor(COLOR_WINDOW);
    // Foreground realisation switches the static colours off and selects the palette, but a
    // full-screen run leaves the interface colours as they were.
    EXPECT_EQ(RealizePaletteForWindow(p, window_, hdc_, false), 1);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_NOSTATIC));
    EXPECT_EQ(SelectedPalette(), p->handle);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), window);  // full screen leaves the interface colours
    EXPECT_FALSE(p->coloursReplaced);

    // Deactivation restores the saved use, activation switches the static colours off again.
    PaletteHandleMessage(p, state_, window_, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));
    PaletteHandleMessage(p, state_, window_, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_NOSTATIC));

    // Teardown clears the caller's pointer, restores the saved use and reselects the stock
    // palette.
    TeardownSaverPalette(&palette_, hdc_);
    EXPECT_EQ(palette_, nullptr);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));
    EXPECT_EQ(SelectedPalette(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
}

TEST_F(PaletteGdi, WindowedTakeOverReplacesTheInterfaceColoursAndGivesTheUsersColoursBack) {
    SetSysColour(COLOR_WINDOW, RGB(1, 2, 3));
    SetSysColour(COLOR_MENU, RGB(4, 5, 6));
    SetSysColour(COLOR_BTNFACE, RGB(7, 8, 9));
    SetSysColour(COLOR_SCROLLBAR, RGB(10, 11, 12));
    // Four kinds of stored user colour: valid text, text too long, a DWORD and no value at all.
    // Only the valid text is read back; the other three get the colour saved at take-over.
    SetUserColour("Window", "255 0 128");
    SetUserColour("Menu", std::string(64, '1').c_str());  // longer than 63 characters
    SetUserColourDword("ButtonFace", 0x00112233);         // not text
    DeleteUserColour("Scrollbar");                        // missing

    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->takeOver);
    std::vector<PALETTEENTRY> entries = EntriesOf(p->handle);
    // Taking over leaves black and white to the system and marks entry 1 PC_NOCOLLAPSE like the
    // rest.
    EXPECT_EQ(entries[0].peFlags, 0);
    EXPECT_EQ(entries[255].peFlags, 0);
    EXPECT_EQ(entries[1].peFlags, PC_NOCOLLAPSE);

    EXPECT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    EXPECT_FALSE(p->flushPending);
    EXPECT_TRUE(p->coloursReplaced);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_NOSTATIC));
    EXPECT_EQ(SelectedPalette(), p->handle);
    // Each listed element holds its replacement while the colours are taken over.
    for (const SystemColourElement& e : kSystemColourElements)
        EXPECT_EQ(GetSysColor(e.id), e.replacement) << e.registryName;
    // The replacements checked here are all black or white with 0x02 in the top byte.
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), 0x02FFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), 0x02000000u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x02FFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x02000000u);
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), 0x02000000u);
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), 0x02FFFFFFu);

    // Passing true gives the colours back and restores static use, yet the palette stays selected.
    EXPECT_NE(RealizePaletteForWindow(p, window_, hdc_, true), -1);
    EXPECT_FALSE(p->coloursReplaced);
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));
    EXPECT_EQ(SelectedPalette(), p->handle);
    EXPECT_EQ(SysColour("Window"), RGB(255, 0, 128));
    EXPECT_EQ(SysColour("Menu"), RGB(4, 5, 6));
    EXPECT_EQ(SysColour("ButtonFace"), RGB(7, 8, 9));
    EXPECT_EQ(SysColour("Scrollbar"), RGB(10, 11, 12));
}

TEST_F(PaletteGdi, SecondActivationWhileTheColoursAreReplacedChangesNothingButRealises) {
    SetSysColour(COLOR_SCROLLBAR, RGB(10, 20, 30));
    DeleteUserColour("Scrollbar");
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    ASSERT_TRUE(p->coloursReplaced);

    // Someone else changes a colour and the static colours come back meanwhile.
    SetSysColour(COLOR_SCROLLBAR, RGB(9, 9, 9));
    SetSystemPaletteUse(hdc_, SYSPAL_STATIC);
    SelectPalette(hdc_, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);

    // Because coloursReplaced is already set, this foreground realisation neither saves nor
    // replaces colours again and leaves the palette use alone; it only selects and realises.
    EXPECT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    EXPECT_TRUE(p->coloursReplaced);
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(9, 9, 9));                   // not replaced again
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));  // not switched
    EXPECT_EQ(SelectedPalette(), p->handle);                                 // but realised

    // The colours saved at the first take-over are the ones given back.
    RealizePaletteForWindow(p, window_, hdc_, true);
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(10, 20, 30));
}

TEST_F(PaletteGdi, WithoutTheUsersColourKeyTheSavedColoursAreGivenBack) {
    // With the whole key gone, every element falls back to the colour saved at take-over.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Control Panel\\Colors");
    SetSysColour(COLOR_WINDOW, RGB(1, 2, 3));
    SetSysColour(COLOR_INFOBK, RGB(4, 5, 6));
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    ASSERT_TRUE(p->coloursReplaced);
    EXPECT_NE(RealizePaletteForWindow(p, window_, hdc_, true), -1);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(4, 5, 6));
}

TEST_F(PaletteGdi, RefusedTakeOverRealisesInTheBackgroundAndLeavesTheColours) {
    SetSystemPaletteUse(hdc_, SYSPAL_NOSTATIC);  // another program holds the static colours
    SetSysColour(COLOR_WINDOW, RGB(1, 2, 3));
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    // The static colours are already off, so take-over is refused and the palette is only
    // realised, with the interface colours untouched.
    EXPECT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    EXPECT_FALSE(p->coloursReplaced);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(SelectedPalette(), p->handle);
}

TEST_F(PaletteGdi, WindowHandlerRealisesOnActivationAndForeignPaletteChanges) {
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);

    state_.active = true;
    // WM_ACTIVATE is answered with 0 after a foreground realisation.
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_ACTIVATE, WA_ACTIVE, 0), 0);
    EXPECT_TRUE(p->coloursReplaced);  // foreground realisation took the colours over

    // A change this window caused, or any change while it is active, is ignored.
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_PALETTECHANGED, (WPARAM)window_, 0), 0);
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_PALETTECHANGED, 0, 0), 0);
    EXPECT_TRUE(p->coloursReplaced);

    state_.active = false;
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_PALETTECHANGED, (WPARAM)window_, 0), 0);
    EXPECT_TRUE(p->coloursReplaced);
    // A change from another window (0 here) while inactive triggers a background realisation.
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_PALETTECHANGED, 0, 0), 0);
    EXPECT_FALSE(p->coloursReplaced);  // background realisation gave them back
    EXPECT_EQ(SelectedPalette(), p->handle);
}

TEST_F(PaletteGdi, QueryNewPaletteIsAnsweredPerRunMode) {
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    state_.active = true;

    state_.windowed = true;
    // A windowed run answers 1 and realises nothing; a full-screen state realises in the
    // foreground and answers 0.
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_QUERYNEWPALETTE, 0, 0), 1);
    EXPECT_FALSE(p->coloursReplaced);  // nothing realised

    state_.windowed = false;
    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_QUERYNEWPALETTE, 0, 0), 0);
    EXPECT_TRUE(p->coloursReplaced);
}

TEST_F(PaletteGdi, RealisationWaitsForTheGlContext) {
    SaverPalette* p = Create(false);
    ASSERT_NE(p, nullptr);
    state_.glReady = false;
    // Without a GL context the request is held: flushPending stays set and the palette is not
    // selected.
    PaletteHandleMessage(p, state_, window_, WM_USER, 0, 0);
    EXPECT_TRUE(p->flushPending);
    EXPECT_NE(SelectedPalette(), p->handle);

    state_.glReady = true;
    // The same request once GL is ready realises and clears the pending flag.
    PaletteHandleMessage(p, state_, window_, WM_USER, 0, 0);
    EXPECT_FALSE(p->flushPending);
    EXPECT_EQ(SelectedPalette(), p->handle);
}

TEST_F(PaletteGdi, SystemColourChangeRebuildsAndRealisesTheNewPalette) {
    SaverPalette* p = Create(false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    HPALETTE old = p->handle;

    EXPECT_EQ(PaletteHandleMessage(p, state_, window_, WM_SYSCOLORCHANGE, 0, 0), 0);
    EXPECT_NE(p->handle, old);
    // GetObjectType returns 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(old), 0u);  // the old palette is gone
    EXPECT_FALSE(p->flushPending);      // set by the rebuild, cleared by the realisation
    EXPECT_EQ(SelectedPalette(), p->handle);
    // kStandardSlots[7] is entry 173; flags 0 there show the static colours were placed again in
    // the rebuilt palette.
    EXPECT_EQ(EntriesOf(p->handle)[kStandardSlots[7]].peFlags, 0);  // static colours placed again
}

TEST_F(PaletteGdi, TeardownWhileTheColoursAreReplacedGivesThemBack) {
    SetSysColour(COLOR_SCROLLBAR, RGB(10, 20, 30));
    DeleteUserColour("Scrollbar");
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    ASSERT_TRUE(p->coloursReplaced);
    HPALETTE handle = p->handle;

    TeardownSaverPalette(&palette_, hdc_);
    EXPECT_EQ(palette_, nullptr);
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(10, 20, 30));
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));
    EXPECT_EQ(SelectedPalette(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    // The palette's handle is deleted too.
    EXPECT_EQ(GetObjectType(handle), 0u);
}

// Giving the colours back makes the system send its colour-change message to the window
// there and then; an active window's palette must not take them over again.
TEST_F(PaletteGdi, TeardownOfAnActiveWindowLeavesTheUsersColours) {
    SetSysColour(COLOR_SCROLLBAR, RGB(10, 20, 30));
    DeleteUserColour("Scrollbar");
    state_.active = true;
    SaverPalette* p = Create(false, PFD_NEED_SYSTEM_PALETTE);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(RealizePaletteForWindow(p, window_, hdc_, false), -1);
    ASSERT_TRUE(p->coloursReplaced);

    // Routing is on only for the teardown, so the colour-change message the give-back sends
    // reaches the palette code while the window is still marked active.
    g_routeColourChanges = true;
    TeardownSaverPalette(&palette_, hdc_);
    g_routeColourChanges = false;
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(10, 20, 30));
    EXPECT_EQ(GetSystemPaletteUse(hdc_), static_cast<UINT>(SYSPAL_STATIC));
}

// Each message, wParam 1 included, is answered with 0 when the palette pointer is null.
TEST_F(PaletteGdi, WithoutAPaletteEveryPaletteMessageIsAnsweredWithZero) {
    for (UINT message : {WM_ACTIVATE, WM_SYSCOLORCHANGE, WM_QUERYNEWPALETTE, WM_PALETTECHANGED, WM_USER})
        EXPECT_EQ(PaletteHandleMessage(nullptr, state_, window_, message, 1, 0), 0) << message;
}
