// The scene's square units and the sizes that follow from pixel counts alone: the extent
// of an area in units, where the Moon's area sits in the window, the panel's font heights
// and how many stars keep the sky as dense on a larger window.
#ifndef SELENARIUM_SCENE_SCENE_GEOMETRY_H
#define SELENARIUM_SCENE_SCENE_GEOMETRY_H

// 100 units span the shorter side of the area the scene is laid out in (its height on a
// landscape screen); the other side follows the area's shape, so a unit is as wide as it
// is tall and the Moon stays round and whole.
const double kSceneSpan = 100.0;

// Near and far planes of every pass: the same depth range whatever the area's shape, so
// the passes' depths compare with each other.
const double kSceneDepthRange = 1250.0;

// A rectangle in pixels with its origin at the top left, right and bottom exclusive.
struct PixelRect {
    int left, top, right, bottom;
};

// A GL viewport: the bottom-left corner (counted from the window's bottom left) and size.
struct PixelViewport {
    int x, y, width, height;
};

// Units per pixel in an area of the given pixels; a side below one pixel counts as one.
double SceneUnitsPerPixel(int widthPixels, int heightPixels);

// The area's width and height in units.
struct SceneExtent {
    double width;
    double height;
};
SceneExtent SceneExtentFor(int widthPixels, int heightPixels);

// The viewport of `area` (client pixels) inside a client area of the given size, clipped
// to it; the whole client area when nothing of `area` lies inside.
PixelViewport ViewportWithin(int clientWidth, int clientHeight, PixelRect area);

// The panel's two font heights in pixels: the same share of the screen's height as 18
// and 16 pixels of a 1024 x 768 screen, limited on a portrait screen to what a 4:3
// screen of its width gets, and never below the 14 and 12 pixels of an 800 x 600 screen.
struct PanelFontHeights {
    int title;
    int body;
};
PanelFontHeights PanelFontHeightsFor(int screenWidth, int screenHeight);

// Stars to add to `perScreen` so that a window larger than the Moon's area shows as many
// stars per pixel as the area alone would; at most `limit`.
int ExtraStarCount(int perScreen, int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                   int limit);

#endif
