// The Moon's geocentric place for the lunar eclipses: the abridged ELP-2000/82 series (120
// periodic terms with the eccentricity factor, and the additive terms of Venus, Jupiter and
// the Earth's flattening). Over 1950-2050 within 17" in longitude and 6" in latitude of
// astronomy-engine's Moon, where the 60-term theory of moon_position.h, which everything else
// keeps, strays 110" and 17". A pure function of the day number (TT).
#ifndef SELENARIUM_EPHEMERIS_MOON_POSITION_PRECISE_H
#define SELENARIUM_EPHEMERIS_MOON_POSITION_PRECISE_H

// Geometric, on the mean ecliptic and equinox of date. Degrees unless said.
struct PreciseMoonPlace {
    double longitude;   // [0, 360)
    double latitude;    // negative south of the ecliptic
    double distanceKm;  // between the centres of the Earth and the Moon
    double parallax;    // equatorial horizontal parallax: asin(6378.14 km / distance)
};

PreciseMoonPlace PreciseMoonPlaceAt(double dayNumber);

#endif
