// The configuration dialog's labels fit their controls in both languages at 96 and 144
// DPI: each text is measured with GDI in the dialog's font, the overhang of its first and
// last letters included, and must lie within the control where the control draws it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialog/dialog_ids.h"
#include "settings/settings_names.h"
#include "tests/settings/registry_fixture.h"

namespace {

using dialogdrv::ConfigDialog;

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

void SetLogPixels(int dpi) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (dpi == 96) {
        RegDeleteValueW(key, L"LogPixels");
    } else {
        DWORD value = static_cast<DWORD>(dpi);
        RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    RegCloseKey(key);
}

std::string ShippedCityFile(const char* name) {
    std::string path = std::string("Z:") + SELENARIUM_DATA_DIR + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The dialog's font as the dialog manager makes it from the template: 8 points.
class DialogFont {
  public:
    explicit DialogFont(int dpi) : dc_(CreateCompatibleDC(nullptr)), dpi_(dpi) {
        font_ =
            CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_DONTCARE, L"MS Shell Dlg");
        old_ = SelectObject(dc_, font_);
    }
    ~DialogFont() {
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    int Scaled(int pixelsAt96) const { return MulDiv(pixelsAt96, dpi_, 96); }
    // The dialog base units of this font.
    SIZE BaseUnits() const {
        TEXTMETRICW tm;
        GetTextMetricsW(dc_, &tm);
        SIZE size;
        GetTextExtentPoint32W(dc_, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
        return SIZE{(size.cx / 26 + 1) / 2, tm.tmHeight};
    }
    // A one-line label as drawn ("&" marks its access key): advance width and height, and
    // how far its first and last letters reach out of them.
    struct Extent {
        int width, height, overhangLeft, overhangRight;
    };
    Extent Measure(const std::wstring& label) const {
        RECT r = {0, 0, 0, 0};
        DrawTextW(dc_, label.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        std::wstring shown;
        for (size_t i = 0; i < label.size(); ++i) {
            if (label[i] == L'&' && i + 1 < label.size()) ++i;
            shown += label[i];
        }
        Extent e = {r.right - r.left, r.bottom - r.top, 0, 0};
        ABC abc;
        if (!shown.empty() && GetCharABCWidthsW(dc_, shown.front(), shown.front(), &abc) && abc.abcA < 0)
            e.overhangLeft = -abc.abcA;
        if (!shown.empty() && GetCharABCWidthsW(dc_, shown.back(), shown.back(), &abc) && abc.abcC < 0)
            e.overhangRight = -abc.abcC;
        return e;
    }

  private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
    int dpi_;
};

// Where a control draws its text: the span [left, right] of its client area the text may
// cover, and whether it is put at the left, the centre or the right of that span.
struct TextArea {
    int left, right, height;
    int align;  // 0 left, 1 centre, 2 right
};

bool TextAreaOf(HWND control, const DialogFont& font, TextArea* area) {
    char cls[32] = {0};
    GetClassNameA(control, cls, sizeof cls);
    RECT c;
    GetClientRect(control, &c);
    LONG style = GetWindowLongW(control, GWL_STYLE);
    *area = TextArea{0, c.right, c.bottom, 0};
    if (lstrcmpiA(cls, "Static") == 0) {
        int type = style & SS_TYPEMASK;
        if (type > SS_RIGHT) return false;  // an icon or a frame
        area->align = type;                 // SS_LEFT 0, SS_CENTER 1, SS_RIGHT 2
        return true;
    }
    if (lstrcmpiA(cls, "Button") != 0) return false;
    switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        area->left = font.Scaled(12) + 1 + font.Scaled(4);  // the box and the gap after it
        return true;
    case BS_GROUPBOX:
        area->left = font.Scaled(8);
        area->right = c.right - font.Scaled(8);
        return true;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        area->left = font.Scaled(3);  // inside the raised edge
        area->right = c.right - font.Scaled(3);
        area->align = 1;
        return true;
    default:
        return false;
    }
}

class ConfigDialogLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regfix::Clear();
        regfix::SetString(kSettingPlacesEnglish, ShippedCityFile("town_en"));
        regfix::SetString(kSettingPlacesRussian, ShippedCityFile("town_ru"));
    }
    void TearDown() override {
        dialog_.Stop();
        SetLogPixels(96);
        regfix::Clear();
    }
    // Every text of the dialog's static and button controls lies within its area.
    void ExpectLabelsFit(const DialogFont& font, const std::string& context) {
        for (HWND c = GetWindow(dialog_.dialog(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            TextArea area;
            if (!TextAreaOf(c, font, &area)) continue;
            wchar_t text[256] = {0};
            GetWindowTextW(c, text, 256);
            if (text[0] == 0) continue;
            DialogFont::Extent e = font.Measure(text);
            int span = area.right - area.left;
            int start = area.align == 0   ? area.left
                        : area.align == 1 ? area.left + (span - e.width) / 2
                                          : area.right - e.width;
            std::string what = context + " \"" + dialogdrv::Utf8(text) + "\" (" +
                               std::to_string(GetDlgCtrlID(c)) + "): ink " +
                               std::to_string(start - e.overhangLeft) + ".." +
                               std::to_string(start + e.width + e.overhangRight) + " in " +
                               std::to_string(area.left) + ".." + std::to_string(area.right);
            EXPECT_GE(start - e.overhangLeft, area.left) << what;
            EXPECT_LE(start + e.width + e.overhangRight, area.right) << what;
            EXPECT_LE(e.height, area.height) << what << ", height " << e.height << " in " << area.height;
        }
    }
    ConfigDialog dialog_;
};

TEST_F(ConfigDialogLayoutTest, NoLabelIsClippedInEitherLanguageAt96And144Dpi) {
    for (int dpi : {96, 144}) {
        SetLogPixels(dpi);
        DialogFont font(dpi);
        for (int language : {0, 1}) {
            regfix::SetBinary<int>(kSettingLanguage, language);
            ASSERT_TRUE(dialog_.Start("MSK-3"));
            std::string context = std::to_string(dpi) + " DPI, " + (language == 0 ? "English" : "Russian");
            // The measuring font is the dialog's: the dialog's size follows from its units.
            SIZE units = font.BaseUnits();
            RECT client;
            GetClientRect(dialog_.dialog(), &client);
            EXPECT_NEAR(client.right, MulDiv(385, units.cx, 4), 1) << context;
            EXPECT_NEAR(client.bottom, MulDiv(175, units.cy, 8), 1) << context;
            ExpectLabelsFit(font, context);
            // The hemisphere buttons' other texts.
            dialog_.Send(IDC_LAT_HEMISPHERE);
            dialog_.Send(IDC_LON_HEMISPHERE);
            ExpectLabelsFit(font, context + ", other hemispheres");
            dialog_.Stop();
        }
    }
}

}  // namespace
