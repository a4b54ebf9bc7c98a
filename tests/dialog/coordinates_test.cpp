#include <gtest/gtest.h>

#include <string>

#include "dialog/coordinates.h"

namespace {

struct SplitCase {
    double angle;
    int degrees, minutes, seconds;
};

TEST(SplitDegrees, RoundsSecondsHalfUpAndCarries) {
    const SplitCase cases[] = {
        {55.133333333333333, 55, 8, 0},
        {-60.133333333333333, 60, 8, 0},  // the sign is not part of the parts
        {0.0, 0, 0, 0},
        {10.5, 10, 30, 0},
        {1.0 + 59.0 / 60 + 59.6 / 3600, 2, 0, 0},   // 59.6" rounds to 60: carries twice
        {1.0 + 10.0 / 60 + 59.6 / 3600, 1, 11, 0},  // rounds up to 60", carries once
        {1.0 + 10.0 / 60 + 59.4 / 3600, 1, 10, 59},
        {179.99999, 180, 0, 0},
        {-90.0, 90, 0, 0},
    };
    for (const SplitCase& c : cases) {
        DegreeParts p = SplitDegrees(c.angle);
        EXPECT_EQ(p.degrees, c.degrees) << c.angle;
        EXPECT_EQ(p.minutes, c.minutes) << c.angle;
        EXPECT_EQ(p.seconds, c.seconds) << c.angle;
    }
}

TEST(JoinDegrees, AddsMinutesAndSeconds) {
    EXPECT_DOUBLE_EQ(JoinDegrees(55, 8, 0), 55.0 + 8.0 / 60.0);
    EXPECT_DOUBLE_EQ(JoinDegrees(1, 30, 36), 1.51);
}

TEST(CoordinateFields, WholeNumbersOnlyWithBlanksAroundAndEmptyAsZero) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"55", true, 55},
        {" 7 ", true, 7},
        {"", true, 0},
        {"  ", true, 0},
        {"007", true, 7},
        {"abc", false, 0},
        {"5a", false, 0},
        {"5 5", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {"5.5", false, 0},
        {"5,5", false, 0},
        {"99999999999999999999", true, 999999},
    };
    for (const auto& c : cases) {
        int value = -1;
        EXPECT_EQ(ParseWholeField(c.text, &value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(CoordinateFields, TheFirstFieldToPutRightIsNamed) {
    using F = CoordinateField;
    const struct {
        const char* fields[CoordinateFieldCount];
        CoordinateProblem problem;
        F field;
    } cases[] = {
        {{"55", "8", "0", "60", "8", "0"}, CoordinatesSound, LatitudeDegreesField},
        {{"abc", "8", "0", "60", "8", "0"}, FieldNotWhole, LatitudeDegreesField},
        {{"55", "60", "0", "60", "8", "0"}, FieldNotWhole, LatitudeMinutesField},
        {{"55", "8", "60", "60", "8", "0"}, FieldNotWhole, LatitudeSecondsField},
        {{"55", "8", "0", "60", "x", "0"}, FieldNotWhole, LongitudeMinutesField},
        {{"55", "8", "0", "60", "8", "-1"}, FieldNotWhole, LongitudeSecondsField},
        // A field in the wrong form is named before any angle beyond its range.
        {{"91", "8", "0", "60", "8", "1.5"}, FieldNotWhole, LongitudeSecondsField},
        {{"91", "0", "0", "10", "0", "0"}, LatitudeOutOfRange, LatitudeDegreesField},
        {{"90", "0", "1", "10", "0", "0"}, LatitudeOutOfRange, LatitudeDegreesField},
        {{"91", "0", "0", "181", "0", "0"}, LongitudeOutOfRange, LongitudeDegreesField},
        {{"0", "0", "0", "180", "0", "1"}, LongitudeOutOfRange, LongitudeDegreesField},
        {{"90", "0", "0", "180", "", ""}, CoordinatesSound, LatitudeDegreesField},
    };
    for (const auto& c : cases) {
        std::string fields[CoordinateFieldCount];
        for (int i = 0; i < CoordinateFieldCount; ++i) fields[i] = c.fields[i];
        CoordinateCheck check = CheckCoordinateFields(fields);
        std::string shown = std::string(c.fields[0]) + " " + c.fields[1] + " " + c.fields[2] + " / " +
                            c.fields[3] + " " + c.fields[4] + " " + c.fields[5];
        EXPECT_EQ(check.problem, c.problem) << shown;
        if (c.problem != CoordinatesSound) {
            EXPECT_EQ(check.field, c.field) << shown;
        }
    }
    std::string sound[CoordinateFieldCount] = {"55", "8", "0", "60", "30", "36"};
    CoordinateCheck check = CheckCoordinateFields(sound);
    EXPECT_DOUBLE_EQ(check.latitude, 55.0 + 8.0 / 60.0);
    EXPECT_DOUBLE_EQ(check.longitude, 60.51);
}

TEST(AddConfirmation, ListsNameAndBothAnglesWithHemisphereLetters) {
    std::string text =
        FormatAddConfirmation("Add:\n\r", "Name", "Home", "Latitude", 55.133333333333333, "Longitude", -60.5);
    EXPECT_EQ(text,
              "Add:\n\rName: Home\n\rLatitude: 55\xB0"
              "8'0\" N  Longitude: 60\xB0"
              "30'0\" W \n\r");
    // Zero counts as south and west.
    text = FormatAddConfirmation("", "N", "x", "A", 0.0, "B", 0.0);
    EXPECT_EQ(text,
              "N: x\n\rA: 0\xB0"
              "0'0\" S  B: 0\xB0"
              "0'0\" W \n\r");
}

}  // namespace
