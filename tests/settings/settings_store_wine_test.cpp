// The settings store against the real registry: missing keys, wrong types and sizes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "registry_fixture.h"
#include "settings/settings_store.h"

namespace {

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override { regfix::Clear(); }
    void TearDown() override { regfix::Clear(); }
};

TEST_F(SettingsStore, TexturePathMustFitTheReadersBuffer) {
    // The longest install folder's texture path fits; a path that fills the whole buffer
    // with its NUL does not.
    const size_t longestInstalled =
        kInstallFolderMaxChars + 1 + std::string("moon_globe_8192x2048.bmp").size();
    const struct {
        size_t length;  // without the NUL
        bool fits;
    } cases[] = {{longestInstalled, true},
                 {kTexturePathBufferSize - 1, true},
                 {kTexturePathBufferSize, false},
                 {kTexturePathBufferSize + 50, false}};
    for (const auto& c : cases) {
        std::string path(c.length, 'p');
        regfix::SetString(kSettingTextureFull, path);
        char buffer[kTexturePathBufferSize];
        memset(buffer, 0, sizeof buffer);
        EXPECT_EQ(ReadSettingString(kSettingsSubKey, kSettingTextureFull, buffer, sizeof buffer), c.fits)
            << c.length;
        if (c.fits) {
            EXPECT_EQ(std::string(buffer), path);
        }
    }
}

TEST_F(SettingsStore, StringReaderRejectsBinaryButThePlainReaderAcceptsIt) {
    const char path[] = "C:\\Selenarium\\town_en";
    regfix::Set(kSettingTextureFull, REG_BINARY, path, sizeof path);
    regfix::Set(kSettingPlacesEnglish, REG_BINARY, path, sizeof path);
    char buffer[kPlacesPathBufferSize] = {0};
    EXPECT_FALSE(ReadSettingString(kSettingsSubKey, kSettingTextureFull, buffer, kTexturePathBufferSize));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(ReadSetting(kSettingsSubKey, kSettingPlacesEnglish, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, path);
}

TEST_F(SettingsStore, ShorterValueChangesOnlyItsOwnBytes) {
    unsigned char one = 1;
    regfix::Set(kSettingLanguage, REG_BINARY, &one, 1);
    int language = 0;
    EXPECT_TRUE(ReadSetting(kSettingsSubKey, kSettingLanguage, &language, sizeof language));
    EXPECT_EQ(language, 1);
    EXPECT_EQ(ReadLanguageSetting(), 1);

    int filled = 0x7F7F7F7F;
    regfix::Set(kSettingLanguage, REG_BINARY, &one, 1);
    ASSERT_TRUE(ReadSetting(kSettingsSubKey, kSettingLanguage, &filled, sizeof filled));
    EXPECT_EQ(filled, 0x7F7F7F01);
}

TEST_F(SettingsStore, FailedReadsLeaveTheBufferAlone) {
    regfix::CreateSettingKey();
    double latitude = 12.5;
    EXPECT_FALSE(ReadSetting(kSettingsSubKey, kSettingLatitude, &latitude, sizeof latitude));  // missing
    regfix::Set(kSettingLatitude, REG_BINARY, "0123456789", 10);                               // too long
    EXPECT_FALSE(ReadSetting(kSettingsSubKey, kSettingLatitude, &latitude, sizeof latitude));
    EXPECT_EQ(latitude, 12.5);
}

TEST_F(SettingsStore, WithoutTheKeyLanguageReadsAsEnglishAndTheWriteBackFailsQuietly) {
    EXPECT_EQ(ReadLanguageSetting(), 0);
    EXPECT_FALSE(regfix::KeyExists(regfix::kSettingKey));
    int one = 1;
    EXPECT_FALSE(WriteSetting(kSettingsSubKey, kSettingLanguage, &one, sizeof one));
}

TEST_F(SettingsStore, MissingLanguageIsWrittenBackAsZero) {
    regfix::CreateSettingKey();
    EXPECT_EQ(ReadLanguageSetting(), 0);
    int stored = -1;
    EXPECT_TRUE(regfix::GetBinary(kSettingLanguage, &stored));
    EXPECT_EQ(stored, 0);
}

TEST_F(SettingsStore, AnUnreadableLanguageOfTheUsersOwnIsNotWrittenOver) {
    regfix::Set(kSettingLanguage, REG_SZ, "1", 2);
    EXPECT_EQ(ReadLanguageSetting(), 0);
    std::vector<unsigned char> data;
    DWORD type = 0;
    ASSERT_TRUE(regfix::Get(kSettingLanguage, &data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data, (std::vector<unsigned char>{'1', 0}));

    // An unreadable machine-wide default gives the user English of their own, as a missing
    // value does.
    regfix::Clear();
    const unsigned char eight[8] = {1};
    regfix::Set(kSettingLanguage, REG_BINARY, eight, 8, HKEY_LOCAL_MACHINE);
    regfix::CreateSettingKey();
    EXPECT_EQ(ReadLanguageSetting(), 0);
    int stored = -1;
    EXPECT_TRUE(regfix::GetBinary(kSettingLanguage, &stored));
    EXPECT_EQ(stored, 0);
}

TEST_F(SettingsStore, StoredValuesComeWithTheirTypeBytesAndOwner) {
    const std::string texture = "C:\\Machine\\moon.bmp";
    regfix::SetString(kSettingTextureFull, texture, HKEY_LOCAL_MACHINE);
    const std::vector<unsigned char> huge(64 * 1024, 7);
    regfix::Set(kSettingShowStar, REG_BINARY, huge.data(), static_cast<DWORD>(huge.size()));
    regfix::Set(kSettingShowText, REG_BINARY, nullptr, 0);

    StoredSetting machine = ReadStoredSetting(kSettingsSubKey, kSettingTextureFull);
    EXPECT_TRUE(machine.found);
    EXPECT_FALSE(machine.usersOwn);
    EXPECT_EQ(machine.type, static_cast<unsigned long>(REG_SZ));
    EXPECT_EQ(std::string(machine.bytes.begin(), machine.bytes.end()), texture + std::string(1, '\0'));

    StoredSetting long64k = ReadStoredSetting(kSettingsSubKey, kSettingShowStar);
    EXPECT_TRUE(long64k.found && long64k.usersOwn);
    EXPECT_EQ(long64k.bytes, huge);
    EXPECT_FALSE(StoredSettingReadable(kSettingShowStar, long64k));

    StoredSetting empty = ReadStoredSetting(kSettingsSubKey, kSettingShowText);
    EXPECT_TRUE(empty.found && empty.usersOwn);
    EXPECT_EQ(empty.type, static_cast<unsigned long>(REG_BINARY));
    EXPECT_TRUE(empty.bytes.empty());

    StoredSetting missing = ReadStoredSetting(kSettingsSubKey, kSettingLatitude);
    EXPECT_FALSE(missing.found);
    EXPECT_FALSE(missing.usersOwn);
}

TEST_F(SettingsStore, WritesAreBinaryWithTheGivenSize) {
    regfix::CreateSettingKey();
    double longitude = 60.133333333333333;
    unsigned char flag = 1;
    EXPECT_TRUE(WriteSetting(kSettingsSubKey, kSettingLongitude, &longitude, sizeof longitude));
    EXPECT_TRUE(WriteSetting(kSettingsSubKey, kSettingShowStar, &flag, 1));
    double stored = 0;
    EXPECT_TRUE(regfix::GetBinary(kSettingLongitude, &stored));
    EXPECT_EQ(stored, longitude);
    unsigned char storedFlag = 0;
    EXPECT_TRUE(regfix::GetBinary(kSettingShowStar, &storedFlag));
    EXPECT_EQ(storedFlag, 1);
}

TEST_F(SettingsStore, KeyCreationNeedsTheProductKeyUnlessEnsured) {
    EXPECT_FALSE(CreateSettingsKey(kSettingsSubKey));
    EXPECT_FALSE(regfix::KeyExists("SOFTWARE\\Kestrelwick"));
    EXPECT_TRUE(EnsureSettingsKey());
    EXPECT_TRUE(regfix::KeyExists(regfix::kSettingKey));
    EXPECT_TRUE(EnsureSettingsKey());  // again: opens what exists
    EXPECT_TRUE(CreateSettingsKey("Other"));
    EXPECT_TRUE(regfix::KeyExists("SOFTWARE\\Kestrelwick\\Selenarium\\Other"));
}

TEST_F(SettingsStore, MachineDefaultsStandInForValuesTheUserHasNot) {
    const char machineTexture[] = "C:\\Program Files\\Selenarium 3D\\moon_globe_8192x2048.bmp";
    regfix::SetString(kSettingTextureFull, machineTexture, HKEY_LOCAL_MACHINE);
    regfix::SetString(kSettingPlacesEnglish, "C:\\Machine\\town_en", HKEY_LOCAL_MACHINE);
    unsigned char russian[4] = {1, 0, 0, 0};
    regfix::Set(kSettingLanguage, REG_BINARY, russian, 4, HKEY_LOCAL_MACHINE);

    // No user key at all: every value comes from the machine, and the language is not
    // written back over the default.
    char buffer[kTexturePathBufferSize] = {0};
    EXPECT_TRUE(ReadSettingString(kSettingsSubKey, kSettingTextureFull, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, machineTexture);
    EXPECT_EQ(ReadLanguageSetting(), 1);
    EXPECT_FALSE(regfix::KeyExists(regfix::kSettingKey));

    // The user's own values win; one the user lacks still comes from the machine.
    regfix::SetString(kSettingPlacesEnglish, "C:\\Mine\\town_en");
    char places[kPlacesPathBufferSize] = {0};
    EXPECT_TRUE(ReadSetting(kSettingsSubKey, kSettingPlacesEnglish, places, sizeof places));
    EXPECT_STREQ(places, "C:\\Mine\\town_en");
    memset(buffer, 0, sizeof buffer);
    EXPECT_TRUE(ReadSettingString(kSettingsSubKey, kSettingTextureFull, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, machineTexture);

    // A value the user has but that cannot be read is not replaced by the default.
    regfix::Set(kSettingTextureFull, REG_BINARY, "x", 2);
    memset(buffer, 0, sizeof buffer);
    EXPECT_FALSE(ReadSettingString(kSettingsSubKey, kSettingTextureFull, buffer, sizeof buffer));
}

TEST_F(SettingsStore, OverlongSubKeyNamesAreRefused) {
    EnsureSettingsKey();
    std::string longName(200, 'k');
    int value = 1;
    EXPECT_FALSE(CreateSettingsKey(longName.c_str()));
    EXPECT_FALSE(WriteSetting(longName.c_str(), kSettingLanguage, &value, sizeof value));
}

}  // namespace
