#include "scene/sky_view.h"
#include "ephemeris/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scene/globe_mesh.h"
#include "scene/moon_alpha.h"

namespace {

struct Vector {
    double x, y, z;
};

Vector Apply(const double m[9], const Vector& v) {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

// The body-frame direction of a selenographic place.
Vector Place(double longitude, double latitude) {
    return {std::cos(latitude * kRadiansPerDegree) * std::sin(longitude * kRadiansPerDegree),
            std::sin(latitude * kRadiansPerDegree),
            std::cos(latitude * kRadiansPerDegree) * std::cos(longitude * kRadiansPerDegree)};
}

MoonPhysicalRecord Physical(double face, double latitude, double longitude) {
    MoonPhysicalRecord record = {};
    record.faceAngle = face;
    record.librationLatitude = latitude;
    record.librationLongitude = longitude;
    return record;
}

}  // namespace

TEST(SkyTurn, PutsTheLibrationPointInTheMiddleAndThePoleAtTheFaceAngle) {
    const GlobeTurn turns[] = {
        {0, 0, 0}, {35.0, -6.5, 7.8}, {-150.0, 6.8, -7.9}, {180.0, 3.0, 5.0}, {90.0, 0, 0}};
    for (const GlobeTurn& turn : turns) {
        double m[9];
        BodyToView(turn, m);
        const Vector centre = Apply(m, Place(turn.librationLongitude, turn.librationLatitude));
        EXPECT_NEAR(1.0, centre.z, 1e-12) << turn.faceAngle;
        // The north pole's direction on the disc, counter-clockwise from straight up.
        const Vector pole = Apply(m, Vector{0, 1, 0});
        const double angle = std::atan2(-pole.x, pole.y) / kRadiansPerDegree;
        EXPECT_NEAR(0.0, std::remainder(angle - turn.faceAngle, 360.0), 1e-9) << turn.faceAngle;
        // A turn: lengths and handedness kept, so culling and lighting still hold.
        const Vector east = Apply(m, Vector{1, 0, 0}), north = pole, out = Apply(m, Vector{0, 0, 1});
        const double handedness = (east.y * north.z - east.z * north.y) * out.x +
                                  (east.z * north.x - east.x * north.z) * out.y +
                                  (east.x * north.y - east.y * north.x) * out.z;
        EXPECT_NEAR(1.0, handedness, 1e-12);
    }
    // Unturned, east is on the right as the classic view shows Mare Crisium.
    double m[9];
    BodyToView(GlobeTurn{0, 0, 0}, m);
    EXPECT_GT(Apply(m, Place(59.0, 17.0)).x, 0.8);
}

TEST(SkyTurn, UnusableOrAbsurdEphemerisGivesASoundTurn) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        MoonPhysicalRecord physical;
        GlobeTurn expected;
    };
    const Case cases[] = {
        {Physical(23.5, -4.25, 6.75), {23.5, -4.25, 6.75}},
        {Physical(nan, 1.0, 2.0), {0, 0, 0}},
        {Physical(10.0, inf, 2.0), {0, 0, 0}},
        {Physical(10.0, 1.0, -inf), {0, 0, 0}},
        {Physical(190.0, 45.0, -3000.0), {-170.0, kMaxLibration, -kMaxLibration}},
        {Physical(-540.0, -1e300, 1e300), {180.0, -kMaxLibration, kMaxLibration}},
        {Physical(1e17, 0.0, 0.0), {-80.0, 0, 0}},  // 1e17 = 280 after whole turns
    };
    for (const Case& c : cases) {
        const GlobeTurn turn = SkyTurnFrom(c.physical);
        EXPECT_DOUBLE_EQ(c.expected.faceAngle, turn.faceAngle) << c.physical.faceAngle;
        EXPECT_DOUBLE_EQ(c.expected.librationLatitude, turn.librationLatitude)
            << c.physical.librationLatitude;
        EXPECT_DOUBLE_EQ(c.expected.librationLongitude, turn.librationLongitude)
            << c.physical.librationLongitude;
        EXPECT_TRUE(turn.faceAngle > -180.0 && turn.faceAngle <= 180.0);
    }
}

TEST(SkyTurn, DiscSizeFollowsTheDistanceAndEarthshineTheEarthsPhase) {
    EXPECT_DOUBLE_EQ(1.0, DistanceScale(385000.0));
    EXPECT_NEAR(1.0799, DistanceScale(356500.0), 1e-4);  // a close perigee: 8% larger
    EXPECT_NEAR(0.9469, DistanceScale(406600.0), 1e-4);  // a far apogee: 5% smaller
    EXPECT_DOUBLE_EQ(385.0 / 350.0, DistanceScale(1000.0));
    EXPECT_DOUBLE_EQ(385.0 / 410.0, DistanceScale(1e12));
    for (double unusable : {0.0, -385000.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(1.0, DistanceScale(unusable)) << unusable;
    }

    EXPECT_DOUBLE_EQ(0.08, EarthshineAmbient(0.0));  // new moon: the full Earth lights it
    EXPECT_DOUBLE_EQ(0.04, EarthshineAmbient(0.5));  // quarters
    EXPECT_DOUBLE_EQ(0.0, EarthshineAmbient(1.0));   // full moon: the Earth is new
    EXPECT_DOUBLE_EQ(0.08, EarthshineAmbient(-0.2));
    EXPECT_DOUBLE_EQ(0.0, EarthshineAmbient(3.0));
    EXPECT_DOUBLE_EQ(0.08, EarthshineAmbient(std::numeric_limits<double>::quiet_NaN()));
}

TEST(TurnEasing, StepsTheShorterWayRoundAndNeverBeyondTheLimit) {
    struct Case {
        double current, target, step, expected;
    };
    const Case cases[] = {
        {10.0, 12.0, 5.0, 12.0},  // within a step: there at once
        {10.0, 40.0, 2.0, 12.0},     {10.0, -40.0, 2.0, 8.0},
        {170.0, -170.0, 2.0, 172.0},  // across the half turn, not back through 0
        {-179.0, 179.0, 1.0, 180.0}, {-179.5, 179.0, 2.0, 179.0},
        {179.0, -179.5, 0.5, 179.5}, {0.0, 180.0, 2.0, 2.0},
        {5.0, 5.0, 0.0, 5.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, TurnToward(c.current, c.target, c.step), 1e-12)
            << c.current << " to " << c.target;
    }
}

TEST(TurnEasing, AFlipAtTheZenithTurnsOverManyFramesAndSmallChangesSpreadOverAnUpdate) {
    // The ephemeris renews the target every fourth frame: a small change arrives evenly.
    double drawn = 20.0;
    const double target = 20.8;
    const double step = TurnStepFor(drawn, target, 4);
    EXPECT_NEAR(0.2, step, 1e-12);
    for (int frame = 0; frame < 4; ++frame) {
        const double next = TurnToward(drawn, target, step);
        EXPECT_NEAR(0.2, next - drawn, 1e-9) << frame;
        drawn = next;
    }
    EXPECT_DOUBLE_EQ(target, drawn);

    // The Moon passing the zenith turns the face half round between two updates.
    drawn = 170.0;
    const double flipped = -10.0;
    const double fast = TurnStepFor(drawn, flipped, 4);
    EXPECT_DOUBLE_EQ(kMaxTurnPerFrame, fast);
    int frames = 0;
    while (drawn != flipped && frames < 1000) {
        const double next = TurnToward(drawn, flipped, fast);
        ASSERT_LE(std::fabs(std::remainder(next - drawn, 360.0)), kMaxTurnPerFrame + 1e-9);
        drawn = next;
        ++frames;
    }
    EXPECT_EQ(90, frames);
    EXPECT_DOUBLE_EQ(kMaxTurnPerFrame, TurnStepFor(0.0, std::numeric_limits<double>::quiet_NaN(), 4));
}

TEST(TurnEasing, AClockThatMovedMoreThanAMinuteBetweenUpdatesLeapt) {
    const double day = 6148.25;  // 30 October 2016, 18:00 UT
    const double second = 1.0 / 86400.0;
    struct Case {
        double seconds;  // from one update to the next
        bool leapt;
    };
    const Case cases[] = {
        {0.128, false},
        {0.0, false},
        {-0.5, false},  // frames, and a clock set back a little
        {59.0, false},
        {61.0, true},
        {-61.0, true},  // a slow machine; just beyond
        {9 * 3600.0, true},
        {-86400.0, true},
        {3e9, true},  // a resume, a clock set back, absurd
        {std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.leapt, ClockLeapt(day, day + c.seconds * second)) << c.seconds;
    }
}

TEST(TurnEasing, TheLightTurnedWithALaggingFaceFallsOnTheSameCraters) {
    // The face is drawn at 140 while the ephemeris already says 150: the light turned by
    // the lag meets the drawn globe where the true light meets the true globe.
    const GlobeTurn truth{150.0, 2.0, -3.0}, drawn{140.0, 2.0, -3.0};
    double t[9], d[9];
    BodyToView(truth, t);
    BodyToView(drawn, d);
    double x = 0.3, y = -0.5;
    const double z = 0.81;
    const Vector light{x, y, z};
    TurnAboutViewAxis(x, y, drawn.faceAngle - truth.faceAngle);
    // Body-frame light = transpose(m) * view-frame light.
    auto body = [](const double m[9], const Vector& v) {
        return Vector{m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                      m[2] * v.x + m[5] * v.y + m[8] * v.z};
    };
    const Vector a = body(t, light), b = body(d, Vector{x, y, z});
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

TEST(ViewLimb, UnturnedItIsTheClassicTexturesLimbMask) {
    // The classic view draws the whole-globe map with its limb mask's lobe on the near
    // side; the per-vertex opacity at a texel's place must be the mask's alpha there.
    const int w = 512, h = 256;
    std::vector<unsigned char> mask(w * h);
    MakeLimbMaskCentredOn(mask.data(), w, h, w / 2);
    int compared = 0;
    for (int row = 0; row < h; row += 3) {
        for (int column = w / 4; column <= 3 * w / 4; column += 2) {
            const double longitude = -180.0 + 360.0 * column / w, latitude = -90.0 + 180.0 * row / h;
            const Vector v = Place(longitude, latitude);
            const int opacity = static_cast<int>(ViewLimbOpacity(v.x, v.y, v.z) * 255.0);
            ASSERT_LE(std::abs(opacity - mask[row * w + column]), 1) << row << ", " << column;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST(ViewLimb, OpaqueInTheMiddleSoftAtTheEdgeTheSameWhateverTheTurn) {
    EXPECT_DOUBLE_EQ(1.0, ViewLimbOpacity(0.0, 0.0, 1.0));
    EXPECT_DOUBLE_EQ(0.25, ViewLimbOpacity(1.0, 0.0, 0.0));    // the edge at the equator
    EXPECT_DOUBLE_EQ(0.25, ViewLimbOpacity(0.0, 1.0, 0.0));    // and at the top
    EXPECT_DOUBLE_EQ(0.25, ViewLimbOpacity(-1.0, 0.0, -0.2));  // behind the edge: the edge's value
    // Along a radius of the disc it only falls.
    double previous = 1.0;
    for (int k = 0; k <= 100; ++k) {
        const double r = k / 100.0, x = r * std::cos(0.4), y = r * std::sin(0.4);
        const double opacity = ViewLimbOpacity(x, y, std::sqrt(std::fmax(0.0, 1.0 - r * r)));
        EXPECT_LE(opacity, previous + 1e-12) << r;
        previous = opacity;
    }
    EXPECT_LT(previous, 0.3);

    // Two turns of the mesh: vertices at the same place on the disc get the same opacity.
    GlobeMesh mesh;
    BuildGlobeMesh(mesh, 32, 16);
    std::vector<float> a, b;
    const GlobeTurn turn{-123.0, 5.0, -7.0};
    FillLimbColours(mesh, GlobeTurn{0, 0, 0}, 0.5f, a);
    FillLimbColours(mesh, turn, 0.5f, b);
    double m[9];
    BodyToView(turn, m);
    for (size_t k = 0; k < mesh.points.size() / 3; ++k) {
        const Vector v = Apply(m, Vector{mesh.points[3 * k], mesh.points[3 * k + 1], mesh.points[3 * k + 2]});
        EXPECT_NEAR(ViewLimbOpacity(v.x, v.y, v.z), b[4 * k + 3], 1e-6) << k;
        EXPECT_EQ(0.5f, b[4 * k]);
    }
    EXPECT_NE(a, b);
}

TEST(GlobeMeshes, CoverTheSphereFacingOutwardsWithTheMapsCoordinates) {
    for (auto [slices, stacks] : {std::pair<int, int>{128, 64}, {64, 32}, {7, 3}}) {
        GlobeMesh mesh;
        BuildGlobeMesh(mesh, slices, stacks);
        const size_t vertices = static_cast<size_t>(slices + 1) * (stacks + 1);
        ASSERT_EQ(vertices * 3, mesh.points.size());
        ASSERT_EQ(vertices * 2, mesh.textureCoords.size());
        double area = 0.0;
        for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            const float* p[3];
            for (int c = 0; c < 3; ++c) {
                ASSERT_LT(mesh.indices[k + c], vertices);
                p[c] = &mesh.points[3 * mesh.indices[k + c]];
            }
            const double ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
            const double vx = p[2][0] - p[0][0], vy = p[2][1] - p[0][1], vz = p[2][2] - p[0][2];
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double outward = nx * (p[0][0] + p[1][0] + p[2][0]) + ny * (p[0][1] + p[1][1] + p[2][1]) +
                                   nz * (p[0][2] + p[1][2] + p[2][2]);
            ASSERT_GE(outward, -1e-9) << "triangle " << k / 3 << " faces inwards";
            area += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
        }
        // The triangles close the sphere: their area approaches 4 pi from below.
        EXPECT_GT(area, 4.0 * kPi * (slices >= 64 ? 0.99 : 0.6)) << slices;
        EXPECT_LT(area, 4.0 * kPi) << slices;
        // Every place on the globe carries the map's texel of its longitude and latitude.
        for (size_t k = 0; k < vertices; ++k) {
            const double x = mesh.points[3 * k], y = mesh.points[3 * k + 1], z = mesh.points[3 * k + 2];
            const double s = mesh.textureCoords[2 * k], t = mesh.textureCoords[2 * k + 1];
            EXPECT_NEAR(std::asin(std::fmax(-1.0, std::fmin(1.0, y))) / kRadiansPerDegree, t * 180.0 - 90.0,
                        1e-3);
            if (std::fabs(y) < 0.999) {
                EXPECT_NEAR(0.0,
                            std::remainder(std::atan2(x, z) / kRadiansPerDegree - (s * 360.0 - 180.0), 360.0),
                            1e-3);
            }
        }
    }
}
