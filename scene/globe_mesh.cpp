#include "scene/globe_mesh.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"

void BuildGlobeMesh(GlobeMesh& mesh, int slices, int stacks) {
    slices = std::min(std::max(slices, 3), 255);
    stacks = std::min(std::max(stacks, 2), 255);
    mesh.slices = slices;
    mesh.stacks = stacks;
    const int columns = slices + 1;
    mesh.points.clear();
    mesh.textureCoords.clear();
    mesh.indices.clear();
    for (int j = 0; j <= stacks; ++j) {
        const double latitude = (-90.0 + 180.0 * j / stacks) * kRadiansPerDegree;
        for (int i = 0; i <= slices; ++i) {
            const double longitude = (-180.0 + 360.0 * i / slices) * kRadiansPerDegree;
            mesh.points.push_back(static_cast<float>(std::cos(latitude) * std::sin(longitude)));
            mesh.points.push_back(static_cast<float>(std::sin(latitude)));
            mesh.points.push_back(static_cast<float>(std::cos(latitude) * std::cos(longitude)));
            mesh.textureCoords.push_back(static_cast<float>(static_cast<double>(i) / slices));
            mesh.textureCoords.push_back(static_cast<float>(static_cast<double>(j) / stacks));
        }
    }
    // Eastwards then northwards runs counter-clockwise seen from outside.
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const unsigned short a = static_cast<unsigned short>(j * columns + i);
            const unsigned short b = static_cast<unsigned short>(a + 1);
            const unsigned short c = static_cast<unsigned short>(a + columns + 1);
            const unsigned short d = static_cast<unsigned short>(a + columns);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
}

void FillLimbColours(const GlobeMesh& mesh, const GlobeTurn& turn, float grey, std::vector<float>& colours) {
    double m[9];
    BodyToView(turn, m);
    const size_t vertices = mesh.points.size() / 3;
    colours.resize(vertices * 4);
    for (size_t k = 0; k < vertices; ++k) {
        const double x = mesh.points[3 * k], y = mesh.points[3 * k + 1], z = mesh.points[3 * k + 2];
        const double vx = m[0] * x + m[1] * y + m[2] * z;
        const double vy = m[3] * x + m[4] * y + m[5] * z;
        const double vz = m[6] * x + m[7] * y + m[8] * z;
        colours[4 * k] = colours[4 * k + 1] = colours[4 * k + 2] = grey;
        colours[4 * k + 3] = static_cast<float>(ViewLimbOpacity(vx, vy, vz));
    }
}
