#include "scene/air_colours.h"

#include <algorithm>

#include "scene/air_mass.h"

void ColourByAir(const GlobeMesh& mesh, const GlobeTurn& turn, double centreHeight,
                 double semiDiameterDegrees, std::vector<float>& colours) {
    const size_t vertices = mesh.points.size() / 3;
    if (colours.size() < vertices * 4) return;
    // The disc's half height on the sky.
    const double half = semiDiameterDegrees * (1.0 - AirFlattening(centreHeight, semiDiameterDegrees));
    float table[kAirColourSamples][3];
    for (int k = 0; k < kAirColourSamples; ++k)
        AirColour(centreHeight + half * (2.0 * k / (kAirColourSamples - 1) - 1.0), table[k]);
    double m[9];
    BodyToView(turn, m);
    for (size_t v = 0; v < vertices; ++v) {
        const double y =
            m[3] * mesh.points[3 * v] + m[4] * mesh.points[3 * v + 1] + m[5] * mesh.points[3 * v + 2];
        const double at = std::min(std::max((y + 1.0) * 0.5, 0.0), 1.0) * (kAirColourSamples - 1);
        const int k = std::min(static_cast<int>(at), kAirColourSamples - 2);
        const float f = static_cast<float>(at - k);
        for (int c = 0; c < 3; ++c) colours[4 * v + c] *= table[k][c] + f * (table[k + 1][c] - table[k][c]);
    }
}
