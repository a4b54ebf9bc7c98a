#include "scene/star_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

int counter = 0;
int Counting() { return counter++; }  // 0, 1, 2, ... : each draw is known

StarField MakeField() {
    counter = 0;
    StarField field{};
    FillStarField(&field, Counting);
    return field;
}

}  // namespace

TEST(StarField, StarsTakeTheirValuesFromTheDrawsInOrder) {
    StarField field = MakeField();
    const StarEntry& first = field.stars[0];  // draws 0..5
    EXPECT_DOUBLE_EQ(0.0, first.x);
    EXPECT_DOUBLE_EQ(1 * 0.1, first.y);
    EXPECT_DOUBLE_EQ(2 * 0.0008 + 0.2, first.size);
    EXPECT_DOUBLE_EQ(3 * 0.0004, first.baseBrightness);
    EXPECT_DOUBLE_EQ(4 * 0.01, first.phase);
    EXPECT_DOUBLE_EQ(1.0, first.brightness);
    EXPECT_DOUBLE_EQ(5 % 4 * 45.0 - 90.0, first.angle);
    const StarEntry& second = field.stars[1];  // draws 6..11
    EXPECT_DOUBLE_EQ(6 * 0.125, second.x);
    EXPECT_DOUBLE_EQ(11 % 4 * 45.0 - 90.0, second.angle);
    EXPECT_EQ(600, counter);
    EXPECT_DOUBLE_EQ(20.0, field.stars[kStarCount].x);
    EXPECT_DOUBLE_EQ(30.0, field.stars[kStarCount].y);
    EXPECT_DOUBLE_EQ(-0.2, field.twinkleTime);
    EXPECT_TRUE(field.flarePlaced);
}

TEST(StarField, TwinkleSwingsBetweenBaseAndOne) {
    double low = 2, high = -1;
    for (int tick = 0; tick < 60; ++tick) {
        const double b = TwinkleBrightness(0.3, 1.5, -0.2 + 0.015 * tick);
        low = std::min(low, b);
        high = std::max(high, b);
    }
    EXPECT_NEAR(0.3, low, 0.01);
    EXPECT_NEAR(1.0, high, 0.01);
    EXPECT_DOUBLE_EQ(1.0, TwinkleBrightness(0.3, 0.0, 0.0));
    EXPECT_NEAR(0.3, TwinkleBrightness(0.3, 0.0, 0.2), 1e-6);  // half a period later
}

TEST(StarField, FlareStaysDarkUntilTheClockReachesZeroThenFlashesAndMoves) {
    StarField field = MakeField();
    int ticks = 0;
    while (field.twinkleTime + 0.015 < -1e-9) {
        AdvanceStarField(&field, Counting);
        ++ticks;
        ASSERT_DOUBLE_EQ(0.0, field.flareSize);
        ASSERT_TRUE(field.flarePlaced);
    }
    EXPECT_EQ(13, ticks);
    double peak = 0;
    int flashTicks = 0;
    while (AdvanceStarField(&field, Counting), !field.flarePlaced) {
        ++flashTicks;
        peak = std::max(peak, field.flareSize);
        EXPECT_LE(field.flareAlpha, 1.0);
        EXPECT_DOUBLE_EQ(20.0, field.stars[kStarCount].x);  // moves only after the flash
    }
    EXPECT_NEAR(134, flashTicks, 1);
    EXPECT_NEAR(12.0, peak, 0.01);
    EXPECT_LT(field.flareSize, 0.05);  // the flash's last step leaves it nearly 0
    EXPECT_EQ(600 + 2, counter);       // one new place: two draws
    EXPECT_DOUBLE_EQ((600 % 1000) * 0.125, field.stars[kStarCount].x);
    EXPECT_DOUBLE_EQ((601 % 1000) * 0.1, field.stars[kStarCount].y);
    EXPECT_DOUBLE_EQ(0.0, field.stars[0].x);  // the first star stays where it was
}

TEST(StarField, FlashBoundsCountAsFlashing) {
    StarField field = MakeField();
    field.flarePlaced = true;
    field.twinkleTime = 2.0 - 0.015;  // the step lands on c = 2 exactly enough
    AdvanceStarField(&field, Counting);
    EXPECT_FALSE(field.flarePlaced);
    EXPECT_NEAR(0.0, field.flareSize, 1e-9);
    EXPECT_NEAR(0.0, field.flareAlpha, 1e-9);
}

TEST(StarField, ExtraStarsAreDrawnLikeTheOthersAndTwinkleWithThem) {
    StarField field = MakeField();
    EXPECT_EQ(0, field.extraCount);
    AddExtraStars(&field, 3, Counting);
    ASSERT_EQ(3, field.extraCount);
    EXPECT_EQ(600 + 18, counter);
    const StarEntry& first = field.extraStars[0];  // draws 600..605
    EXPECT_DOUBLE_EQ(600 * 0.125, first.x);
    EXPECT_DOUBLE_EQ(601 * 0.1, first.y);
    EXPECT_DOUBLE_EQ(602 * 0.0008 + 0.2, first.size);
    EXPECT_DOUBLE_EQ(605 % 4 * 45.0 - 90.0, first.angle);
    AdvanceStarField(&field, Counting);
    for (int i = 0; i < field.extraCount; ++i) {
        const StarEntry& star = field.extraStars[i];
        EXPECT_DOUBLE_EQ(TwinkleBrightness(star.baseBrightness, star.phase, field.twinkleTime),
                         star.brightness);
    }
    AddExtraStars(&field, kMaxExtraStars + 50, Counting);
    EXPECT_EQ(kMaxExtraStars, field.extraCount);
}

// The stars keep their speed whatever the frame rate: one step per 32 ms of the clock.
TEST(StarClock, StepsFollowTheClockWhateverTheFrameRate) {
    struct Case {
        const char* what;
        unsigned long start;
        std::vector<unsigned long> frames;  // clock at each frame after the first
        int steps;                          // taken over all of them
    };
    const Case cases[] = {
        {"32 ms frames, one second", 1000, {}, 31},
        {"a frame every 10 ms: the remainder carries", 5, {15, 25, 35, 45, 55, 65, 75, 85, 95}, 2},
        {"a frame every 100 ms", 0, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, 31},
        {"the clock wraps round", 0xFFFFFFF0ul, {0x10ul, 0x30ul}, 2},
        {"a 10-minute sleep: no catching up", 0, {600000}, kMaxStarStepsPerFrame},
    };
    for (const Case& c : cases) {
        std::vector<unsigned long> frames = c.frames;
        if (frames.empty())
            for (unsigned long t = c.start + 32; t <= c.start + 1000; t += 32) frames.push_back(t);
        StarClock clock = {};
        EXPECT_EQ(StarStepsDue(clock, c.start), 0) << c.what;
        int steps = 0;
        for (unsigned long t : frames) steps += StarStepsDue(clock, t);
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}
