// The Sun's geometric ecliptic longitude (mean equinox of date) and distance.
#ifndef SELENARIUM_EPHEMERIS_SUN_POSITION_H
#define SELENARIUM_EPHEMERIS_SUN_POSITION_H

struct SeriesMemo;

// With a memo (nutation.h), the fundamental arguments of a day number already asked for are
// taken from it.
double SunMeanLongitude(double dayNumber);                          // degrees, [0, 360)
double SunLongitude(double dayNumber, SeriesMemo* memo = nullptr);  // degrees, [0, 360); latitude 0
double SunDistance(double dayNumber, SeriesMemo* memo = nullptr);   // astronomical units

// Both from one evaluation of the shared arguments; the same values as the two above.
void SunLongitudeAndDistance(double dayNumber, double& longitude, double& distance,
                             SeriesMemo* memo = nullptr);

// Mean anomalies of Venus, Mars, Jupiter and Saturn in degrees (mean longitude minus
// longitude of perihelion, each reduced into [0, 360) before the difference).
struct PlanetAnomalies {
    double venus, mars, jupiter, saturn;
};
PlanetAnomalies PlanetMeanAnomalies(double dayNumber);

#endif
