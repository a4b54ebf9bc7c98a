// The Moon as it stands in the observer's sky: how far the globe is turned, how large the
// disc is at the Moon's distance, how bright earthshine leaves the dark side, and how the
// limb's softness depends on where a point of the globe lies on the disc. Portable
// arithmetic; the globe pass draws with it.
//
// Frames (those of ephemeris/moon_physical.h): the globe's body frame has +x towards
// longitude 90 E, +y towards the north pole and +z towards longitude 0; the view frame
// has +x to the right, +y up and +z towards the viewer.
#ifndef SELENARIUM_SCENE_SKY_VIEW_H
#define SELENARIUM_SCENE_SKY_VIEW_H

#include "ephemeris/moon_physical.h"

// The globe's turn, degrees: the north pole `faceAngle` counter-clockwise from straight
// up, and the point (librationLongitude east, librationLatitude north) at the disc's centre.
struct GlobeTurn {
    double faceAngle;
    double librationLatitude;
    double librationLongitude;
};

// Libration the map can show: the Earth sees at most some 8 degrees beyond the mean limb,
// and the map holds surface to 10 degrees beyond it.
const double kMaxLibration = 10.0;

// The mean distance at which the disc has its classic size, km, and the distances the
// size follows between (a little beyond the Moon's perigee and apogee).
const double kMeanMoonDistanceKm = 385000.0;
const double kNearestMoonDistanceKm = 350000.0;
const double kFarthestMoonDistanceKm = 410000.0;

// The dark side's light at new moon; it fades as the Earth, seen from the Moon, wanes.
const double kNewMoonEarthshine = 0.08;

// The fastest the drawn globe turns, degrees per drawn frame: a sudden half turn of the
// face (the Moon passing the zenith) takes some 90 frames, about three seconds.
const double kMaxTurnPerFrame = 2.0;

// The turn that shows the globe as the ephemeris describes it. A record with a value that
// is not a number gives the classic orientation (no turn); librations beyond what the map
// holds are limited to kMaxLibration.
GlobeTurn SkyTurnFrom(const MoonPhysicalRecord& physical);

// Radius of the disc relative to its size at the mean distance; 1 for an unusable distance.
double DistanceScale(double moonDistanceKm);

// The ambient light of the globe pass for the Moon's illuminated fraction (0 new, 1 full).
double EarthshineAmbient(double illuminatedFraction);

// One drawn frame's step from `current` towards `target` (degrees, the shorter way round
// a full turn), by at most `maxStep`; the result in (-180, 180].
double TurnToward(double current, double target, double maxStep);

// The step per drawn frame that spreads a new target's difference from `current` evenly
// over the frames until the next update, never above kMaxTurnPerFrame.
double TurnStepFor(double current, double target, int framesPerUpdate);

// Moon-state updates come a fraction of a second apart. A clock that moved further than
// this between two of them, either way, leapt (a resume from sleep, a clock set by hand):
// the globe then takes the new turn at once instead of easing towards it for seconds.
const double kClockLeapSeconds = 60.0;

// Whether the clock leapt between two updates at these day numbers.
bool ClockLeapt(double previousDay, double day);

// The body-to-view rotation of a turn, row-major: view = m * body.
void BodyToView(const GlobeTurn& turn, double m[9]);

// Opacity (0..1) of the limb's profile at t = (a + b) / 2R: opaque above 0.8, fading
// linearly to nothing at 0.4.
double LimbOpacity(double t);

// Opacity of the globe at a direction from its centre given in the view frame (unit
// length): the profile at t = (sqrt(1 - u^2) + sqrt(1 - v^2)) / 2, where u and v are the
// direction's longitude and latitude about the view axis over 90 degrees (limited to 1).
// It depends only on where the point lies on the disc, never on the globe's turn.
double ViewLimbOpacity(double x, double y, double z);

// Turns (x, y) about the view axis by `degrees`, counter-clockwise.
void TurnAboutViewAxis(double& x, double& y, double degrees);

#endif
