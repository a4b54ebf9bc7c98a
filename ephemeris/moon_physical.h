// The Moon's physical ephemeris: libration, axis and parallactic angles, the Sun's
// selenographic place, the illuminated fraction and the distance.
#ifndef SELENARIUM_EPHEMERIS_MOON_PHYSICAL_H
#define SELENARIUM_EPHEMERIS_MOON_PHYSICAL_H

// The Moon as a globe at one instant, as the Earth's centre sees it, with the observer's
// horizon for "up". Degrees unless said.
//
// Selenographic coordinates: longitude east positive (east is the limb of Mare Crisium,
// which stands towards the sky's west), latitude north positive, longitude 0 at the mean
// centre of the near side. Body frame of the globe: +x to longitude 90 E on the equator,
// +y to the north pole, +z to longitude 0 on the equator.
//
// Scene frame, that of the light vector (LightVectorFromState): +x to the right, +y up
// across the Moon (towards the observer's zenith), +z towards the viewer, the Moon on -z;
// the sky as the observer sees it, not mirrored, so position angles (from north through
// east) run counter-clockwise.
// A body-frame vector v appears in the scene frame as
//   Rz(faceAngle) * Rx(librationLatitude) * Ry(-librationLongitude) * v,
// Rx, Ry, Rz turning right-handedly (counter-clockwise seen from the positive axis, as
// glRotated turns; RotateAboutAxis turns the other way): in OpenGL, glRotated(faceAngle,
// 0, 0, 1), glRotated(librationLatitude, 1, 0, 0), glRotated(-librationLongitude, 0, 1, 0),
// then the body-frame globe. Turned so, the libration point faces the viewer, the north
// pole stands faceAngle counter-clockwise from straight up, and the body point
// (90 - colongitude, subsolarLatitude) points along the light vector to within 0.16 deg: the
// light vector is the Sun's direction from the Earth, the subsolar point the Sun's
// direction from the Moon, and the two places are up to 407,000 km apart.
// Geocentric throughout, as the moon state is: an observer up to 6,378 km from the Earth's
// centre sees the disc's centre up to about 1 deg (the Moon's parallax) from the libration
// point.
struct MoonPhysicalRecord {
    double librationLongitude, librationLatitude;  // the point at the disc's centre (optical
                                                   // libration), east / north positive
    double axisPositionAngle;                      // P: the north pole's direction on the sky from the north
                                                   // celestial pole through east, [0, 360)
    double parallacticAngle;                       // q: the zenith's direction on the sky, measured the same
                                                   // way; positive west of the meridian, (-180, 180]
    double faceAngle;                              // P - q in (-180, 180]: the pole from straight up,
                                                   // counter-clockwise as the observer sees it
    double colongitude;                            // the Sun's selenographic colongitude, [0, 360): the
                                                   // morning terminator lies at longitude -colongitude,
                                                   // the point under the Sun at 90 - colongitude
    double subsolarLatitude;                       // selenographic latitude of the point under the Sun
    double illuminatedFraction;                    // lit part of the disc's area, [0, 1]
    double moonDistance;                           // between the centres of the Earth and the Moon, km
};

// Mean inclination of the lunar equator to the ecliptic, degrees (Cassini's laws: the
// equator's descending node lies on the orbit's ascending node).
const double kLunarEquatorInclination = 1.54242;

// Equatorial radius of the Earth that turns the horizontal parallax into a distance, km.
const double kEarthRadiusKm = 6378.14;

// Astronomical unit, km.
const double kAstronomicalUnitKm = 149597870.7;

// What the moon ephemeris has already computed for the instant; degrees unless said.
struct MoonPhysicalInputs {
    double dayNumber;
    double moonLongitude, moonLatitude;  // geometric, ecliptic and mean equinox of date
    double moonParallax;                 // equatorial horizontal parallax
    double sunLongitude;                 // geometric, mean equinox of date; latitude 0
    double sunDistance;                  // astronomical units
    double nutationInLongitude;
    double obliquity;                            // true obliquity
    double moonRightAscension, moonDeclination;  // apparent, geocentric (true equinox)
    double localSiderealAngle;                   // apparent sidereal time x 15 + observer longitude
    double observerLatitude;
};

struct SeriesMemo;

// Fills every field of `out` for the inputs; the memo (nutation.h), when given, holds the
// fundamental arguments of the day number already.
void ComputeMoonPhysical(const MoonPhysicalInputs& inputs, MoonPhysicalRecord& out,
                         SeriesMemo* memo = nullptr);

// Parallactic angle at the observer, degrees in (-180, 180]: the position angle of the
// zenith seen at a body of the given hour angle and declination, positive west of the
// meridian. 0 at the north pole, 180 at the south pole, 0 for a body exactly overhead.
double ParallacticAngle(double hourAngle, double declination, double latitude);

#endif
