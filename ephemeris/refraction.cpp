// Saemundsson's refraction formula at 10 degC and 1010 hPa.
#include "ephemeris/refraction.h"

#include <cmath>

#include "ephemeris/angles.h"

double StandardRefraction(double h) {
    if (!(h >= kRefractionFloor)) return 0.0;
    const double arcminutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kRadiansPerDegree);
    return arcminutes / 60.0;
}

double ApparentAltitude(double geometricAltitude) {
    return geometricAltitude + StandardRefraction(geometricAltitude);
}
