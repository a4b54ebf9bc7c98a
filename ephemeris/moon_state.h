// The ephemeris as the scene sees it: the observer's place, the moon state of the last
// update, the update itself and the light direction for the globe.
#ifndef SELENARIUM_EPHEMERIS_MOON_STATE_H
#define SELENARIUM_EPHEMERIS_MOON_STATE_H

// Hours after local midnight used for a rise or set that does not happen on the local date.
const double kNoEventBefore = -1e200;  // the event would lie before the date (or never rises)
const double kNoEventAfter = 1e200;    // the event would lie after the date (or stays up)

// Lunar and solar quantities of the moment of the last update. Angles in degrees; azimuths
// counted from the south towards the west, in (-180, 180]; rise and set times in hours
// after local midnight in [0, 24), or kNoEventBefore / kNoEventAfter.
struct MoonStateRecord {
    double moonAzimuth;
    double moonAltitude;
    double moonRise;
    double moonSet;
    double sunAzimuth;
    double sunAltitude;
    double sunRise;
    double sunSet;
    double lunarDay;        // whole number; -1 when the count failed
    char lunarDayText[56];  // e.g. "9/10(17:33)"; empty when the count failed
};

// The Moon as a globe at the moment of the last update, as the Earth's centre sees it, with
// the observer's horizon for "up". Degrees unless said.
//
// Selenographic coordinates: longitude east positive (east is the limb of Mare Crisium,
// which stands towards the sky's west), latitude north positive, longitude 0 at the mean
// centre of the near side. Body frame of the globe: +x to longitude 90 E on the equator,
// +y to the north pole, +z to longitude 0 on the equator.
//
// Scene frame, that of SunLightVector: +x to the right, +y up across the Moon (towards the
// observer's zenith), +z towards the viewer, the Moon on -z; the sky as the observer sees
// it, not mirrored, so position angles (from north through east) run counter-clockwise.
// A body-frame vector v appears in the scene frame as
//   Rz(faceAngle) * Rx(librationLatitude) * Ry(-librationLongitude) * v,
// Rx, Ry, Rz turning right-handedly (counter-clockwise seen from the positive axis, as
// glRotated turns; RotateAboutAxis turns the other way): in OpenGL, glRotated(faceAngle,
// 0, 0, 1), glRotated(librationLatitude, 1, 0, 0), glRotated(-librationLongitude, 0, 1, 0),
// then the body-frame globe. Turned so, the libration point faces the viewer, the north
// pole stands faceAngle counter-clockwise from straight up, and the body point
// (90 - colongitude, subsolarLatitude) points along SunLightVector to within 0.16 deg: the
// light vector is the Sun's direction from the Earth, the subsolar point the Sun's
// direction from the Moon, and the two places are up to 407,000 km apart.
// Geocentric throughout, as MoonState is: an observer up to 6,378 km from the Earth's centre
// sees the disc's centre up to about 1 deg (the Moon's parallax) from the libration point.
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

// The observer: degrees, north and east positive. No time zone: that comes from the system.
struct ObserverPlaceRecord {
    double latitude;
    double longitude;
};

// Process-wide records: the scene fills ObserverPlace and reads MoonState and MoonPhysical.
// All zero before the first update.
extern MoonStateRecord MoonState;
extern ObserverPlaceRecord ObserverPlace;
extern MoonPhysicalRecord MoonPhysical;

// Recomputes MoonState and MoonPhysical for the system clock's current moment, the
// system's zone offset and ObserverPlace. Always returns 1.
int UpdateMoonState();

// The Sun's direction, length 1e19, in the frame of a viewer looking at the Moon (the scene
// frame above: +x right, +y up across the Moon, +z towards the viewer, the Moon on -z), from
// the four angles of MoonState.
void SunLightVector(double& x, double& y, double& z);

enum RotationAxis { AxisX = 0, AxisY = 1, AxisZ = 2 };

// Rotates (x, y, z) in place by angleDegrees about one coordinate axis.
void RotateAboutAxis(double& x, double& y, double& z, double angleDegrees, RotationAxis axis);

#endif
