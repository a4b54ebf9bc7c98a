// The rules a stored setting must meet to be read: a table of stored types and bytes,
// hostile ones among them, against the value read or the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "installer/install_plan.h"
#include "settings/settings_names.h"
#include "settings/stored_setting.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr unsigned long kStoredNone = 0;
constexpr unsigned long kStoredExpandText = 2;
constexpr unsigned long kStoredQword = 11;
constexpr size_t kSixtyFourKilobytes = 64 * 1024;

StoredSetting Value(unsigned long type, const Bytes& bytes) { return StoredSetting{true, true, type, bytes}; }
StoredSetting Missing() { return StoredSetting{false, false, kStoredNone, {}}; }

Bytes TextBytes(const std::string& text, bool withNul = true) {
    Bytes bytes(text.begin(), text.end());
    if (withNul) bytes.push_back(0);
    return bytes;
}

Bytes DoubleBytes(double value) {
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);  // the host is little-endian, as the registry is
    return bytes;
}

Bytes Filled(size_t size, unsigned char byte) { return Bytes(size, byte); }

TEST(StoredSetting, PathsAreNonEmptyTextsThatFitTheBuffer) {
    const size_t buffer = kSettingsPathBufferSize;
    const std::string longest(buffer - 1, 'p');
    const struct {
        const char* what;
        StoredSetting stored;
        bool readable;
        std::string path;
    } cases[] = {
        {"as the installer writes it",
         Value(kStoredText, TextBytes("C:\\Program Files\\Selenarium\\town_en")), true,
         "C:\\Program Files\\Selenarium\\town_en"},
        {"the longest that fits, with its NUL", Value(kStoredText, TextBytes(longest)), true, longest},
        {"one shorter, without a NUL", Value(kStoredText, TextBytes(longest, false)), true, longest},
        {"filling the buffer without a NUL", Value(kStoredText, TextBytes(longest + "p", false)), false, ""},
        {"one byte too long", Value(kStoredText, TextBytes(longest + "p")), false, ""},
        {"64 KB", Value(kStoredText, TextBytes(std::string(kSixtyFourKilobytes - 1, 'p'))), false, ""},
        {"text ends at the first NUL", Value(kStoredText, TextBytes(std::string("C:\\m.bmp\0junk", 13))),
         true, "C:\\m.bmp"},
        {"zero-length", Value(kStoredText, {}), false, ""},
        {"empty text", Value(kStoredText, {0}), false, ""},
        {"binary", Value(kStoredBinary, TextBytes("C:\\m.bmp")), false, ""},
        {"a number", Value(kStoredDword, {1, 0, 0, 0}), false, ""},
        {"expandable text", Value(kStoredExpandText, TextBytes("%WINDIR%\\m.bmp")), false, ""},
        {"missing", Missing(), false, ""},
    };
    for (const auto& c : cases) {
        std::string path = "unchanged";
        EXPECT_EQ(PathFromStored(c.stored, buffer, &path), c.readable) << c.what;
        EXPECT_EQ(path, c.readable ? c.path : "unchanged") << c.what;
    }
}

TEST(StoredSetting, SwitchesAreOneBinaryByteOnUnlessZero) {
    const struct {
        const char* what;
        StoredSetting stored;
        bool readable;
        bool on;
    } cases[] = {
        {"1", Value(kStoredBinary, {1}), true, true},
        {"0", Value(kStoredBinary, {0}), true, false},
        {"a stray 2 is on, as the screensaver always read it", Value(kStoredBinary, {2}), true, true},
        {"0xFF", Value(kStoredBinary, {0xFF}), true, true},
        {"zero-length", Value(kStoredBinary, {}), false, false},
        {"two bytes", Value(kStoredBinary, {0, 0}), false, false},
        {"64 KB", Value(kStoredBinary, Filled(kSixtyFourKilobytes, 0)), false, false},
        {"empty text", Value(kStoredText, {0}), false, false},
        {"text \"0\"", Value(kStoredText, TextBytes("0")), false, false},
        {"a number", Value(kStoredDword, {0, 0, 0, 0}), false, false},
        {"missing", Missing(), false, false},
    };
    for (const auto& c : cases) {
        for (bool fallback : {false, true}) {
            bool on = fallback;
            EXPECT_EQ(SwitchFromStored(c.stored, &on), c.readable) << c.what;
            EXPECT_EQ(on, c.readable ? c.on : fallback) << c.what;
        }
    }
}

TEST(StoredSetting, IntegersAreUpToFourBinaryBytesOrANumber) {
    const struct {
        const char* what;
        StoredSetting stored;
        bool readable;
        int value;
    } cases[] = {
        {"four bytes, as the programs write them", Value(kStoredBinary, {1, 0, 0, 0}), true, 1},
        {"0", Value(kStoredBinary, {0, 0, 0, 0}), true, 0},
        {"-1", Value(kStoredBinary, {0xFF, 0xFF, 0xFF, 0xFF}), true, -1},
        {"little-endian", Value(kStoredBinary, {0x78, 0x56, 0x34, 0x12}), true, 0x12345678},
        {"one byte", Value(kStoredBinary, {1}), true, 1},
        {"one byte is zero-extended", Value(kStoredBinary, {0xFF}), true, 255},
        {"three bytes", Value(kStoredBinary, {0x34, 0x12, 0}), true, 0x1234},
        {"a REG_DWORD", Value(kStoredDword, {7, 0, 0, 0}), true, 7},
        {"a REG_DWORD of -1", Value(kStoredDword, {0xFF, 0xFF, 0xFF, 0xFF}), true, -1},
        {"zero-length", Value(kStoredBinary, {}), false, 0},
        {"five bytes", Value(kStoredBinary, {1, 0, 0, 0, 0}), false, 0},
        {"eight bytes", Value(kStoredBinary, Filled(8, 0)), false, 0},
        {"64 KB", Value(kStoredBinary, Filled(kSixtyFourKilobytes, 1)), false, 0},
        {"a REG_DWORD of one byte", Value(kStoredDword, {1}), false, 0},
        {"a REG_QWORD", Value(kStoredQword, Filled(8, 0)), false, 0},
        {"text \"1\"", Value(kStoredText, TextBytes("1")), false, 0},
        {"four bytes typed as text", Value(kStoredText, {1, 0, 0, 0}), false, 0},
        {"missing", Missing(), false, 0},
    };
    for (const auto& c : cases) {
        int value = -999;
        EXPECT_EQ(IntegerFromStored(c.stored, &value), c.readable) << c.what;
        EXPECT_EQ(value, c.readable ? c.value : -999) << c.what;
    }
}

TEST(StoredSetting, AnglesAreFiniteDoublesOnTheGlobe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const float asFloat = 55.75f;
    Bytes floatBytes(4);
    std::memcpy(floatBytes.data(), &asFloat, 4);
    const struct {
        const char* what;
        SettingKind kind;
        StoredSetting stored;
        bool readable;
    } cases[] = {
        {"latitude 55.75", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(55.75)), true},
        {"latitude 90", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(90.0)), true},
        {"latitude -90", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(-90.0)), true},
        {"latitude -0", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(-0.0)), true},
        {"latitude, smallest subnormal", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(tiny)),
         true},
        {"latitude just past the pole", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(90.000001)),
         false},
        {"latitude 120, a longitude", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(120.0)), false},
        {"longitude 120", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(120.0)), true},
        {"longitude 180", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(180.0)), true},
        {"longitude -180", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(-180.0)), true},
        {"longitude -180.5", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(-180.5)), false},
        {"longitude 1e300", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(1e300)), false},
        {"latitude NaN", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(nan)), false},
        {"longitude NaN", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(nan)), false},
        {"latitude +infinity", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(infinity)), false},
        {"longitude +infinity", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(infinity)), false},
        {"latitude -infinity", SettingKind::Latitude, Value(kStoredBinary, DoubleBytes(-infinity)), false},
        {"longitude -infinity", SettingKind::Longitude, Value(kStoredBinary, DoubleBytes(-infinity)), false},
        {"a float's four bytes", SettingKind::Latitude, Value(kStoredBinary, floatBytes), false},
        {"nine bytes", SettingKind::Latitude, Value(kStoredBinary, Filled(9, 0)), false},
        {"zero-length", SettingKind::Longitude, Value(kStoredBinary, {}), false},
        {"64 KB", SettingKind::Longitude, Value(kStoredBinary, Filled(kSixtyFourKilobytes, 0)), false},
        {"text \"55.75\"", SettingKind::Latitude, Value(kStoredText, TextBytes("55.75")), false},
        {"a double's bytes typed as text", SettingKind::Latitude, Value(kStoredText, DoubleBytes(55.75)),
         false},
        {"a REG_QWORD", SettingKind::Longitude, Value(kStoredQword, DoubleBytes(37.62)), false},
        {"missing", SettingKind::Latitude, Missing(), false},
        {"not an angle", SettingKind::Integer, Value(kStoredBinary, DoubleBytes(1.0)), false},
    };
    for (const auto& c : cases) {
        double value = 12.5;
        EXPECT_EQ(AngleFromStored(c.stored, c.kind, &value), c.readable) << c.what;
        if (c.readable) {
            double expected;
            std::memcpy(&expected, c.stored.bytes.data(), 8);
            EXPECT_EQ(std::memcmp(&value, &expected, 8), 0) << c.what << ": read bit for bit";
        } else {
            EXPECT_EQ(value, 12.5) << c.what;
        }
    }
}

// The value names settings_names.h declares (every kSetting...[] = "..."), read from the
// header itself, so a setting added there without a rule is caught.
std::vector<std::string> DeclaredSettingNames() {
    std::ifstream header(SELENARIUM_SETTINGS_NAMES_HEADER);
    const std::regex declaration(R"re(constexpr const char kSetting[A-Z]\w*\[\] = "([^"]+)";)re");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(header, line)) {
        std::smatch match;
        if (std::regex_search(line, match, declaration)) names.push_back(match[1]);
    }
    return names;
}

TEST(StoredSetting, EveryValueOfTheKeyHasItsRule) {
    const std::vector<std::string> names = DeclaredSettingNames();
    ASSERT_NE(std::find(names.begin(), names.end(), kSettingLanguage), names.end())
        << "settings_names.h was not read: " << SELENARIUM_SETTINGS_NAMES_HEADER;
    for (const std::string& name : names)
        EXPECT_NE(SettingKindOf(name.c_str()), SettingKind::Unknown) << name << " has no rule";
    EXPECT_EQ(SettingKindOf("Other"), SettingKind::Unknown);
    EXPECT_EQ(SettingKindOf(nullptr), SettingKind::Unknown);

    // One readable and one hostile value of each kind, by name.
    EXPECT_TRUE(StoredSettingReadable(kSettingTextureFull, Value(kStoredText, TextBytes("C:\\m.bmp"))));
    EXPECT_FALSE(StoredSettingReadable(kSettingPlacesRussian, Value(kStoredDword, {1, 0, 0, 0})));
    EXPECT_TRUE(StoredSettingReadable(kSettingPlaceOther, Value(kStoredBinary, {1})));
    EXPECT_FALSE(StoredSettingReadable(kSettingShowText, Value(kStoredText, {0})));
    EXPECT_TRUE(StoredSettingReadable(kSettingCityCurrentRussian, Value(kStoredBinary, {3, 0, 0, 0})));
    EXPECT_FALSE(StoredSettingReadable(kSettingSkyView, Value(kStoredBinary, {})));
    EXPECT_TRUE(StoredSettingReadable(kSettingLongitude, Value(kStoredBinary, DoubleBytes(-71.25))));
    EXPECT_FALSE(StoredSettingReadable(kSettingLatitude, Value(kStoredBinary, DoubleBytes(-71.25 * 2))));
    EXPECT_FALSE(StoredSettingReadable("Other", Value(kStoredBinary, {1})));
}

TEST(StoredSetting, WhatTheInstallerSeedsReadsAsItMeans) {
    const std::string folder = "C:\\Program Files\\Selenarium 3D\\";
    for (bool russian : {false, true}) {
        for (const SeededSetting& seeded : SeededSettings(folder, russian)) {
            // As the installer stores them: texts with their NUL, the rest as binary.
            StoredSetting stored = seeded.isString ? Value(kStoredText, TextBytes(seeded.text))
                                                   : Value(kStoredBinary, seeded.bytes);
            ASSERT_TRUE(StoredSettingReadable(seeded.name, stored)) << seeded.name;
            const SettingKind kind = SettingKindOf(seeded.name);
            if (kind == SettingKind::Path) {
                std::string path;
                ASSERT_TRUE(PathFromStored(stored, kSettingsPathBufferSize, &path));
                EXPECT_EQ(path, seeded.text);
            } else if (kind == SettingKind::Switch) {
                bool on = false;
                ASSERT_TRUE(SwitchFromStored(stored, &on));
                EXPECT_TRUE(on) << seeded.name;
            } else if (std::strcmp(seeded.name, kSettingLanguage) == 0) {
                int language = -1;
                ASSERT_TRUE(IntegerFromStored(stored, &language));
                EXPECT_EQ(language, russian ? 1 : 0);
            }
        }
    }
}

}  // namespace
