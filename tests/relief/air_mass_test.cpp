// The air in front of the sky view's Moon: Kasten and Young's air mass, the extinction of
// the clean standard atmosphere by channel, the eye's adaptation to it, the Moon's apparent
// height and the flattening by refraction, against the formulas and the refraction law
// worked here from their published forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/air_colours.h"
#include "scene/air_mass.h"
#include "scene/globe_mesh.h"
#include "scene/sky_view.h"

namespace {

const double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Bennett's refraction at an apparent height, degrees.
double Bennett(double apparent) { return 1.0 / std::tan(Radians(apparent + 7.31 / (apparent + 4.4))) / 60.0; }

// Saemundsson's refraction at a true height, degrees.
double Saemundsson(double trueHeight) {
    return 1.02 / std::tan(Radians(trueHeight + 10.3 / (trueHeight + 5.11))) / 60.0;
}

// The apparent height of a true one by Bennett's law, by bisection.
double ApparentFromTrue(double trueHeight) {
    double low = trueHeight, high = trueHeight + 1.0;
    for (int k = 0; k < 60; ++k) {
        const double middle = 0.5 * (low + high);
        (middle - Bennett(middle) < trueHeight ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

// The vertical optical depth of each channel from its parts: Rayleigh scattering by
// Hansen and Travis' formula at 1010 hPa, the ozone's Chappuis band for 300 Dobson units
// and Angstrom's aerosol of 0.05 at 550 nm with exponent 1.3.
double OpticalDepth(int channel) {
    const double wavelength[3] = {0.612, 0.549, 0.465};  // micrometres
    const double ozoneCrossSection[3] = {4.7e-21, 3.2e-21, 3.0e-22};
    const double l = wavelength[channel];
    const double rayleigh = 0.008569 * std::pow(l, -4) *
                            (1 + 0.0113 * std::pow(l, -2) + 0.00013 * std::pow(l, -4)) * 1010.0 / 1013.25;
    const double ozone = ozoneCrossSection[channel] * 300 * 2.6867e16;
    const double aerosol = 0.05 * std::pow(l / 0.55, -1.3);
    return rayleigh + ozone + aerosol;
}

}  // namespace

TEST(Air, MassAndExtinctionAtHeights) {
    struct Case {
        double height, mass;  // the formula's values, as Kasten and Young's paper gives it
    } cases[] = {{90.0, 1.0}, {30.0, 1.9942}, {10.0, 5.5841}, {2.0, 19.433}, {0.0, 37.920}};
    for (const Case& k : cases) {
        const double x = AirMass(k.height);
        EXPECT_NEAR(x, k.mass, 2e-3 * k.mass) << k.height;
        EXPECT_NEAR(x, 1.0 / (std::sin(Radians(k.height)) + 0.50572 * std::pow(k.height + 6.07995, -1.6364)),
                    1e-9);
        double kept[3];
        AirTransmission(k.height, kept);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(kAirOpticalDepth[c], OpticalDepth(c), 2e-4) << c;
            EXPECT_NEAR(kept[c], std::exp(-OpticalDepth(c) * (x - 1.0)), 2e-4 * std::fabs(x - 1.0) + 1e-12)
                << k.height << " channel " << c;
        }
        // The blue fades first, the red last.
        if (k.height < 90.0) {
            EXPECT_TRUE(kept[0] > kept[1] && kept[1] > kept[2]) << k.height;
        }
    }
    // Near the zenith the air is a flat slab: 1 / sin h.
    EXPECT_NEAR(AirMass(30.0), 2.0, 0.01);
    // The V band's extinction of a clear night at a low site, some 0.19 magnitudes an air mass.
    EXPECT_NEAR(2.5 * std::log10(std::exp(kAirOpticalDepth[1])), 0.19, 0.01);
    // Heights out of range count as the horizon and the zenith.
    EXPECT_EQ(AirMass(-3.0), AirMass(0.0));
    EXPECT_EQ(AirMass(95.0), AirMass(90.0));
}

TEST(Air, FlatteningFollowsTheRefractionLaw) {
    // The disc's vertical diameter shrinks by the refraction of its lower limb less that of
    // its upper one, worked here from Bennett's law for a Moon of semi-diameter 0.259
    // degrees whose centre stands at the apparent height; Saemundsson's law (from true
    // heights) gives the same within a few percent.
    const double s = 0.259;
    struct Case {
        double height, low, high;  // the flattening's range as observers know it
    } cases[] = {{0.0, 0.15, 0.19}, {2.0, 0.06, 0.085}, {10.0, 0.005, 0.01}};
    for (const Case& k : cases) {
        const double trueCentre = k.height - Bennett(k.height);
        const double lower = ApparentFromTrue(trueCentre - s), upper = ApparentFromTrue(trueCentre + s);
        const double expected = 1.0 - (upper - lower) / (2.0 * s);
        const double f = AirFlattening(k.height, s);
        EXPECT_NEAR(f, expected, 1e-6) << k.height;
        const double saemundsson = (Saemundsson(trueCentre - s) - Saemundsson(trueCentre + s)) / (2.0 * s);
        EXPECT_NEAR(f, saemundsson, 0.07 * f) << k.height;
        EXPECT_GT(f, k.low) << k.height;
        EXPECT_LT(f, k.high) << k.height;
    }
    // Above 10 degrees under 1 %; below the horizon it eases to none a degree down.
    for (double h = 10.0; h <= 90.0; h += 5.0) EXPECT_LT(AirFlattening(h, s), 0.01) << h;
    EXPECT_DOUBLE_EQ(AirFlattening(-1.0, s), 0.0);
    EXPECT_DOUBLE_EQ(AirFlattening(-5.0, s), 0.0);
    EXPECT_DOUBLE_EQ(AirFlattening(std::nan(""), s), 0.0);
}

TEST(Air, RisingMoonIsOrangeAndDimmerButNeverBlackAndNeutralHigh) {
    float colour[3];
    AirColour(2.0, colour);
    EXPECT_GT(colour[0], 1.4f * colour[2]);  // orange-yellow
    EXPECT_GT(colour[0], colour[1]);
    EXPECT_GT(colour[1], colour[2]);
    EXPECT_LT(colour[1], 0.85f);  // dimmer
    AirColour(0.0, colour);
    for (float c : colour) EXPECT_GT(c, 0.2f);  // never black
    AirColour(20.0, colour);
    EXPECT_LT(colour[0] / colour[2], 1.08f);  // close to neutral
    EXPECT_GT(colour[2], 0.9f);
    AirColour(40.0, colour);
    EXPECT_LT(colour[0] / colour[2], 1.02f);
    AirColour(90.0, colour);
    for (float c : colour) EXPECT_FLOAT_EQ(c, 1.0f);
    // Below the horizon, the Moon without air; no frame jumps on the way: the Moon climbs
    // at most some 1.3e-4 degrees a 32 ms frame, and a step of 0.01 degree (75 frames)
    // moves no channel by more than 0.02 (a frame's change some 0.07 of a grey level).
    for (const double h : {-1.0, -5.0, -90.0}) {
        AirColour(h, colour);
        for (float c : colour) EXPECT_FLOAT_EQ(c, 1.0f) << h;
    }
    float previous[3];
    AirColour(-1.5, previous);
    for (double h = -1.49; h < 3.0; h += 0.01) {
        AirColour(h, colour);
        for (int c = 0; c < 3; ++c) EXPECT_LT(std::fabs(colour[c] - previous[c]), 0.02f) << h;
        for (int c = 0; c < 3; ++c) previous[c] = colour[c];
    }
    AirColour(std::nan(""), colour);
    for (float c : colour) EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST(Air, MoonsApparentHeightFromTheGeocentricOne) {
    // The parallax lowers the Moon by asin(6378.14 / d) cos h, nearly; refraction lifts it
    // by Bennett's law at the apparent height.
    const double d = 385000.0, parallax = std::asin(6378.14 / d) * 180.0 / kPi;
    for (const double geocentric : {60.0, 30.0, 10.0, 2.0, 0.5}) {
        const double apparent = MoonApparentHeight(geocentric, d);
        const double topocentric = geocentric - parallax * std::cos(Radians(geocentric));
        EXPECT_NEAR(apparent - Bennett(apparent), topocentric, 0.01) << geocentric;
    }
    // An unusable distance counts as the mean one; a height that is not a number stays so.
    EXPECT_DOUBLE_EQ(MoonApparentHeight(20.0, -1.0), MoonApparentHeight(20.0, 385000.0));
    EXPECT_TRUE(std::isnan(MoonApparentHeight(std::nan(""), d)));
    // Far below the horizon no refraction.
    EXPECT_NEAR(MoonApparentHeight(-30.0, d), -30.0 - parallax * std::cos(Radians(30.0)), 0.01);
}

TEST(Air, LowerLimbOfARisingMoonIsRedderThanItsUpperOne) {
    GlobeMesh mesh;
    BuildGlobeMesh(mesh, 128, 64);
    const GlobeTurn turn = {35.0, -4.0, 6.0};
    std::vector<float> limb, colours;
    FillLimbColours(mesh, turn, 1.0f, limb);
    const double s = 0.259;
    // The vertices nearest the top, the middle and the bottom of the disc (view frame).
    double m[9];
    BodyToView(turn, m);
    size_t top = 0, bottom = 0, middle = 0;
    double highest = -2, lowest = 2, nearest = 2;
    for (size_t v = 0; v < mesh.points.size() / 3; ++v) {
        double view[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) view[i] += m[3 * i + j] * mesh.points[3 * v + j];
        if (view[2] < 0.0) continue;
        if (view[1] > highest) highest = view[1], top = v;
        if (view[1] < lowest) lowest = view[1], bottom = v;
        if (std::hypot(view[0], view[1]) < nearest) nearest = std::hypot(view[0], view[1]), middle = v;
    }
    for (const double height : {2.0, 0.3, 15.0}) {
        colours = limb;
        ColourByAir(mesh, turn, height, s, colours);
        const double half = s * (1.0 - AirFlattening(height, s));
        float expected[3];
        struct Place {
            size_t vertex;
            double y;
        } places[] = {{top, highest}, {middle, 0.0}, {bottom, lowest}};
        for (const Place& p : places) {
            AirColour(height + p.y * half, expected);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(colours[4 * p.vertex + c], expected[c], 3e-3) << height;
            EXPECT_EQ(colours[4 * p.vertex + 3], limb[4 * p.vertex + 3]);  // the opacity stays
        }
        EXPECT_GT(colours[4 * bottom] / colours[4 * bottom + 2], colours[4 * top] / colours[4 * top + 2])
            << height;
    }
    // Under the horizon the colours stay as they are.
    colours = limb;
    ColourByAir(mesh, turn, -5.0, s, colours);
    EXPECT_TRUE(colours == limb);
}
