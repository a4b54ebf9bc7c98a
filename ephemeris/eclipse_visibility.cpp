// The eclipse search's next eclipse in UT, and the Moon's height over it from the place.
#include "ephemeris/eclipse_visibility.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/moon_sky.h"
#include "ephemeris/nutation.h"

namespace {

struct MoonUp {
    bool up;
    double apparentAltitude;  // of the centre
    double hourAngle;         // geocentric, degrees, (-180, 180]
};

MoonUp MoonUpAt(double t, const ObserverPlaceRecord& place) {
    SeriesMemo memo = {};
    const SkyInputs in = SkyInputsAt(t, place.longitude, &memo);
    const MoonSkyRecord sky = ComputeMoonSky(in, place);
    MoonUp m;
    m.apparentAltitude = sky.moon.apparentAltitude;
    m.up = sky.moon.apparentAltitude + sky.moonApparentDiameter / 120.0 > 0.0;
    double rightAscension = in.moon.longitude + in.nutationInLongitude, declination = in.moon.latitude;
    EclipticToEquatorial(rightAscension, declination, in.obliquity);
    m.hourAngle = SignedDegrees(in.localSiderealAngle - rightAscension);
    return m;
}

// Whether the Moon is up at some instant of [begin, end], an eclipse phase of a few hours.
// Over so short a time its height has at most one turn, and the highest turn is at the
// meridian's upper crossing (hour angle 0): the ends and that crossing settle it.
bool UpDuring(double begin, double end, const ObserverPlaceRecord& place) {
    const MoonUp first = MoonUpAt(begin, place), last = MoonUpAt(end, place);
    if (first.up || last.up) return true;
    if (!(first.hourAngle < 0.0 && last.hourAngle >= 0.0)) return false;
    const double share = -first.hourAngle / (last.hourAngle - first.hourAngle);
    return MoonUpAt(begin + (end - begin) * share, place).up;
}

}  // namespace

const char* EclipseVisibilityId(EclipseVisibility visibility) {
    switch (visibility) {
    case EclipseNotVisible:
        return "no";
    case EclipsePartlyVisible:
        return "partly";
    case EclipseVisible:
        return "yes";
    }
    return "";
}

EclipseVisibility VisibilityFrom(const NextEclipseRecord& e, const ObserverPlaceRecord& place) {
    if (e.kind == LunarEclipseNone) return EclipseNotVisible;
    if (MoonUpAt(e.greatest, place).up) return EclipseVisible;
    const bool umbral = e.kind >= LunarEclipsePartial;
    const double begin = umbral ? e.partialBegin : e.penumbralBegin;
    const double end = umbral ? e.partialEnd : e.penumbralEnd;
    return UpDuring(begin, end, place) ? EclipsePartlyVisible : EclipseNotVisible;
}

double EclipseSearchAfter(double from) {
    // The search takes the instant after which the greatest eclipse must come; a hair before
    // the date's start lets one exactly at midnight count.
    return std::nextafter(TheoryTimeFromUniversal(from), -HUGE_VAL);
}

NextEclipseRecord EclipseSeenFrom(const LunarEclipseRecord& e, const ObserverPlaceRecord& place) {
    NextEclipseRecord r = {};
    if (e.kind == LunarEclipseNone) return r;
    r.kind = e.kind;
    r.greatest = UniversalFromTheoryTime(e.greatest);
    r.umbralMagnitude = e.umbralMagnitude;
    r.penumbralMagnitude = e.penumbralMagnitude;
    r.penumbralBegin = UniversalFromTheoryTime(e.penumbralBegin);
    r.partialBegin = UniversalFromTheoryTime(e.partialBegin);
    r.totalBegin = UniversalFromTheoryTime(e.totalBegin);
    r.totalEnd = UniversalFromTheoryTime(e.totalEnd);
    r.partialEnd = UniversalFromTheoryTime(e.partialEnd);
    r.penumbralEnd = UniversalFromTheoryTime(e.penumbralEnd);
    r.visibility = VisibilityFrom(r, place);
    r.moonAltitudeAtGreatest = MoonUpAt(r.greatest, place).apparentAltitude;
    return r;
}

NextEclipseRecord NextEclipseSeenFrom(double from, const ObserverPlaceRecord& place) {
    return EclipseSeenFrom(SearchLunarEclipse(EclipseSearchAfter(from)), place);
}
