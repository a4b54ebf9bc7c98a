#include "scene/star_motion.h"

#include <cmath>

namespace {

// The animation uses pi rounded to single precision.
const double kHalfPiSingle = static_cast<double>(static_cast<float>(3.14159265358979323846 / 2));
const double kPiSingle = static_cast<double>(static_cast<float>(3.14159265358979323846));

double Draw(RandomSource random) { return random() % 1000; }

void PlaceFlares(StarField* field, RandomSource random) {
    for (int i = kStarCount; i < kStarCount + kFlareCount; ++i) {
        field->stars[i].x = Draw(random) * kStarGridWidth * 0.001;
        field->stars[i].y = Draw(random) * kStarGridHeight * 0.001;
    }
}

StarEntry RandomStar(RandomSource random) {
    StarEntry star;
    star.x = Draw(random) * kStarGridWidth * 0.001;
    star.y = Draw(random) * kStarGridHeight * 0.001;
    star.size = Draw(random) * 0.0008 + 0.2;
    star.baseBrightness = Draw(random) * 0.0004;
    star.phase = Draw(random) * 0.01;
    star.brightness = 1.0;
    star.angle = (random() % 4) * 45.0 - 90.0;
    return star;
}

void Twinkle(StarEntry* stars, int count, double twinkleTime) {
    for (int i = 0; i < count; ++i) {
        stars[i].brightness = TwinkleBrightness(stars[i].baseBrightness, stars[i].phase, twinkleTime);
    }
}

}  // namespace

double TwinkleBrightness(double baseBrightness, double phase, double twinkleTime) {
    const double swing = (1.0 - baseBrightness) * 0.5;
    return swing * std::cos((twinkleTime * 10.0 + phase) * kHalfPiSingle) + baseBrightness + swing;
}

void FillStarField(StarField* field, RandomSource random) {
    for (int j = 0; j < kStarCount; ++j) field->stars[j] = RandomStar(random);
    for (int i = kStarCount; i < kStarCount + kFlareCount; ++i) {
        field->stars[i] = StarEntry{20.0, 30.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    }
    field->twinkleTime = -0.2;
    field->flareSize = 0.0;
    field->flareAlpha = 0.0;
    field->flarePlaced = true;
    field->extraCount = 0;
}

void AddExtraStars(StarField* field, int count, RandomSource random) {
    if (count > kMaxExtraStars) count = kMaxExtraStars;
    for (int j = 0; j < count; ++j) field->extraStars[j] = RandomStar(random);
    field->extraCount = count > 0 ? count : 0;
}

void AdvanceStarField(StarField* field, RandomSource random) {
    field->twinkleTime += 0.015;
    Twinkle(field->stars, kStarCount, field->twinkleTime);
    Twinkle(field->extraStars, field->extraCount, field->twinkleTime);
    const double cycle = std::fmod(field->twinkleTime, 8.0);
    if (cycle >= 0.0 && cycle <= 2.0) {
        field->flarePlaced = false;
        field->flareSize = 6.0 - 6.0 * std::cos(cycle * kPiSingle);
        field->flareAlpha = 0.5 - 0.5 * std::cos(cycle * kPiSingle);
    } else if (!field->flarePlaced) {
        field->flarePlaced = true;
        PlaceFlares(field, random);
    }
}

int StarStepsDue(StarClock& clock, unsigned long nowMs) {
    if (!clock.started) {
        clock.started = true;
        clock.steppedTo = nowMs;
        return 0;
    }
    // Unsigned: a clock that wrapped round since the last call still gives the time between.
    const unsigned long elapsed = (nowMs - clock.steppedTo) & 0xFFFFFFFFul;
    const unsigned long steps = elapsed / kStarStepMs;
    if (steps > static_cast<unsigned long>(kMaxStarStepsPerFrame)) {
        clock.steppedTo = nowMs;
        return kMaxStarStepsPerFrame;
    }
    clock.steppedTo = (clock.steppedTo + steps * kStarStepMs) & 0xFFFFFFFFul;
    return static_cast<int>(steps);
}
