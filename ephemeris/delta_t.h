// Delta T: how far terrestrial time runs ahead of universal time.
#ifndef SELENARIUM_EPHEMERIS_DELTA_T_H
#define SELENARIUM_EPHEMERIS_DELTA_T_H

// The theories run on their own time scale, which is terrestrial time in effect: evaluated at
// a UT day number they give the places of about a minute earlier. The moon state keeps that
// as it always has; the instants of the phases and the eclipses, found on the theories' scale,
// are turned to UT with this, so that the clock times shown are the events' own.
//
// Seconds, by Espenak and Meeus's polynomials (NASA, 2006) from 1600 to 2150 and their
// long-term parabola -20 + 32 u^2 (u in centuries from 1820) elsewhere.
double DeltaTSeconds(double dayNumber);

// The UT day number of an instant given on the theories' scale (a day number).
double UniversalFromTheoryTime(double theoryDayNumber);

// The instant on the theories' scale of a UT day number.
double TheoryTimeFromUniversal(double dayNumber);

#endif
