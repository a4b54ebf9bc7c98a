// The Moon's principal phases (new moon, first quarter, full moon, last quarter), the name of a
// local date's phase, the age and the next principal phases.
#ifndef SELENARIUM_EPHEMERIS_MOON_PHASES_H
#define SELENARIUM_EPHEMERIS_MOON_PHASES_H

// Mean length of a lunation, days.
const double kSynodicMonthDays = 29.530588;

// A principal phase: the Moon's apparent longitude runs 90 x phase degrees ahead of the Sun's.
enum PrincipalPhase {
    PrincipalNewMoon = 0,
    PrincipalFirstQuarter = 1,
    PrincipalFullMoon = 2,
    PrincipalLastQuarter = 3,
};

// The names a date's Moon goes by, in the order of the lunation.
enum MoonPhaseName {
    PhaseNew = 0,
    PhaseWaxingCrescent = 1,
    PhaseFirstQuarter = 2,
    PhaseWaxingGibbous = 3,
    PhaseFull = 4,
    PhaseWaningGibbous = 5,
    PhaseLastQuarter = 6,
    PhaseWaningCrescent = 7,
};

// "new", "waxingCrescent", "firstQuarter", "waxingGibbous", "full", "waningGibbous",
// "lastQuarter", "waningCrescent"; "" for a value outside the enumeration.
const char* MoonPhaseId(MoonPhaseName name);

// The UT instant (day number) of the principal phase nearest the UT day number, within about
// a quarter of a lunation either way, from the closer series of the eclipses (apparent
// longitudes; found to about 0.01 s on the theories' scale and turned to UT with Delta T).
double PrincipalPhaseNear(double dayNumber, PrincipalPhase phase);

const int kPhaseCalendarSize = 9;

// The principal phases from the last new moon at or before a local date's start onwards, in
// turn: instants[i] is the UT day number of phase i % 4. They hold the next phase of each kind
// for every instant of the date.
struct PhaseCalendar {
    double instants[kPhaseCalendarSize];
};

// The calendar for the local date that begins at the UT day number `dateStart`.
PhaseCalendar PhaseCalendarFrom(double dateStart);

// The name of the local date [dateStart, dateStart + 1): a principal phase's name on the date
// that holds its instant, all that date long; between them, the crescent or gibbous Moon that
// follows the last one before the date.
MoonPhaseName PhaseNameOfDate(const PhaseCalendar& calendar, double dateStart);

// The phase at one instant. Day numbers are UT.
struct MoonPhaseRecord {
    MoonPhaseName name;          // of the local date (PhaseNameOfDate)
    double illuminatedFraction;  // lit part of the disc seen from the Earth's centre, [0, 1]
    double ageDays;              // days since the last new moon
    double lastNewMoon;          // the last new moon at or before the instant
    double nextNewMoon, nextFirstQuarter, nextFullMoon, nextLastQuarter;  // the first after it
};

// The record at the UT day number `now`, which lies in the calendar's date.
MoonPhaseRecord PhaseAt(const PhaseCalendar& calendar, MoonPhaseName dateName, double now,
                        double illuminatedFraction);

#endif
