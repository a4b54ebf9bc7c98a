#include "scene/scene_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

int AtLeastOne(int pixels) { return pixels < 1 ? 1 : pixels; }

// The reference screen: 18- and 16-pixel fonts on a screen 768 pixels high.
const double kReferenceHeight = 768.0;
const int kReferenceTitle = 18, kReferenceBody = 16;
const int kSmallestTitle = 14, kSmallestBody = 12;

int Scaled(int reference, double height, int smallest) {
    // A hair above the exact quotient, so 768-proportional sizes are not lost to rounding.
    const int scaled = static_cast<int>(std::floor(reference * height / kReferenceHeight + 1e-9));
    return std::max(scaled, smallest);
}

}  // namespace

double SceneUnitsPerPixel(int widthPixels, int heightPixels) {
    return kSceneSpan / std::min(AtLeastOne(widthPixels), AtLeastOne(heightPixels));
}

SceneExtent SceneExtentFor(int widthPixels, int heightPixels) {
    const double unit = SceneUnitsPerPixel(widthPixels, heightPixels);
    return SceneExtent{AtLeastOne(widthPixels) * unit, AtLeastOne(heightPixels) * unit};
}

PixelViewport ViewportWithin(int clientWidth, int clientHeight, PixelRect area) {
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.right, clientWidth), bottom = std::min(area.bottom, clientHeight);
    if (right <= left || bottom <= top) return PixelViewport{0, 0, clientWidth, clientHeight};
    return PixelViewport{left, clientHeight - bottom, right - left, bottom - top};
}

PanelFontHeights PanelFontHeightsFor(int screenWidth, int screenHeight) {
    const double height =
        std::min(static_cast<double>(AtLeastOne(screenHeight)), 0.75 * AtLeastOne(screenWidth));
    return PanelFontHeights{Scaled(kReferenceTitle, height, kSmallestTitle),
                            Scaled(kReferenceBody, height, kSmallestBody)};
}

int ExtraStarCount(int perScreen, int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                   int limit) {
    const double window = static_cast<double>(AtLeastOne(windowWidth)) * AtLeastOne(windowHeight);
    const double area = static_cast<double>(AtLeastOne(areaWidth)) * AtLeastOne(areaHeight);
    if (window <= area) return 0;
    const double extra = std::floor(perScreen * (window / area - 1.0) + 0.5);
    return static_cast<int>(std::min(extra, static_cast<double>(std::max(limit, 0))));
}
