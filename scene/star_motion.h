// The star field's numbers: where the stars are, how they twinkle, and the flare's
// flash cycle. Random numbers come from the caller (the runtime library's rand in the
// screensaver), so the arithmetic can be checked with a fixed sequence.
#ifndef SELENARIUM_SCENE_STAR_MOTION_H
#define SELENARIUM_SCENE_STAR_MOTION_H

const int kStarCount = 100;  // the stars of one screen
const int kFlareCount = 1;
const int kMaxExtraStars = 7 * kStarCount;  // a window over up to eight screens' worth

// Positions are drawn on a grid of this size; the scene spreads it over the whole window.
const double kStarGridWidth = 125.0;
const double kStarGridHeight = 100.0;

struct StarEntry {
    double x, y;            // on the star grid, 0..125 x 0..100
    double size;            // sprite size, 0.2 .. 0.9992
    double baseBrightness;  // lowest brightness of the twinkle
    double phase;           // twinkle phase offset
    double brightness;      // current brightness: the sprite's alpha
    double angle;           // rotation about the view axis: -90, -45, 0 or 45 degrees
};

struct StarField {
    StarEntry stars[kStarCount + kFlareCount];  // the flares follow the stars
    StarEntry extraStars[kMaxExtraStars];       // more stars for a window over several monitors
    int extraCount;
    double twinkleTime;
    double flareSize;
    double flareAlpha;
    bool flarePlaced;
};

typedef int (*RandomSource)();

// Places the stars at random, puts the flare at (20, 30) and starts the clock at -0.2;
// no extra stars.
void FillStarField(StarField* field, RandomSource random);

// Places `count` extra stars (at most kMaxExtraStars) at random, drawn as the others are.
void AddExtraStars(StarField* field, int count, RandomSource random);

// One 32 ms animation step: twinkle every star, the extra ones too, and run the flare's
// 8-unit cycle.
void AdvanceStarField(StarField* field, RandomSource random);

// The stars move one step per this many milliseconds of the clock.
const unsigned long kStarStepMs = 32;
// After a longer pause (a sleep, a stall) the stars take at most this many steps at once.
const int kMaxStarStepsPerFrame = 64;

// How far the stars have been moved on a millisecond clock that wraps (GetTickCount's).
struct StarClock {
    bool started;
    unsigned long steppedTo;  // the clock time the steps taken so far reach
};

// The steps due at clock time `nowMs`: one per kStarStepMs since the last call, the rest
// carried over, at most kMaxStarStepsPerFrame (a longer gap is dropped). None the first time.
int StarStepsDue(StarClock& clock, unsigned long nowMs);

// Brightness of a star at a moment: swings between its base brightness and 1.
double TwinkleBrightness(double baseBrightness, double phase, double twinkleTime);

#endif
