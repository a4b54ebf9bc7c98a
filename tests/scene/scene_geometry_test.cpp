/*
 * Checks the pure layout arithmetic the scene uses, without a GL context. SceneExtentFor maps a
 * window size to scene units, with the shorter side spanning 100 units and each unit square in
 * pixels. ViewportWithin turns the Moon's area, given top-down in window pixels, into a bottom-up
 * GL viewport. PanelFontHeightsFor scales the panel's fonts with the screen. ExtraStarCount adds
 * stars to keep one screen's density over a larger window.
 */
#include "scene/scene_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

// At 1024 x 768 the shorter side, 768 pixels, spans 100 units, so one unit is 7.68 pixels and the
// width spans 1024 / 7.68 = 133.33 units.
TEST(SceneGeometry, AUnitIsAsWideAsItIsTallAndTheShorterSideSpansOneHundred) {
    struct Case {
        int width, height;
        double unitsAcross, unitsUp;
    };
    const Case cases[] = {
        {1024, 768, 400.0 / 3.0, 100.0},    {1280, 1024, 125.0, 100.0},
        {1920, 1200, 160.0, 100.0},         {1920, 1080, 1600.0 / 9.0, 100.0},
        {2560, 1080, 2560.0 / 10.8, 100.0}, {152, 112, 15200.0 / 112.0, 100.0},
        {1080, 1920, 100.0, 1600.0 / 9.0},  {500, 500, 100.0, 100.0},
    };
    for (const Case& c : cases) {
        const SceneExtent e = SceneExtentFor(c.width, c.height);
        EXPECT_NEAR(c.unitsAcross, e.width, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(c.unitsUp, e.height, 1e-9) << c.width << "x" << c.height;
        // As many pixels per unit across as up.
        EXPECT_NEAR(c.width / e.width, c.height / e.height, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(e.width / c.width, SceneUnitsPerPixel(c.width, c.height), 1e-12);
    }
}

TEST(SceneGeometry, DegenerateWindowsGiveFiniteExtents) {
    struct Case {
        int width, height;
        double unitsAcross, unitsUp;
    };
    // The expected values fit a side below 1 pixel being counted as 1. For 500 x 0 that gives 500
    // / 1 x 100 = 50000 units across, and for -3 x 40 it gives 40 / 1 x 100 = 4000 units up.
    const Case cases[] = {{1, 1, 100, 100}, {0, 0, 100, 100}, {500, 0, 50000, 100}, {-3, 40, 100, 4000}};
    for (const Case& c : cases) {
        const SceneExtent e = SceneExtentFor(c.width, c.height);
        EXPECT_DOUBLE_EQ(c.unitsAcross, e.width) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(c.unitsUp, e.height) << c.width << "x" << c.height;
        EXPECT_TRUE(std::isfinite(SceneUnitsPerPixel(c.width, c.height)));
    }
}

TEST(SceneGeometry, TheMoonsAreaBecomesAViewportCountedFromTheBottom) {
    struct Case {
        const char* what;
        int cw, ch;
        PixelRect area;
        PixelViewport expected;
    };
    const Case cases[] = {
        {"whole window", 1024, 768, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {"primary left of a second monitor", 2048, 768, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {"primary right of a second monitor", 2048, 768, {1024, 0, 2048, 768}, {1024, 0, 1024, 768}},
        {"lower primary beside a taller monitor", 2944, 1080, {1920, 312, 2944, 1080}, {1920, 0, 1024, 768}},
        {"upper primary beside a taller monitor", 2944, 1080, {0, 0, 1024, 768}, {0, 312, 1024, 768}},
        {"area beyond the window is clipped", 1024, 768, {-10, -20, 2000, 700}, {0, 68, 1024, 700}},
        {"area outside the window: the whole window", 800, 600, {900, 0, 1200, 600}, {0, 0, 800, 600}},
        {"zero-height window", 300, 0, {0, 0, 300, 0}, {0, 0, 300, 0}},
    };
    // The area is (left, top, right, bottom) clipped to the window, and the viewport's y is the
    // window height minus the clipped bottom. The "beyond the window" case clips to bottom 700, so
    // y = 768 - 700 = 68.
    for (const Case& c : cases) {
        const PixelViewport v = ViewportWithin(c.cw, c.ch, c.area);
        EXPECT_EQ(c.expected.x, v.x) << c.what;
        EXPECT_EQ(c.expected.y, v.y) << c.what;
        EXPECT_EQ(c.expected.width, v.width) << c.what;
        EXPECT_EQ(c.expected.height, v.height) << c.what;
    }
}

TEST(PanelFonts, SizesAreAShareOfTheScreenHeightWithTheOldSizesAtTheirScreens) {
    struct Case {
        int width, height, title, body;
    };
    // The cases fit title = 18·H/768 and body = 16·H/768, truncated and floored at 14 and 12. H is
    // the smaller of the height and three quarters of the width. For 3840 x 2160 that is 50.6 → 50
    // and 45; for 1080 x 1920, H = 810 gives 18 and 16.
    const Case cases[] = {
        {1024, 768, 18, 16},
        {800, 600, 14, 12},
        {640, 480, 14, 12},
        {1, 1, 14, 12},
        {0, 0, 14, 12},
        {1920, 1080, 25, 22},
        {2560, 1080, 25, 22},
        {3840, 2160, 50, 45},
        {2560, 1440, 33, 30},
        // Portrait: as a 4:3 screen of the same width, so the panel's rows still fit across.
        {1080, 1920, 18, 16},
        {768, 1024, 14, 12},
    };
    for (const Case& c : cases) {
        const PanelFontHeights h = PanelFontHeightsFor(c.width, c.height);
        EXPECT_EQ(c.title, h.title) << c.width << "x" << c.height;
        EXPECT_EQ(c.body, h.body) << c.width << "x" << c.height;
    }
}

TEST(PanelFonts, LargeScreensKeepTheProportionOfTheReferenceScreen) {
    const PanelFontHeights reference = PanelFontHeightsFor(1024, 768);
    for (int height : {900, 1080, 1200, 1440, 2160, 2880}) {
        const PanelFontHeights h = PanelFontHeightsFor(height * 16 / 9, height);
        EXPECT_NEAR(1.0, (h.title / double(height)) / (reference.title / 768.0), 0.1) << height;
        EXPECT_NEAR(1.0, (h.body / double(height)) / (reference.body / 768.0), 0.1) << height;
    }
}

TEST(StarDensity, ExtraStarsKeepTheDensityOfOneScreen) {
    EXPECT_EQ(0, ExtraStarCount(100, 1024, 768, 1024, 768, 700));
    EXPECT_EQ(0, ExtraStarCount(100, 152, 112, 152, 112, 700));
    EXPECT_EQ(100, ExtraStarCount(100, 2048, 768, 1024, 768, 700));
    EXPECT_EQ(100, ExtraStarCount(100, 1024, 1536, 1024, 768, 700));
    // 1920 x 1080 beside a 1024 x 768 primary: the window holds 2944 x 1080 pixels.
    EXPECT_EQ(304, ExtraStarCount(100, 2944, 1080, 1024, 768, 700));
    EXPECT_EQ(700, ExtraStarCount(100, 16384, 768, 1024, 768, 700));
    EXPECT_EQ(0, ExtraStarCount(100, 0, 0, 0, 0, 700));
}
