// The Moon's physical ephemeris: known answers from an independent ephemeris, the
// parallactic angle's signs, and the globe turned as the scene turns it meeting the light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/angles.h"
#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/moon_physical.h"

namespace {

// Rows of physical_reference_table.inc (printed by make_physical_reference.py from PyEphem).
struct ReferenceCase {
    const char* place;
    double latitude, longitude;
    int year, month, day, hour, minute, second;
    // PyEphem's own values.
    double librationLongitude, librationLatitude, colongitude, subsolarLatitude, illuminatedFraction,
        moonDistance;
    // From PyEphem's places of the Moon and the Sun and the IAU rotation model of the Moon.
    double axisPositionAngle, parallacticAngle, faceAngle;
    double modelLibrationLongitude, modelLibrationLatitude, modelColongitude, modelSubsolarLatitude,
        modelIlluminatedFraction;
};

const ReferenceCase kReferenceCases[] = {
#include "physical_reference_table.inc"
};

MoonEphemeris At(const ReferenceCase& c) {
    const ObserverPlaceRecord place = {c.latitude, c.longitude};
    const DateTimeRecord utc = {static_cast<double>(c.year),
                                static_cast<double>(c.month),
                                static_cast<double>(c.day),
                                static_cast<double>(c.hour),
                                static_cast<double>(c.minute),
                                static_cast<double>(c.second),
                                0};
    return ComputeMoonEphemeris(utc, 0, place, nullptr);
}

double AngleDifference(double a, double b) { return SignedDegrees(a - b); }

// Why each tolerance (degrees unless said):
// - This ephemeris gives the optical libration about Cassini's mean pole; the physical
//   libration (the true pole's and meridian's own swing) is up to some 0.04, the two
//   references' libration models differ from each other by as much, and the truncated
//   series evaluated at UT (no delta T, 30 to 100 s over 1950-2050) put the Moon up to
//   about 0.015 from PyEphem's place.
const double kLibration = 0.08;
// - PyEphem's own colong comes from a compact formula that strays up to 0.31 from the
//   rotation model applied to PyEphem's own precise places; against that model the
//   physical libration and the place remain, as above.
const double kOwnColongitude = 0.35;
const double kModelColongitude = 0.06;
// - PyEphem's subsolar_lat, like this ephemeris, leaves out the physical libration; the
//   places move it by at most sin(1.54 deg) of their error, and PyEphem's compact formula
//   adds under 0.007. Against the rotation model the pole's physical libration (up to
//   0.04) enters.
const double kOwnSubsolarLatitude = 0.02;
const double kModelSubsolarLatitude = 0.06;
// - PyEphem's moon_phase strays up to 0.0023 from its own places' geometry. From those
//   places, a phase angle wrong by the Moon's 0.015 and a little for the Sun changes the
//   fraction by at most half its sine: under 0.0003.
const double kOwnIlluminatedFraction = 0.003;
const double kModelIlluminatedFraction = 0.0004;
// - km: the 60-term parallax series leaves out terms worth about 1" of the 3422"
//   parallax, 0.03 % of the distance; the radial motion in delta T adds under 10 km.
const double kDistanceKm = 160;
// - The IAU pole swings up to some 0.03 about Cassini's mean pole (physical libration);
//   the mean and true equators of the date turn position angles by under 0.003.
const double kAxisPositionAngle = 0.05;
// - q: a Moon displaced by e turns the zenith's direction seen from the Moon by up to
//   e / sin(zenith distance); e reaches about 0.017 (above), so near the zenith q may
//   differ by a tenth of a degree while the face turns fast there anyway.
double ParallacticTolerance(double moonAltitude) {
    const double sinZenithDistance = std::cos(moonAltitude * kRadiansPerDegree);
    return 0.025 / std::fmax(sinZenithDistance, 0.01);
}

TEST(MoonPhysical, AgreesWithTheReferenceFrom1950To2050) {
    for (const ReferenceCase& c : kReferenceCases) {
        const MoonEphemeris e = At(c);
        const MoonPhysicalRecord& p = e.physical;
        const std::string where = std::string(c.place) + " " + std::to_string(c.year) + "-" +
                                  std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                                  std::to_string(c.hour) + ":" + std::to_string(c.minute);
        SCOPED_TRACE(where);
        EXPECT_NEAR(AngleDifference(p.librationLongitude, c.librationLongitude), 0, kLibration);
        EXPECT_NEAR(p.librationLatitude, c.librationLatitude, kLibration);
        EXPECT_NEAR(AngleDifference(p.librationLongitude, c.modelLibrationLongitude), 0, kLibration);
        EXPECT_NEAR(p.librationLatitude, c.modelLibrationLatitude, kLibration);
        EXPECT_NEAR(AngleDifference(p.colongitude, c.colongitude), 0, kOwnColongitude);
        EXPECT_NEAR(AngleDifference(p.colongitude, c.modelColongitude), 0, kModelColongitude);
        EXPECT_NEAR(p.subsolarLatitude, c.subsolarLatitude, kOwnSubsolarLatitude);
        EXPECT_NEAR(p.subsolarLatitude, c.modelSubsolarLatitude, kModelSubsolarLatitude);
        EXPECT_NEAR(p.illuminatedFraction, c.illuminatedFraction, kOwnIlluminatedFraction);
        EXPECT_NEAR(p.illuminatedFraction, c.modelIlluminatedFraction, kModelIlluminatedFraction);
        EXPECT_NEAR(p.moonDistance, c.moonDistance, kDistanceKm);
        EXPECT_NEAR(AngleDifference(p.axisPositionAngle, c.axisPositionAngle), 0, kAxisPositionAngle);
        const double q = ParallacticTolerance(e.state.moonAltitude);
        EXPECT_NEAR(AngleDifference(p.parallacticAngle, c.parallacticAngle), 0, q);
        EXPECT_NEAR(AngleDifference(p.faceAngle, c.faceAngle), 0, kAxisPositionAngle + q);
        // The stated ranges.
        EXPECT_GE(p.axisPositionAngle, 0);
        EXPECT_LT(p.axisPositionAngle, 360);
        EXPECT_GE(p.colongitude, 0);
        EXPECT_LT(p.colongitude, 360);
        EXPECT_GT(p.parallacticAngle, -180);
        EXPECT_LE(p.parallacticAngle, 180);
        EXPECT_GT(p.faceAngle, -180);
        EXPECT_LE(p.faceAngle, 180);
    }
}

// On the meridian the zenith lies straight towards the south (q = 0) for a Moon south of
// the zenith and towards the north (180) for one north of it; west of the meridian q is
// positive, east of it negative; at the poles the zenith is the celestial pole.
TEST(MoonPhysical, ParallacticAngleSigns) {
    const struct {
        double hourAngle, declination, latitude, expected;
    } cases[] = {
        {0, 10, 50, 0},   {0, 60, 40, 180}, {0, -50, -20, 0},  {0, 10, -30, 180},  {90, 0, 0, 90},
        {-90, 0, 0, -90}, {45, 20, 90, 0},  {-120, -5, 90, 0}, {30, 20, -90, 180},
    };
    for (const auto& c : cases) {
        const double q = ParallacticAngle(c.hourAngle, c.declination, c.latitude);
        EXPECT_NEAR(AngleDifference(q, c.expected), 0, 0.01)
            << c.hourAngle << " " << c.declination << " " << c.latitude;
    }
}

// Right-handed turn of (x, y, z) about one axis (RotateAboutAxis turns the other way).
void Turn(double v[3], double degrees, RotationAxis axis) {
    RotateAboutAxis(v[0], v[1], v[2], -degrees, axis);
}

// Body-frame unit vector of a selenographic place: +x to 90 E, +y north, +z to 0 E.
void BodyVector(double longitude, double latitude, double v[3]) {
    const double l = longitude * kRadiansPerDegree, b = latitude * kRadiansPerDegree;
    v[0] = std::cos(b) * std::sin(l);
    v[1] = std::sin(b);
    v[2] = std::cos(b) * std::cos(l);
}

// The globe turned as the scene turns it: Rz(faceAngle) Rx(librationLatitude)
// Ry(-librationLongitude), right-handed.
void ToScene(const MoonPhysicalRecord& physical, double v[3]) {
    Turn(v, -physical.librationLongitude, AxisY);
    Turn(v, physical.librationLatitude, AxisX);
    Turn(v, physical.faceAngle, AxisZ);
}

double AngleBetween(const double a[3], const double b[3]) {
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]), dot) *
           kDegreesPerRadian;
}

// The light falls exactly where the physical ephemeris puts the Sun: the turned globe's
// subsolar point points along the light vector. They differ only because the light vector
// is the Sun's direction from the Earth and the subsolar point the Sun's direction from the
// Moon: by the parallax of the Sun across the Moon's distance, under asin(distance /
// (perihelion distance - distance)) = 0.16 deg. A sign or order slip in any angle costs
// degrees. The table's places and instants, and the same instants at both poles.
TEST(MoonPhysical, TurnedGlobeMeetsTheLightAtTheSubsolarPoint) {
    const double kPerihelionKm = 0.98329 * kAstronomicalUnitKm;
    for (const ReferenceCase& row : kReferenceCases) {
        for (double latitude : {row.latitude, 90.0, -90.0}) {
            ReferenceCase c = row;
            c.latitude = latitude;
            const MoonEphemeris e = At(c);
            const MoonPhysicalRecord& physical = e.physical;
            SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) +
                         " at latitude " + std::to_string(latitude));
            const double light[3] = {e.light.x, e.light.y, e.light.z};
            double subsolar[3];
            BodyVector(90.0 - physical.colongitude, physical.subsolarLatitude, subsolar);
            ToScene(physical, subsolar);
            const double bound = std::asin(physical.moonDistance / (kPerihelionKm - physical.moonDistance)) *
                                 kDegreesPerRadian;
            EXPECT_LE(AngleBetween(subsolar, light), bound);
        }
    }
}

}  // namespace
