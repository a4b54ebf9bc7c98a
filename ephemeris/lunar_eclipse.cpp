// Danjon's shadow from the eclipses' own lunar and solar series, a point's share of the Sun's
// disc, and the search of an eclipse's greatest instant and contacts.
#include "ephemeris/lunar_eclipse.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/moon_physical.h"
#include "ephemeris/moon_position_precise.h"
#include "ephemeris/nutation.h"
#include "ephemeris/sun_position_precise.h"

namespace {

const double kMeanSynodicMonth = 29.530588;
const double kElongationPerDay = 360.0 / kMeanSynodicMonth;

// A mean full moon (2000 January 21, 04:41): the search starts each lunation's full moon from
// its mean one, so an eclipse comes out the same to the last bit from whatever instant it is
// searched.
const double kMeanFullMoon = 19.6951;

double FullMoonOfLunation(double lunation) {
    return FullMoonNear(kMeanFullMoon + lunation * kMeanSynodicMonth);
}

struct Vector {
    double x, y, z;
};

Vector UnitEcliptic(double longitude, double latitude) {
    const double l = longitude * kRadiansPerDegree, b = latitude * kRadiansPerDegree;
    const Vector v = {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
    return v;
}

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// An ecliptic vector (of date) in the Moon's body frame, by Cassini's laws as the physical
// ephemeris turns it: the lunar equator inclined by I to the ecliptic, its descending node on
// the orbit's mean ascending node Omega, the prime meridian at F + 180 from that node.
Vector BodyFromEcliptic(const Vector& v, double node, double argumentOfLatitude) {
    const double o = node * kRadiansPerDegree, i = kLunarEquatorInclination * kRadiansPerDegree;
    const double x1 = v.x * std::cos(o) + v.y * std::sin(o);
    const double y1 = -v.x * std::sin(o) + v.y * std::cos(o);
    const double y2 = y1 * std::cos(i) - v.z * std::sin(i);
    const double z2 = y1 * std::sin(i) + v.z * std::cos(i);
    const double m = (argumentOfLatitude + 180.0) * kRadiansPerDegree;
    const double towardsZero = x1 * std::cos(m) + y2 * std::sin(m);   // longitude 0
    const double towardsEast = -x1 * std::sin(m) + y2 * std::cos(m);  // longitude 90 E
    const Vector body = {towardsEast, z2, towardsZero};
    return body;
}

void Store(const Vector& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The Moon's elongation from the apparent Sun minus 180 degrees, in (-180, 180].
double FromOpposition(double dayNumber) {
    const PreciseSunPlace sun = PreciseSunPlaceAt(dayNumber);
    return SignedDegrees(PreciseMoonPlaceAt(dayNumber).longitude -
                         (sun.longitude - kAberrationAt1Au / 3600.0 / sun.distanceAu) - 180.0);
}

// The instant in [before, after] where f(t) = level, f - level changing sign once there
// (false position, the Illinois way); the end nearer the level when it does not change sign.
template <typename F>
double Crossing(F f, double level, double before, double after) {
    double a = before, b = after;
    double fa = f(a) - level, fb = f(b) - level;
    if (!(fa * fb < 0)) return std::fabs(fa) < std::fabs(fb) ? a : b;
    for (int i = 0; i < 60 && std::fabs(b - a) > 1e-7; ++i) {
        const double c = b - fb * (b - a) / (fb - fa);
        const double fc = f(c) - level;
        if (fc == 0) return c;
        if (fc * fb < 0) {
            a = b;
            fa = fb;
        } else {
            fa *= 0.5;  // the same end kept again: halve its weight
        }
        b = c;
        fb = fc;
    }
    return b;
}

}  // namespace

EclipseInputs EclipseInputsAt(double dayNumber) {
    EclipseInputs in;
    const PreciseMoonPlace moon = PreciseMoonPlaceAt(dayNumber);
    in.moonLongitude = moon.longitude;
    in.moonLatitude = moon.latitude;
    in.moonParallax = moon.parallax;
    const PreciseSunPlace sun = PreciseSunPlaceAt(dayNumber);
    in.sunDistance = sun.distanceAu;
    // The shadow points where sunlight goes: away from the Sun's apparent place.
    in.sunLongitude = ReduceDegrees(sun.longitude - kAberrationAt1Au / 3600.0 / in.sunDistance);
    const FundamentalAngles a = FundamentalArguments(dayNumber);
    in.moonNode = a.Omega;
    in.moonArgumentOfLatitude = a.F;
    return in;
}

LunarEclipseKind LunarEclipseKindOf(double umbralMagnitude, double penumbralMagnitude) {
    if (umbralMagnitude >= 1.0) return LunarEclipseTotal;
    if (umbralMagnitude > 0.0) return LunarEclipsePartial;
    if (penumbralMagnitude > 0.0) return LunarEclipsePenumbral;
    return LunarEclipseNone;
}

const char* LunarEclipseKindName(LunarEclipseKind kind) {
    switch (kind) {
    case LunarEclipsePenumbral:
        return "penumbral";
    case LunarEclipsePartial:
        return "partial";
    case LunarEclipseTotal:
        return "total";
    default:
        return "none";
    }
}

EarthShadowRecord EarthShadowFrom(const EclipseInputs& in) {
    EarthShadowRecord r;
    r.moonParallax = in.moonParallax;
    r.sunSemiDiameter = kSunSemiDiameterAt1Au / 3600.0 / in.sunDistance;
    r.sunParallax = kSunParallaxAt1Au / 3600.0 / in.sunDistance;
    r.umbraRadius = kDanjonEnlargement * in.moonParallax - r.sunSemiDiameter + r.sunParallax;
    r.penumbraRadius = kDanjonEnlargement * in.moonParallax + r.sunSemiDiameter + r.sunParallax;
    r.moonSemiDiameter = std::asin(kMoonRadiusInEarthRadii * std::sin(in.moonParallax * kRadiansPerDegree)) *
                         kDegreesPerRadian;
    // The angle between the Moon and the antisolar point, by a form that keeps its precision
    // when small.
    const Vector moon = UnitEcliptic(in.moonLongitude - in.sunLongitude - 180.0, in.moonLatitude);
    r.axisDistance = std::atan2(std::hypot(moon.y, moon.z), moon.x) * kDegreesPerRadian;
    const double diameter = 2.0 * r.moonSemiDiameter;
    r.umbralMagnitude = (r.umbraRadius + r.moonSemiDiameter - r.axisDistance) / diameter;
    r.penumbralMagnitude = (r.penumbraRadius + r.moonSemiDiameter - r.axisDistance) / diameter;
    r.kind = LunarEclipseKindOf(r.umbralMagnitude, r.penumbralMagnitude);
    return r;
}

EarthShadowRecord EarthShadowAt(double dayNumber) { return EarthShadowFrom(EclipseInputsAt(dayNumber)); }

EclipseShadingFrame EclipseShadingFrameFrom(const EclipseInputs& in) {
    EclipseShadingFrame f;
    // The shadow frame in ecliptic coordinates: the axis opposite the Sun (latitude 0), one
    // direction across it in the ecliptic, the other the ecliptic's pole.
    const Vector axis = UnitEcliptic(in.sunLongitude + 180.0, 0.0);
    const Vector inEcliptic = UnitEcliptic(in.sunLongitude + 270.0, 0.0);
    const Vector pole = {0.0, 0.0, 1.0};
    Store(BodyFromEcliptic(inEcliptic, in.moonNode, in.moonArgumentOfLatitude), f.across[0]);
    Store(BodyFromEcliptic(pole, in.moonNode, in.moonArgumentOfLatitude), f.across[1]);
    Store(BodyFromEcliptic(axis, in.moonNode, in.moonArgumentOfLatitude), f.axis);

    const double distance = 1.0 / std::sin(in.moonParallax * kRadiansPerDegree);
    const Vector moon = UnitEcliptic(in.moonLongitude, in.moonLatitude);
    f.moonCentre[0] = distance * Dot(moon, inEcliptic);
    f.moonCentre[1] = distance * Dot(moon, pole);
    f.moonCentre[2] = distance * Dot(moon, axis);
    f.moonRadius = kMoonRadiusInEarthRadii;

    const EarthShadowRecord shadow = EarthShadowFrom(in);
    f.sunSemiDiameter = shadow.sunSemiDiameter * kRadiansPerDegree;
    f.sunParallax = shadow.sunParallax * kRadiansPerDegree;
    f.umbraRadius = shadow.umbraRadius * kRadiansPerDegree;
    f.penumbraRadius = shadow.penumbraRadius * kRadiansPerDegree;
    // The table's Earth as seen at the Moon's distance (along the axis in an eclipse; the
    // Moon away from the axis never reaches the table).
    const double earthRadius =
        kDanjonEnlargement * std::sin(in.moonParallax * kRadiansPerDegree) + f.sunParallax;
    for (int i = 0; i <= kPenumbraSteps; ++i) {
        const double t = static_cast<double>(i) / kPenumbraSteps;
        const double separation = earthRadius - f.sunSemiDiameter + 2.0 * f.sunSemiDiameter * t;
        const double light = UncoveredDiscFraction(f.sunSemiDiameter, earthRadius, separation);
        f.penumbraLight[i] = std::cbrt(light * light);
    }
    return f;
}

ShadowPointRecord ShadowPointAt(const EclipseShadingFrame& f, double x, double y, double z) {
    const double r = f.moonRadius;
    const double u = f.moonCentre[0] + r * (f.across[0][0] * x + f.across[0][1] * y + f.across[0][2] * z);
    const double v = f.moonCentre[1] + r * (f.across[1][0] * x + f.across[1][1] * y + f.across[1][2] * z);
    const double w = f.moonCentre[2] + r * (f.axis[0] * x + f.axis[1] * y + f.axis[2] * z);
    // Danjon's cones are straight: at the distance w along the axis the umbra's and the
    // penumbra's radii are (1.01 / w + sunParallax -/+ sunSemiDiameter) w.
    ShadowPointRecord p;
    if (!(w > 0)) {  // on the Sun's side of the Earth (a new moon's): no shadow reaches it
        p.axisAngle = HUGE_VAL;
        p.earthRadius = f.sunParallax;
        return p;
    }
    p.axisAngle = std::sqrt(u * u + v * v) / w;
    p.earthRadius = kDanjonEnlargement / w + f.sunParallax;
    return p;
}

double UncoveredDiscFraction(double a, double b, double c) {
    if (!(a > 0)) return 1.0;
    if (!(c < a + b)) return 1.0;  // apart or tangent (and for a separation not a number)
    if (!(b > 0)) return 1.0;
    if (c <= b - a) return 0.0;                      // the cover hides the whole disc
    if (c <= a - b) return 1.0 - (b * b) / (a * a);  // the cover lies inside the disc
    // The lens: a sector of each disc less the triangles to the chord.
    const double cosA = (c * c + a * a - b * b) / (2.0 * c * a);
    const double cosB = (c * c + b * b - a * a) / (2.0 * c * b);
    const double kite = (-c + a + b) * (c + a - b) * (c - a + b) * (c + a + b);
    const double lens = a * a * std::acos(std::fmax(-1.0, std::fmin(1.0, cosA))) +
                        b * b * std::acos(std::fmax(-1.0, std::fmin(1.0, cosB))) -
                        0.5 * std::sqrt(std::fmax(0.0, kite));
    const double uncovered = 1.0 - lens / (kPi * a * a);
    return std::fmax(0.0, std::fmin(1.0, uncovered));
}

double SunlightFractionAt(const EclipseShadingFrame& f, double x, double y, double z) {
    const ShadowPointRecord p = ShadowPointAt(f, x, y, z);
    const double t = (p.axisAngle - p.earthRadius + f.sunSemiDiameter) / (2.0 * f.sunSemiDiameter);
    if (!(t < 1.0)) return 1.0;  // also for a direction that is not a number
    if (t <= 0.0) return 0.0;
    const double u = t * kPenumbraSteps;
    const int i = static_cast<int>(u);
    const double g = f.penumbraLight[i] + (u - i) * (f.penumbraLight[i + 1] - f.penumbraLight[i]);
    return g * std::sqrt(g);
}

double FullMoonNear(double dayNumber) {
    double t = dayNumber - FromOpposition(dayNumber) / kElongationPerDay;
    for (int i = 0; i < 8; ++i) {
        const double step = FromOpposition(t) / kElongationPerDay;
        t -= step;
        if (std::fabs(step) < 1e-6) break;
    }
    return t;
}

LunarEclipseRecord LunarEclipseAtFullMoon(double dayNumber) {
    LunarEclipseRecord e;
    e.fullMoon = FullMoonNear(dayNumber);

    // Greatest eclipse: Newton's steps on the square of the distance from the axis, which
    // the Moon's nearly straight path relative to the shadow makes nearly a parabola in time.
    double t = e.fullMoon;
    const double h = 0.01;  // days
    for (int i = 0; i < 6; ++i) {
        const double before = EarthShadowAt(t - h).axisDistance;
        const double now = EarthShadowAt(t).axisDistance;
        const double after = EarthShadowAt(t + h).axisDistance;
        const double slope = (after * after - before * before) / (2.0 * h);
        const double curvature = (after * after - 2.0 * now * now + before * before) / (h * h);
        if (!(curvature > 0)) break;
        const double step = std::fmax(-0.2, std::fmin(0.2, -slope / curvature));
        t += step;
        if (std::fabs(step) < 1e-7) break;
    }
    e.greatest = t;
    const EarthShadowRecord g = EarthShadowAt(t);
    e.umbralMagnitude = g.umbralMagnitude;
    e.penumbralMagnitude = g.penumbralMagnitude;
    e.kind = g.kind;

    // Each contact lies within a quarter of a day of the greatest eclipse (a penumbral phase
    // lasts at most some six hours), where the Moon is well clear of the penumbra.
    const double window = 0.3;
    const auto umbral = [](double at) { return EarthShadowAt(at).umbralMagnitude; };
    const auto penumbral = [](double at) { return EarthShadowAt(at).penumbralMagnitude; };
    e.penumbralBegin = e.penumbralEnd = e.partialBegin = e.partialEnd = e.totalBegin = e.totalEnd = t;
    if (e.kind >= LunarEclipsePenumbral) {
        e.penumbralBegin = Crossing(penumbral, 0.0, t - window, t);
        e.penumbralEnd = Crossing(penumbral, 0.0, t, t + window);
    }
    if (e.kind >= LunarEclipsePartial) {
        e.partialBegin = Crossing(umbral, 0.0, e.penumbralBegin, t);
        e.partialEnd = Crossing(umbral, 0.0, t, e.penumbralEnd);
    }
    if (e.kind >= LunarEclipseTotal) {
        e.totalBegin = Crossing(umbral, 1.0, e.partialBegin, t);
        e.totalEnd = Crossing(umbral, 1.0, t, e.partialEnd);
    }
    return e;
}

LunarEclipseRecord SearchLunarEclipse(double dayNumber) {
    // The lunation whose mean full moon comes last at or before the day number; its true full
    // moon lies within a day of the mean one.
    double lunation = std::floor((dayNumber - kMeanFullMoon) / kMeanSynodicMonth);
    double fullMoon = FullMoonOfLunation(lunation);
    if (fullMoon < dayNumber - 0.5) fullMoon = FullMoonOfLunation(++lunation);
    LunarEclipseRecord e = {};
    // Two to five eclipses come every year; 14 lunations always hold one.
    for (int i = 0; i < 16; ++i) {
        const EarthShadowRecord s = EarthShadowAt(fullMoon);
        // Nearest the axis the Moon stands within a few percent of its distance at opposition
        // (its path crosses the ecliptic at some 5 degrees): a full moon farther out than
        // that cannot touch the penumbra.
        if (0.95 * s.axisDistance < s.penumbraRadius + s.moonSemiDiameter) {
            e = LunarEclipseAtFullMoon(fullMoon);
            if (e.kind != LunarEclipseNone && e.greatest > dayNumber) return e;
        }
        fullMoon = FullMoonOfLunation(++lunation);
    }
    e.kind = LunarEclipseNone;
    return e;
}

LunarEclipseRecord NextLunarEclipse(const LunarEclipseRecord& previous) {
    // From between that full moon and the next: its own greatest instant, searched for
    // again, could come out a hair later than before.
    return SearchLunarEclipse(previous.fullMoon + 10.0);
}
