// Principal phases by secant steps on the apparent elongation, from the eclipses' series.
#include "ephemeris/moon_phases.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_position_precise.h"
#include "ephemeris/sun_position_precise.h"

namespace {

const double kElongationPerDay = 360.0 / kSynodicMonthDays;

// The Moon's longitude less the Sun's apparent one (aberration applied; the nutation is the
// same for both), less the target, in (-180, 180], at an instant on the theories' scale.
double FromTarget(double t, double target) {
    const PreciseSunPlace sun = PreciseSunPlaceAt(t);
    const double sunApparent = sun.longitude - kAberrationAt1Au / 3600.0 / sun.distanceAu;
    return SignedDegrees(PreciseMoonPlaceAt(t).longitude - sunApparent - target);
}

// The instant near t (theories' scale) where FromTarget is 0: secant steps, the slope kept
// within the Moon's real rates (some 10 to 16 degrees a day).
double TheoryTimeOfPhase(double t, double target) {
    double before = t, fBefore = FromTarget(t, target);
    double now = t - fBefore / kElongationPerDay;
    for (int i = 0; i < 12; ++i) {
        const double f = FromTarget(now, target);
        double slope = (f - fBefore) / (now - before);
        if (!(slope > 9.0 && slope < 17.0)) slope = kElongationPerDay;
        const double step = -f / slope;
        before = now;
        fBefore = f;
        now += step;
        if (std::fabs(step) < 1e-7) break;
    }
    return now;
}

double Target(int phase) { return 90.0 * (phase % 4); }

// A mean new moon (2000 January 6, 18:15): each phase is searched from its mean instant in its
// lunation, so a date's calendar is the same to the last bit for every date it serves.
const double kMeanNewMoon = 5.2604;

// The UT instant of principal phase `phase` (0 to 8: phase % 4, in the lunation + phase / 4).
double PhaseOfLunation(double lunation, int phase) {
    const double mean = kMeanNewMoon + (lunation + phase / 4.0) * kSynodicMonthDays;
    return UniversalFromTheoryTime(TheoryTimeOfPhase(mean, Target(phase)));
}

}  // namespace

const char* MoonPhaseId(MoonPhaseName name) {
    switch (name) {
    case PhaseNew:
        return "new";
    case PhaseWaxingCrescent:
        return "waxingCrescent";
    case PhaseFirstQuarter:
        return "firstQuarter";
    case PhaseWaxingGibbous:
        return "waxingGibbous";
    case PhaseFull:
        return "full";
    case PhaseWaningGibbous:
        return "waningGibbous";
    case PhaseLastQuarter:
        return "lastQuarter";
    case PhaseWaningCrescent:
        return "waningCrescent";
    }
    return "";
}

double PrincipalPhaseNear(double dayNumber, PrincipalPhase phase) {
    return UniversalFromTheoryTime(TheoryTimeOfPhase(TheoryTimeFromUniversal(dayNumber), Target(phase)));
}

PhaseCalendar PhaseCalendarFrom(double dateStart) {
    // The lunation whose new moon comes last at or before the date's start: the mean one's,
    // or a neighbour when the true new moon strays across the start.
    double lunation = std::floor((TheoryTimeFromUniversal(dateStart) - kMeanNewMoon) / kSynodicMonthDays);
    double newMoon = PhaseOfLunation(lunation, 0);
    for (int i = 0; i < 2 && newMoon > dateStart; ++i) newMoon = PhaseOfLunation(--lunation, 0);
    double next = PhaseOfLunation(lunation, 4);
    for (int i = 0; i < 2 && next <= dateStart; ++i) {
        newMoon = next;
        next = PhaseOfLunation(++lunation, 4);
    }
    PhaseCalendar c;
    c.instants[0] = newMoon;
    for (int i = 1; i < kPhaseCalendarSize; ++i) c.instants[i] = i == 4 ? next : PhaseOfLunation(lunation, i);
    return c;
}

MoonPhaseName PhaseNameOfDate(const PhaseCalendar& c, double dateStart) {
    int lastBefore = 0;
    for (int i = 0; i < kPhaseCalendarSize; ++i) {
        const double t = c.instants[i];
        if (t >= dateStart && t < dateStart + 1.0) return static_cast<MoonPhaseName>(2 * (i % 4));
        if (t < dateStart) lastBefore = i;
    }
    return static_cast<MoonPhaseName>(2 * (lastBefore % 4) + 1);
}

MoonPhaseRecord PhaseAt(const PhaseCalendar& c, MoonPhaseName dateName, double now,
                        double illuminatedFraction) {
    MoonPhaseRecord r;
    r.name = dateName;
    r.illuminatedFraction = illuminatedFraction;
    double next[4] = {0, 0, 0, 0};
    r.lastNewMoon = c.instants[0];
    for (int i = kPhaseCalendarSize - 1; i >= 0; --i) {
        if (c.instants[i] > now) next[i % 4] = c.instants[i];
        if (i % 4 == 0 && c.instants[i] <= now && c.instants[i] > r.lastNewMoon)
            r.lastNewMoon = c.instants[i];
    }
    r.ageDays = now - r.lastNewMoon;
    r.nextNewMoon = next[PrincipalNewMoon];
    r.nextFirstQuarter = next[PrincipalFirstQuarter];
    r.nextFullMoon = next[PrincipalFullMoon];
    r.nextLastQuarter = next[PrincipalLastQuarter];
    return r;
}
