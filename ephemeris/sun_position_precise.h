// The Sun's geocentric place for the lunar eclipses: the abridged VSOP87D series of the Earth
// (195 periodic terms). Over 1950-2050 within 2.2" in longitude of astronomy-engine's Sun,
// where the solar theory of sun_position.h, which everything else keeps, strays 23". A pure
// function of the day number (TT).
#ifndef SELENARIUM_EPHEMERIS_SUN_POSITION_PRECISE_H
#define SELENARIUM_EPHEMERIS_SUN_POSITION_PRECISE_H

// Geometric (no aberration), on the mean ecliptic and equinox of date (FK5). Degrees unless
// said.
struct PreciseSunPlace {
    double longitude;   // [0, 360)
    double latitude;    // under 1" either way
    double distanceAu;  // between the centres of the Earth and the Sun
};

PreciseSunPlace PreciseSunPlaceAt(double dayNumber);

#endif
