#include "scene/moon_map.h"

#include <algorithm>
#include <cstring>

int MapWidthInFile(int fileWidth, int fileHeight) {
    return fileHeight > 0 && fileWidth == 4 * fileHeight ? fileWidth / 2 : fileWidth;
}

double MapCentreS(const unsigned char* pixels, int width, int height, size_t valid) {
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels == nullptr || width < 2 || height < 1 || valid < texels) return 0.5;
    const int half = width / 2;
    for (int row = 0; row < height; ++row) {
        const unsigned char* right = pixels + static_cast<size_t>(row) * width + half;
        for (int column = 0; column < width - half; ++column) {
            if (right[column] != 255) return 0.5;
        }
    }
    return 0.25;
}

int MapHalvings(int width, int height, double discPixels, int largestSide) {
    int halvings = 0;
    while (largestSide > 0 && (width > largestSide || height > largestSide)) {
        if (width < 2 || height < 2) return -1;
        width /= 2;
        height /= 2;
        ++halvings;
    }
    // The near side spans half the map's width.
    while (width / 2 >= kSmallestScreenMapWidth && height >= 2 && width / 4 >= discPixels) {
        width /= 2;
        height /= 2;
        ++halvings;
    }
    return halvings;
}

size_t HalveGreyPicture(unsigned char* pixels, int& width, int& height, size_t valid) {
    if (pixels == nullptr || width < 2 || height < 2) return valid;
    const int halfWidth = width / 2, halfHeight = height / 2;
    size_t halvedValid = 0;
    for (int row = 0; row < halfHeight; ++row) {
        const unsigned char* lower = pixels + static_cast<size_t>(2 * row) * width;
        const unsigned char* upper = lower + width;
        for (int column = 0; column < halfWidth; ++column) {
            const int sum =
                lower[2 * column] + lower[2 * column + 1] + upper[2 * column] + upper[2 * column + 1];
            // The block's last byte is its upper right one; every block before it in the
            // halved order ends earlier in the file.
            const size_t last = static_cast<size_t>(2 * row + 1) * width + 2 * column + 1;
            if (last < valid) halvedValid = static_cast<size_t>(row) * halfWidth + column + 1;
            pixels[static_cast<size_t>(row) * halfWidth + column] = static_cast<unsigned char>((sum + 2) / 4);
        }
    }
    width = halfWidth;
    height = halfHeight;
    return halvedValid;
}
