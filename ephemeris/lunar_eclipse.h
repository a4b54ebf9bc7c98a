// Lunar eclipses: the Earth's shadow at the Moon by Danjon's rule, the kind and magnitudes of
// an instant, the share of sunlight a point of the Moon receives, and an eclipse's contacts.
// Pure functions of their inputs; instants are the ephemeris' day numbers (which run the
// theories without Delta T, so an instant found here comes about a minute after the UT of
// the event). The Moon's and the Sun's places come from the eclipses' own series
// (moon_position_precise.h, sun_position_precise.h), several times closer than the theories
// the moon state uses. Every function only reads its arguments and may run on any thread.
#ifndef SELENARIUM_EPHEMERIS_LUNAR_ECLIPSE_H
#define SELENARIUM_EPHEMERIS_LUNAR_ECLIPSE_H

// Danjon's shadow: the Earth's radius enlarged by 1/85 for its atmosphere, on a flattened
// Earth: the Moon's parallax times 1.01.
const double kDanjonEnlargement = 1.01;

// The Moon's mean radius, km, and as a fraction of the Earth's equatorial radius (the
// parallax's unit): the Moon's semi-diameter is asin(kMoonRadiusInEarthRadii sin parallax).
const double kMoonMeanRadiusKm = 1737.4;
const double kMoonRadiusInEarthRadii = kMoonMeanRadiusKm / 6378.14;

// The Sun's semi-diameter and horizontal parallax at 1 au, arcseconds; and the annual
// aberration, which puts the Sun's apparent place this far behind its geometric one.
const double kSunSemiDiameterAt1Au = 959.63;
const double kSunParallaxAt1Au = 8.794;
const double kAberrationAt1Au = 20.4898;

enum LunarEclipseKind {
    LunarEclipseNone = 0,
    LunarEclipsePenumbral = 1,  // the Moon touches the penumbra only
    LunarEclipsePartial = 2,    // part of the Moon is in the umbra
    LunarEclipseTotal = 3,      // all of the Moon is in the umbra
};

// The geocentric places the shadow is computed from. Degrees unless said; ecliptic of date.
struct EclipseInputs {
    double moonLongitude, moonLatitude;  // geometric
    double moonParallax;                 // equatorial horizontal parallax
    double sunLongitude;                 // apparent (aberration applied); the latitude is taken as 0
    double sunDistance;                  // au
    double moonNode;                     // longitude of the mean ascending node (Omega)
    double moonArgumentOfLatitude;       // mean argument of latitude (F)
};

// The Earth's shadow at the Moon's distance, as the Earth's centre sees it. Angles in degrees.
// A magnitude is the fraction of the Moon's diameter inside that shadow, measured along the
// line through the centres: (radius + moonSemiDiameter - axisDistance) / (2 moonSemiDiameter).
// It is negative while the Moon is clear of the shadow (by that fraction of its diameter)
// and above 1 while the Moon lies wholly inside.
struct EarthShadowRecord {
    double umbraRadius;         // 1.01 moonParallax - sunSemiDiameter + sunParallax
    double penumbraRadius;      // 1.01 moonParallax + sunSemiDiameter + sunParallax
    double axisDistance;        // of the Moon's centre from the shadow axis (the antisolar point)
    double moonSemiDiameter;    // geocentric
    double moonParallax;        // as in the inputs
    double sunSemiDiameter;     // 959.63" / sunDistance
    double sunParallax;         // 8.794" / sunDistance
    double umbralMagnitude;     // see above
    double penumbralMagnitude;  // see above
    LunarEclipseKind kind;
};

// The inputs at an instant: the Moon's and the Sun's places from the eclipses' own series,
// the node and the argument of latitude from the fundamental arguments (as the physical
// ephemeris turns the Moon's body).
EclipseInputs EclipseInputsAt(double dayNumber);

// The shadow, the magnitudes and the kind for the given places.
EarthShadowRecord EarthShadowFrom(const EclipseInputs& inputs);

// EarthShadowFrom(EclipseInputsAt(dayNumber)).
EarthShadowRecord EarthShadowAt(double dayNumber);

// The kind the two magnitudes make: total from umbral >= 1, partial from umbral > 0,
// penumbral from penumbral > 0; none otherwise, also for magnitudes that are not numbers.
LunarEclipseKind LunarEclipseKindOf(double umbralMagnitude, double penumbralMagnitude);

// "none", "penumbral", "partial" or "total"; "none" for a value outside the enumeration.
const char* LunarEclipseKindName(LunarEclipseKind kind);

// Steps of the frame's table across the penumbra.
const int kPenumbraSteps = 256;

// The shadow in the Moon's body frame (moon_physical.h: +x towards longitude 90 E, +y towards
// the north pole, +z towards longitude 0 on the equator; optical libration only), for
// lighting the globe point by point. The shadow frame has its origin at the Earth's centre,
// axes across[0] and across[1] perpendicular to the shadow axis and `axis` along it, away
// from the Sun; all three are given as unit vectors in the body frame. Lengths in the
// Earth's equatorial radius, angles in radians.
struct EclipseShadingFrame {
    double across[2][3];
    double axis[3];
    double moonCentre[3];    // the Moon's centre in the shadow frame (across[0], across[1], axis)
    double moonRadius;       // kMoonRadiusInEarthRadii
    double sunSemiDiameter;  // radians
    double sunParallax;      // radians
    double umbraRadius;      // radians, at the Moon's centre (as EarthShadowRecord)
    double penumbraRadius;   // radians, at the Moon's centre
    // Across the penumbra, from its inner edge (t = 0) to its outer one (t = 1): the Sun's
    // uncovered fraction raised to the power 2/3 (which makes it nearly straight in t at
    // both ends) at t = i / kPenumbraSteps, for the Earth's disc seen at the Moon's centre.
    double penumbraLight[kPenumbraSteps + 1];
};

// The frame for the given places.
EclipseShadingFrame EclipseShadingFrameFrom(const EclipseInputs& inputs);

// Where a point of the Moon stands in the shadow, as the Earth's centre sees it (radians):
// its angle from the axis, and the angular radius of the Earth's disc that covers the Sun
// there, reduced to that view (1.01 / distance along the axis + the Sun's parallax). The
// point is in the umbra when axisAngle <= earthRadius - sunSemiDiameter and clear of the
// penumbra when axisAngle >= earthRadius + sunSemiDiameter.
struct ShadowPointRecord {
    double axisAngle;
    double earthRadius;
};

// The place of the surface point whose direction from the Moon's centre is the body-frame
// unit vector (x, y, z). A point on the Sun's side of the Earth's centre (at a new moon)
// stands infinitely far from the axis.
ShadowPointRecord ShadowPointAt(const EclipseShadingFrame& frame, double x, double y, double z);

// The fraction of a disc of radius sunRadius left uncovered by a disc of radius coverRadius
// whose centre lies `separation` from its own (any one angular unit): 1 when they do not
// overlap, 0 when the cover hides it, and their exact overlap of areas in between.
double UncoveredDiscFraction(double sunRadius, double coverRadius, double separation);

// The fraction of the Sun's disc seen from the surface point with the body-frame unit
// direction (x, y, z): 1 outside the penumbra, 0 in the umbra, in between from the frame's
// table, within 3e-4 of UncoveredDiscFraction(sunSemiDiameter, earthRadius, axisAngle) of
// the point. Some 10 ns a point on this machine, in the penumbra or not.
double SunlightFractionAt(const EclipseShadingFrame& frame, double x, double y, double z);

// A lunar eclipse as day numbers. Its phases begin and end at its contacts: P1 (penumbral
// begins), U1 (partial begins), U2 (total begins), U3, U4, P4. A phase the eclipse does not
// reach begins and ends at the greatest eclipse.
struct LunarEclipseRecord {
    LunarEclipseKind kind;                       // LunarEclipseNone: the Moon passes clear of the penumbra
    double fullMoon;                             // the Moon's apparent longitude opposite the Sun's
    double greatest;                             // the Moon's centre nearest the shadow axis
    double umbralMagnitude, penumbralMagnitude;  // at the greatest eclipse
    double penumbralBegin, partialBegin, totalBegin;
    double totalEnd, partialEnd, penumbralEnd;
};

// The full moon nearest the day number (within half a lunation), to about 0.1 s.
double FullMoonNear(double dayNumber);

// The eclipse at the full moon nearest the day number: the greatest eclipse (to about a
// second) and every contact, found from the magnitudes (to about 0.1 s).
LunarEclipseRecord LunarEclipseAtFullMoon(double dayNumber);

// The first eclipse (of any kind) whose greatest instant comes after the day number. Each
// lunation is searched from its mean full moon, so an eclipse is the same to the last bit from
// every day number before its greatest instant that finds it (a caller may keep it).
LunarEclipseRecord SearchLunarEclipse(double dayNumber);

// The eclipse after the given one (which SearchLunarEclipse or this function found).
LunarEclipseRecord NextLunarEclipse(const LunarEclipseRecord& previous);

#endif
