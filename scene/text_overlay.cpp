// The text pass: GDI renders each text into a one-bit bitmap that OpenGL draws at a
// raster position in the scene frame. The panel shows the Sun and the Moon (bottom
// left), the observer's place (top left) and the date and time (top right); the maker's
// web address fades in and out at the bottom.
#include "scene/scene_state.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "scene/panel_format.h"
#include "strings/maker.h"

namespace {

const char kMakerWebAddress[] = MAKER_WEB_ADDRESS;
const GLuint kTextList = 1;
const double kTextDepth = 100.0;
const size_t kTextCacheLimit = 256;

// Layout samples, the same in both languages: "      восход  " and "00:00   высота ".
const char kRiseColumnSample[] = "      \xE2\xEE\xF1\xF5\xEE\xE4  ";
const char kHeightColumnSample[] = "00:00   \xE2\xFB\xF1\xEE\xF2\xE0 ";
const char kLineHeightSample[] = "1234567890AsSDFGyi";

// Renders text with the current font into the given display list. The bitmap is a little
// wider than the measured extent: some GDIs (Wine's, with long Cyrillic texts) draw a few
// pixels beyond it, and the last character would be clipped.
TextExtent RenderIntoList(HFONT font, const char* text, GLuint list) {
    TextExtent extent = {0, 0, 0, 0, false};
    const int length = static_cast<int>(std::strlen(text));
    HWND focus = GetFocus();
    HDC screen = GetDC(focus);
    HDC memory = screen != nullptr ? CreateCompatibleDC(screen) : nullptr;
    std::vector<unsigned char> bits;
    if (memory != nullptr) {
        HGDIOBJ oldFont = SelectObject(memory, font);
        SIZE size = {0, 0};
        GetTextExtentPoint32A(memory, text, length, &size);
        extent.cx = size.cx;
        extent.cy = size.cy;
        const int bitmapWidth = size.cx + size.cy / 2 + 1;
        extent.width = (bitmapWidth + 31) / 32 * 32;
        extent.height = size.cy;
        HBITMAP bitmap =
            size.cx > 0 && size.cy > 0 ? CreateBitmap(bitmapWidth, size.cy, 1, 1, nullptr) : nullptr;
        if (bitmap != nullptr) {
            HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
            SetBkColor(memory, RGB(0, 0, 0));
            SetTextColor(memory, RGB(255, 255, 255));
            SetBkMode(memory, OPAQUE);
            TextOutA(memory, 0, 0, text, length);
            SelectObject(memory, oldBitmap);

            struct {
                BITMAPINFOHEADER header;
                RGBQUAD colours[2];
            } info;
            std::memset(&info, 0, sizeof info);
            info.header.biSize = sizeof(BITMAPINFOHEADER);
            info.header.biWidth = bitmapWidth;
            info.header.biHeight = size.cy;  // bottom-up, as glBitmap wants it
            info.header.biPlanes = 1;
            info.header.biBitCount = 1;
            info.header.biCompression = BI_RGB;
            bits.assign(static_cast<size_t>(extent.width / 8) * size.cy, 0);
            extent.drawn = GetDIBits(memory, bitmap, 0, size.cy, bits.data(),
                                     reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != 0;
            DeleteObject(bitmap);
        } else {
            extent.drawn = size.cx <= 0 || size.cy <= 0;
        }
        SelectObject(memory, oldFont);
        DeleteDC(memory);
    }
    if (screen != nullptr) ReleaseDC(focus, screen);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glNewList(list, GL_COMPILE);
    if (!bits.empty()) {
        glBitmap(extent.width, extent.height, 0.0f, 0.0f, static_cast<GLfloat>(extent.width + 2), 0.0f,
                 bits.data());
    }
    glEndList();
    return extent;
}

// With the cache, an identical text in the same font reuses its list: the bitmap would
// come out bit for bit the same.
TextExtent RenderTextList(MoonScene& scene, const char* text) {
    SceneResources& r = scene.resources;
    if (!scene.tuning.textCache) {
        r.textList = kTextList;
        return RenderIntoList(r.textFont, text, kTextList);
    }
    for (const CachedText& entry : r.textCache) {
        if (entry.font == r.textFont && entry.text == text) {
            r.textList = entry.list;
            return entry.extent;
        }
    }
    if (r.textCache.size() >= kTextCacheLimit) {
        for (const CachedText& entry : r.textCache) glDeleteLists(entry.list, 1);
        r.textCache.clear();
    }
    if (!glIsList(kTextList)) {  // keep the uncached list's name out of the cache
        glNewList(kTextList, GL_COMPILE);
        glEndList();
    }
    const GLuint list = glGenLists(1);
    if (list == 0) {
        r.textList = kTextList;
        return RenderIntoList(r.textFont, text, kTextList);
    }
    CachedText entry = {r.textFont, text, list, RenderIntoList(r.textFont, text, list)};
    r.textList = list;
    // A rendering that failed (GDI short of resources) is shown once, not kept.
    if (!entry.extent.drawn) {
        glDeleteLists(list, 1);
        r.textList = kTextList;
        return RenderIntoList(r.textFont, text, kTextList);
    }
    r.textCache.push_back(entry);
    return entry.extent;
}

void DrawTextList(const MoonScene& scene) {
    glPushAttrib(GL_LIST_BIT);
    glCallList(scene.resources.textList);
    glPopAttrib();
}

void SelectTextFont(MoonScene& scene, HFONT font) { scene.resources.textFont = font; }

// The text's true extent in pixels.
SIZE MeasureText(MoonScene& scene, const char* text) {
    const TextExtent extent = RenderTextList(scene, text);
    SIZE size = {extent.cx, extent.cy};
    return size;
}

void DrawPanelText(MoonScene& scene, const char* text) {
    RenderTextList(scene, text);
    DrawTextList(scene);
}

void DrawTextAt(MoonScene& scene, double x, double y, const char* text) {
    glRasterPos3d(x, y, kTextDepth);
    DrawPanelText(scene, text);
}

// Texts keep their pixel size; the panel is laid out in the units of the Moon's area.
double UnitsPerPixel(MoonScene& scene) {
    return SceneUnitsPerPixel(scene.layout.moon.width, scene.layout.moon.height);
}

// The area's top edge in units: the place and clock blocks hang from it.
double Top(MoonScene& scene) { return scene.layout.moonExtent.height; }

// Width of a text in scene units.
double SceneTextWidth(MoonScene& scene, const char* text) {
    return MeasureText(scene, text).cx * UnitsPerPixel(scene);
}

double PanelLineHeight(MoonScene& scene) {
    return MeasureText(scene, kLineHeightSample).cy * UnitsPerPixel(scene);
}

// Right-aligned texts end this many units before the area's right edge.
double RightAligned(MoonScene& scene, const char* text, double margin) {
    return scene.layout.moonExtent.width - (SceneTextWidth(scene, text) + margin);
}

void SetColour(double r, double g, double b, double a) { glColor4d(r, g, b, a); }

struct PanelColumns {
    double v;  // labels are right-aligned to it
    double a;  // times start here
    double d;  // angles start here
};

void DrawLabelRightAligned(MoonScene& scene, const PanelColumns& c, double y, const char* label) {
    DrawTextAt(scene, c.v - SceneTextWidth(scene, label), y, label);
}

void DrawLabelAtHeightColumn(MoonScene& scene, const PanelColumns& c, double y, const char* label) {
    DrawTextAt(scene, 0.95 * (c.d - SceneTextWidth(scene, label)), y, label);
}

void DrawTime(MoonScene& scene, const PanelColumns& c, double y, double hours) {
    char text[16];
    FormatPanelTime(hours, text, sizeof text);
    DrawTextAt(scene, c.a, y, text);
}

void DrawAngle(MoonScene& scene, const PanelColumns& c, double y, double degrees) {
    char text[32];
    FormatAngle(degrees, text, sizeof text);
    DrawTextAt(scene, c.d, y, text);
}

void DrawTitle(MoonScene& scene, double y, int id) {
    char text[64];
    std::snprintf(text, sizeof text, "%s:", UiString(id));
    SelectTextFont(scene, scene.resources.titleFont);
    DrawTextAt(scene, 1.0, y, text);
    SelectTextFont(scene, scene.resources.bodyFont);
}

// A body's title, then rise and height on the next line, set and azimuth on the one after.
void DrawBodyRows(MoonScene& scene, const PanelColumns& c, double titleY, double l, int titleId, double rise,
                  double set, double altitude, double azimuth) {
    DrawTitle(scene, titleY, titleId);
    DrawLabelRightAligned(scene, c, titleY - l, UiString(StrRise));
    DrawTime(scene, c, titleY - l, rise);
    DrawLabelAtHeightColumn(scene, c, titleY - l, UiString(StrHeight));
    DrawAngle(scene, c, titleY - l, altitude);
    DrawLabelAtHeightColumn(scene, c, titleY - 2 * l, UiString(StrAzimuth));
    DrawAngle(scene, c, titleY - 2 * l, azimuth);
    DrawLabelRightAligned(scene, c, titleY - 2 * l, UiString(StrSet));
    DrawTime(scene, c, titleY - 2 * l, set);
}

// The Sun's and the Moon's rows; while a lunar eclipse is on, one more line under the
// Moon's with its kind and magnitude, the block standing a line higher so that it stays
// on the screen.
void DrawBodyBlock(MoonScene& scene, const PanelColumns& c, double l, double o) {
    const MoonStateRecord& moon = scene.animation.moon;
    char eclipse[64];
    const bool eclipseOn =
        scene.animation.moonKnown &&
        FormatEclipseLine(scene.animation.eclipse, scene.settings.language, eclipse, sizeof eclipse);
    if (eclipseOn) o += l;
    SetColour(0.8, 0.8, 1.0, 0.7);
    DrawBodyRows(scene, c, 10 * l + o, l, StrSun, moon.sunRise, moon.sunSet, moon.sunAltitude,
                 moon.sunAzimuth);
    DrawLabelRightAligned(scene, c, 7 * l + o, UiString(StrDayLength));
    char dayLength[16];
    FormatDayLength(moon.sunRise, moon.sunSet, dayLength, sizeof dayLength);
    DrawTextAt(scene, c.a, 7 * l + o, dayLength);

    DrawBodyRows(scene, c, 5 * l + o, l, StrMoon, moon.moonRise, moon.moonSet, moon.moonAltitude,
                 moon.moonAzimuth);
    DrawLabelRightAligned(scene, c, 2 * l + o, UiString(StrLunarDay));
    DrawTextAt(scene, c.a, 2 * l + o, moon.lunarDay > 0 ? moon.lunarDayText : "--");
    if (!eclipseOn) return;
    // "Eclipse: total 1.36" as the lunar day's row: the label, then the rest in the times' column.
    char* value = std::strstr(eclipse, ": ");
    if (value == nullptr) {
        DrawTextAt(scene, 1.0, l + o, eclipse);
        return;
    }
    *value = '\0';
    DrawLabelRightAligned(scene, c, l + o, eclipse);
    DrawTextAt(scene, c.a, l + o, value + 2);
}

void DrawPlace(MoonScene& scene, double l) {
    const SaverSettings& settings = scene.settings;
    SetColour(0.8, 1.0, 0.8, 0.7);
    DrawTextAt(scene, 1.0, Top(scene) - l, UiString(StrYourCoordinates));
    if (settings.placeUnset) {
        const double x = SceneTextWidth(scene, UiString(StrYourCoordinates)) + 2.0;
        SetColour(1.0, 0.0, 0.0, 0.7);
        DrawTextAt(scene, x, Top(scene) - l, UiString(StrSetUpLocation));
        SetColour(0.8, 1.0, 0.8, 0.7);
    }
    char angle[32], text[48];
    FormatAngle(settings.latitude < 0 ? -settings.latitude : settings.latitude, angle, sizeof angle);
    std::snprintf(text, sizeof text, "%s%s", angle, settings.latitude > 0 ? " N" : " S");
    DrawTextAt(scene, 1.0, Top(scene) - 2.1 * l, text);
    FormatAngle(settings.longitude < 0 ? -settings.longitude : settings.longitude, angle, sizeof angle);
    std::snprintf(text, sizeof text, "%s%s", angle, settings.longitude > 0 ? " E" : " W");
    DrawTextAt(scene, 1.0, Top(scene) - 3.1 * l, text);
}

void DrawClock(MoonScene& scene, double l) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char date[100] = "";
    char time[100] = "";
    if (local != nullptr) {
        std::strftime(date, sizeof date, "%#x", local);
        std::strftime(time, sizeof time, "%X", local);
    }
    SetColour(0.8, 1.0, 0.8, 0.7);
    DrawTextAt(scene, RightAligned(scene, date, 2.0), Top(scene) - l, date);
    SelectTextFont(scene, scene.resources.titleFont);
    SetColour(1.0, 1.0, 1.0, 0.7);
    DrawTextAt(scene, RightAligned(scene, time, 2.0), Top(scene) - 2.1 * l, time);
    SelectTextFont(scene, scene.resources.bodyFont);
}

}  // namespace

void DeleteTextLists(MoonScene& scene) {
    SceneResources& resources = scene.resources;
    for (const CachedText& entry : resources.textCache) glDeleteLists(entry.list, 1);
    resources.textCache.clear();
    if (glIsList(kTextList)) glDeleteLists(kTextList, 1);
    resources.textList = kTextList;
}

HFONT CreateUiFont(int height, int weight, const char* face) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, RUSSIAN_CHARSET, OUT_STROKE_PRECIS,
                       CLIP_CHARACTER_PRECIS, 0, 0, face);
}

void CreatePanelFonts(MoonScene& scene) {
    SceneResources& resources = scene.resources;
    // The primary monitor's size, also in a windowed run: the text grows with the screen.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Made once, even if one failed; again when the primary monitor changes size.
    if (resources.bodyFont != nullptr || resources.titleFont != nullptr) {
        if (scene.preview ||
            (screenWidth == resources.fontScreenWidth && screenHeight == resources.fontScreenHeight))
            return;
        // No text rendered in the old fonts stays: a new font may get an old one's handle.
        DeleteTextLists(scene);
        if (resources.titleFont != nullptr) DeleteObject(resources.titleFont);
        if (resources.bodyFont != nullptr) DeleteObject(resources.bodyFont);
        resources.titleFont = resources.bodyFont = resources.textFont = nullptr;
    }
    if (scene.preview) {
        resources.bodyFont = CreateUiFont(14, 400, "Arial");
        return;
    }
    resources.fontScreenWidth = screenWidth;
    resources.fontScreenHeight = screenHeight;
    const PanelFontHeights heights = PanelFontHeightsFor(screenWidth, screenHeight);
    resources.titleFont = CreateUiFont(heights.title, 600, "Arial");
    resources.bodyFont = CreateUiFont(heights.body, 400, "Arial");
}

void DrawTextPanel(MoonScene& scene) {
    SelectTextFont(scene, scene.resources.bodyFont);
    const double l = PanelLineHeight(scene);
    const double o = 1.5 - 2.0 * l;
    PanelColumns columns;
    columns.v = SceneTextWidth(scene, kRiseColumnSample) + 2.0;
    columns.a = 1.07 * columns.v;
    columns.d = SceneTextWidth(scene, kHeightColumnSample) + columns.a + 2.0;
    DrawBodyBlock(scene, columns, l, o);
    DrawPlace(scene, l);
    DrawClock(scene, l);
}

void DrawLinkLine(MoonScene& scene) {
    SceneAnimation& animation = scene.animation;
    if (animation.linkFrame < 350 || scene.preview) {
        animation.linkFrame += 1;
        const int f = animation.linkFrame;
        if (f > 50 && f < 100 && animation.linkAlpha < 1.0) animation.linkAlpha += 0.02;
        if (f > 200 && animation.linkAlpha > 0.0) animation.linkAlpha -= 0.01;
    } else {
        return;
    }
    SelectTextFont(scene, scene.resources.bodyFont);
    if (animation.linkFrame > 3) {
        if (scene.preview) animation.linkAlpha = 1.0;
        SetColour(0.8, 0.8, 0.5, animation.linkAlpha);
        if (scene.preview) {
            DrawTextAt(scene, 3.0, 3.0, kMakerWebAddress);
        } else {
            DrawTextAt(scene, RightAligned(scene, kMakerWebAddress, 2.0), 2.0, kMakerWebAddress);
        }
    }
}
