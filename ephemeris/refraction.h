// Atmospheric refraction: how much higher a body is seen than it geometrically stands.
#ifndef SELENARIUM_EPHEMERIS_REFRACTION_H
#define SELENARIUM_EPHEMERIS_REFRACTION_H

// Below this geometric altitude (degrees) no refraction is added: the formula means nothing
// far under the horizon, and there the geometric altitude is shown.
const double kRefractionFloor = -1.0;

// Standard refraction (10 degC, 1010 hPa) for a geometric altitude, degrees, by Saemundsson's
// formula R = 1.02' / tan(h + 10.3 / (h + 5.11)), h in degrees; 0 below kRefractionFloor.
double StandardRefraction(double geometricAltitude);

// The altitude as seen through the air: the geometric one plus StandardRefraction.
double ApparentAltitude(double geometricAltitude);

#endif
