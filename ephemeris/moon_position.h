// The Moon's geocentric ecliptic position (mean equinox of date) and parallax.
#ifndef SELENARIUM_EPHEMERIS_MOON_POSITION_H
#define SELENARIUM_EPHEMERIS_MOON_POSITION_H

struct SeriesMemo;

// With a memo (nutation.h), the fundamental arguments of a day number already asked for are
// taken from it.
double MoonMeanLongitude(double dayNumber);                          // degrees, [0, 360)
double MoonLongitude(double dayNumber, SeriesMemo* memo = nullptr);  // degrees, [0, 360)
double MoonLatitude(double dayNumber, SeriesMemo* memo = nullptr);   // degrees, negative south
double MoonParallax(double dayNumber, SeriesMemo* memo = nullptr);   // equatorial horizontal, degrees

// Longitude and parallax from one evaluation of their shared table; the same values as
// MoonLongitude and MoonParallax.
void MoonLongitudeAndParallax(double dayNumber, double& longitude, double& parallax,
                              SeriesMemo* memo = nullptr);

#endif
