// Azimuths from the north and the 16 compass points.
#include "ephemeris/compass.h"

#include <cmath>

#include "ephemeris/angles.h"

double AzimuthFromNorth(double azimuthFromSouth) { return ReduceDegrees(azimuthFromSouth + 180.0); }

int CompassPoint(double azimuthFromNorth) {
    const double sectors = std::floor(ReduceDegrees(azimuthFromNorth) / (360.0 / kCompassPoints) + 0.5);
    return static_cast<int>(sectors) % kCompassPoints;
}

const char* CompassPointName(int point) {
    // Characters, not pointers: the table stays read-only data even in position-independent code.
    static const char kNames[kCompassPoints][4] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                   "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    return point >= 0 && point < kCompassPoints ? kNames[point] : "";
}
