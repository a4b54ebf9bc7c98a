#include "scene/moon_alpha.h"

#include <cmath>
#include <cstring>

#include "scene/sky_view.h"

void MakeLimbMask(unsigned char* alpha, int width, int height) {
    MakeLimbMaskCentredOn(alpha, width, height, width / 4);
}

void MakeLimbMaskCentredOn(unsigned char* alpha, int width, int height, int centreColumn) {
    const double radius = width / 4.0;
    const int lobeWidth = width / 2;
    const double middleRow = height / 2.0;
    // A column's place in its lobe, counted so that `centreColumn` lies in the lobe's middle.
    const int columnShift =
        lobeWidth > 0 ? ((width / 4 - centreColumn) % lobeWidth + lobeWidth) % lobeWidth : 0;
    for (int row = 0; row < height; ++row) {
        const double dy = row - middleRow;
        const double bSquared = radius * radius - dy * dy;
        for (int column = 0; column < width; ++column) {
            const double dx = (lobeWidth > 0 ? (column + columnShift) % lobeWidth : 0) - radius;
            const double aSquared = radius * radius - dx * dx;
            unsigned char value = 0;
            if (aSquared >= 0.0 && bSquared >= 0.0 && radius > 0.0) {
                const double t = (std::sqrt(aSquared) + std::sqrt(bSquared)) / (2.0 * radius);
                value = static_cast<unsigned char>(LimbOpacity(t) * 255.0);
            }
            alpha[static_cast<long>(row) * width + column] = value;
        }
    }
}

void MakeRimBand(unsigned char* alpha, int width, int rows) {
    const double half = rows / 2.0;
    for (int row = 0; row < rows; ++row) {
        const double x = half > 0.0 ? std::fabs(row - half) / half : 1.0;
        const unsigned char value = x <= 0.16 ? static_cast<unsigned char>(255.0 * x) : 0;
        std::memset(alpha + static_cast<long>(row) * width, value, width);
    }
}

void MakeGlowBand(unsigned char* alpha, int width, int rows) {
    const double half = rows / 2.0;
    for (int row = 0; row < rows; ++row) {
        const double x = half > 0.0 ? std::fabs(row - half) / half : 0.0;
        std::memset(alpha + static_cast<long>(row) * width, static_cast<unsigned char>(16.0 * x), width);
    }
}
