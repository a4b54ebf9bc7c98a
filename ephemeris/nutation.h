// Fundamental arguments, IAU 1980 nutation and the obliquity of the ecliptic.
#ifndef SELENARIUM_EPHEMERIS_NUTATION_H
#define SELENARIUM_EPHEMERIS_NUTATION_H

// The five Delaunay arguments in degrees, each in [0, 360).
struct FundamentalAngles {
    double l;      // mean anomaly of the Moon
    double lp;     // mean anomaly of the Sun (l')
    double F;      // Moon's argument of latitude
    double D;      // mean elongation of the Moon from the Sun
    double Omega;  // longitude of the Moon's ascending node
};

// The last fundamental arguments and the last nutation, each with its day number, kept by a
// caller that asks for the same day number several times in a row: an iteration's step takes
// the Moon's or the Sun's place, the nutation, the obliquity and sidereal time at one
// instant. Start it zeroed (`SeriesMemo memo = {};`). The series are pure functions of the
// day number, so a memo gives the same bits as evaluating afresh; every function below that
// takes one evaluates afresh when given nullptr.
struct SeriesMemo {
    bool haveArguments;
    double argumentsDay;
    FundamentalAngles arguments;
    bool haveNutation;
    double nutationDay;
    double nutationInLongitude, nutationInObliquity;  // arcseconds
};

FundamentalAngles FundamentalArguments(double dayNumber, SeriesMemo* memo = nullptr);

// Nutation in longitude and in obliquity, arcseconds.
double NutationInLongitude(double dayNumber, SeriesMemo* memo = nullptr);
double NutationInObliquity(double dayNumber, SeriesMemo* memo = nullptr);

// Mean obliquity in arcseconds.
double MeanObliquity(double dayNumber);

// True obliquity (mean plus nutation) in degrees, [0, 360).
double TrueObliquity(double dayNumber, SeriesMemo* memo = nullptr);

#endif
