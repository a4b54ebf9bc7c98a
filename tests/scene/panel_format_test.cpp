#include "scene/panel_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string Angle(double x) {
    char text[64];
    FormatAngle(x, text, sizeof text);
    return text;
}

std::string Time(double t) {
    char text[16];
    FormatPanelTime(t, text, sizeof text);
    return text;
}

std::string DayLength(double rise, double set) {
    char text[16];
    FormatDayLength(rise, set, text, sizeof text);
    return text;
}

}  // namespace

TEST(FormatAngle, DegreesMinutesSecondsWithSignAndRounding) {
    struct {
        double angle;
        const char* text;
    } cases[] = {
        {-0.5, "-0\xB0 30' 00\""},         {-12.5, "-12\xB0 30' 00\""},
        {12.5, "12\xB0 30' 00\""},         {0.0, "00\xB0 00' 00\""},
        {5.0, "05\xB0 00' 00\""},          {43.217, "43\xB0 13' 01\""},
        {1.0 / 7200.0, "00\xB0 00' 01\""},  // half a second rounds up
        {359.99999, "00\xB0 00' 00\""},     // 360 wraps to 0
        {180.0, "180\xB0 00' 00\""},       {-179.99999, "-180\xB0 00' 00\""},
        {1e6, "280\xB0 00' 00\""},  // arc seconds beyond 32 bits
        {-1e6 - 0.5, "-280\xB0 30' 00\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, Angle(c.angle)) << c.angle;
}

TEST(FormatAngle, NoNumberGivesDashes) {
    EXPECT_EQ("--", Angle(1e200));
    EXPECT_EQ("--", Angle(std::nan("")));
}

TEST(FormatPanelTime, RoundsToTheMinuteAndShowsMarkersAsDashes) {
    struct {
        double hours;
        const char* text;
    } cases[] = {
        {23.99999, "24:00"}, {5.9999, "06:00"}, {7.9, "07:54"}, {18.616, "18:37"},
        {0.0, "00:00"},      {17.553, "17:33"}, {-1e200, "--"}, {1e200, "--"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, Time(c.hours)) << c.hours;
}

TEST(DayLength, MinutesBetweenRiseAndSetAndThePolarCases) {
    EXPECT_EQ("10:43", DayLength(7.9, 18.616));
    EXPECT_EQ("24:00", DayLength(1e200, 1e200));  // the Sun never sets
    EXPECT_EQ("24:00", DayLength(1e200, 12.0));
    EXPECT_EQ("00:00", DayLength(-1e200, -1e200));  // polar night
    EXPECT_EQ("--", DayLength(6.0, 1e200));         // only one event on this date
    EXPECT_EQ("--", DayLength(-1e200, 18.0));
    EXPECT_EQ("--", DayLength(6.0, -1e200));
    EXPECT_EQ(1440, DayLengthMinutes(0.0, 23.99999));
}

namespace {

std::string EclipseLine(LunarEclipseKind kind, double umbral, double penumbral, UiLanguage language,
                        bool* shown = nullptr) {
    EarthShadowRecord eclipse = {};
    eclipse.kind = kind;
    eclipse.umbralMagnitude = umbral;
    eclipse.penumbralMagnitude = penumbral;
    char text[64];
    const bool drawn = FormatEclipseLine(eclipse, language, text, sizeof text);
    if (shown) *shown = drawn;
    return text;
}

}  // namespace

// The kind's word and the magnitude that goes with it, rounded half up to hundredths, with a
// decimal point in English and a decimal comma in Russian (Windows-1251).
TEST(FormatEclipseLine, KindAndMagnitudeInBothLanguages) {
    LoadUiStrings();
    const struct {
        LunarEclipseKind kind;
        double umbral, penumbral;
        UiLanguage language;
        const char* text;
    } cases[] = {
        {LunarEclipsePartial, 0.6249, 1.61, UiEnglish, "Eclipse: partial 0.62"},
        {LunarEclipsePartial, 0.6249, 1.61, UiRussian,
         "\xC7\xE0\xF2\xEC\xE5\xED\xE8\xE5: \xF7\xE0\xF1\xF2\xED\xEE\xE5 0,62"},
        {LunarEclipsePartial, 0.625, 1.61, UiEnglish, "Eclipse: partial 0.63"},
        {LunarEclipsePartial, 0.004, 1.0, UiEnglish, "Eclipse: partial 0.00"},
        {LunarEclipseTotal, 1.3638, 2.35, UiEnglish, "Eclipse: total 1.36"},
        {LunarEclipseTotal, 1.3638, 2.35, UiRussian,
         "\xC7\xE0\xF2\xEC\xE5\xED\xE8\xE5: \xEF\xEE\xEB\xED\xEE\xE5 1,36"},
        {LunarEclipsePenumbral, -0.14, 0.857, UiEnglish, "Eclipse: penumbral 0.86"},
        {LunarEclipsePenumbral, -0.14, 0.857, UiRussian,
         "\xC7\xE0\xF2\xEC\xE5\xED\xE8\xE5: \xEF\xEE\xEB\xF3\xF2\xE5\xED\xE5\xE2\xEE\xE5 0,86"},
        {LunarEclipsePenumbral, -0.001, 1.0949, UiEnglish, "Eclipse: penumbral 1.09"},
    };
    for (const auto& c : cases) {
        bool shown = false;
        EXPECT_EQ(EclipseLine(c.kind, c.umbral, c.penumbral, c.language, &shown), c.text);
        EXPECT_TRUE(shown);
    }
}

TEST(FormatEclipseLine, NoLineWithoutAnEclipseAndNoOverrunOfAShortBuffer) {
    LoadUiStrings();
    bool shown = true;
    EXPECT_EQ(EclipseLine(LunarEclipseNone, -3.0, -2.0, UiEnglish, &shown), "");
    EXPECT_FALSE(shown);
    EXPECT_EQ(EclipseLine(static_cast<LunarEclipseKind>(9), 0.5, 1.5, UiRussian, &shown), "");
    EXPECT_FALSE(shown);
    EarthShadowRecord eclipse = {};
    eclipse.kind = LunarEclipseTotal;
    eclipse.umbralMagnitude = 1.2;
    char text[12];
    std::memset(text, 'x', sizeof text);
    EXPECT_TRUE(FormatEclipseLine(eclipse, UiEnglish, text, 9));
    EXPECT_STREQ(text, "Eclipse:");
    EXPECT_EQ(text[9], 'x');
}
