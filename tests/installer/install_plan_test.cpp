// The installer's folder, payload and settings rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "installer/install_plan.h"
#include "strings/ui_strings.h"

namespace {

TEST(InstallFolder, ProposalFromProgramFiles) {
    EXPECT_EQ(ProposeInstallFolder("C:\\Program Files"), "C:\\Program Files\\Selenarium 3D");
    EXPECT_EQ(ProposeInstallFolder(nullptr), "C:\\Selenarium 3D");
}

TEST(InstallFolder, EndsWithOneBackslash) {
    struct Case {
        std::string typed, folder;
    } cases[] = {
        {"C:\\Games\\Moon", "C:\\Games\\Moon\\"},
        {"C:\\Games\\Moon\\", "C:\\Games\\Moon\\"},
        {"", "\\"},
        {"D:", "D:\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(FinishInstallFolder(c.typed), c.folder) << c.typed;
}

TEST(InstallFolder, LongTextCutTo298CharactersBeforeTheBackslash) {
    std::string typed = "C:\\" + std::string(400, 'a');
    std::string folder = FinishInstallFolder(typed);
    EXPECT_EQ(folder.size(), 299u);
    EXPECT_EQ(folder.substr(0, 298), typed.substr(0, 298));
    EXPECT_EQ(folder.back(), '\\');
}

TEST(FolderPathLevels, RootFirstWithoutDriveOrEmptyLevels) {
    struct Case {
        std::string path;
        std::vector<std::string> levels;
    } cases[] = {
        {"C:\\A\\B\\C\\", {"C:\\A", "C:\\A\\B", "C:\\A\\B\\C", "C:\\A\\B\\C\\"}},
        {"C:\\A\\B", {"C:\\A", "C:\\A\\B"}},
        {"C:\\", {"C:\\"}},
        {"\\Moon\\", {"\\Moon", "\\Moon\\"}},
        {"\\\\server\\share\\x\\",
         {"\\\\server", "\\\\server\\share", "\\\\server\\share\\x", "\\\\server\\share\\x\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderPathLevels(c.path), c.levels) << c.path;
}

TEST(Payload, ProgressStepRoundsUp) {
    EXPECT_EQ(PayloadProgressStep(7), 15);
    EXPECT_EQ(PayloadProgressStep(1), 100);
    EXPECT_EQ(PayloadProgressStep(3), 34);
    EXPECT_EQ(PayloadProgressStep(100), 1);
    EXPECT_EQ(PayloadProgressStep(0), 0);
}

TEST(Payload, FileCountFromDecimalText) {
    EXPECT_EQ(ParsePayloadFileCount("7"), 7);
    EXPECT_EQ(ParsePayloadFileCount(""), 0);
    EXPECT_EQ(ParsePayloadFileCount("x"), 0);
    EXPECT_EQ(ParsePayloadFileCount("-3"), -3);
    EXPECT_EQ(ParsePayloadFileCount(nullptr), 0);
}

TEST(Payload, ScreenSaverGoesToTheSystemFolderOthersToTheInstallFolder) {
    const std::string folder = "D:\\Moon\\";
    EXPECT_EQ(PayloadTargetPath(0, "C:\\WINDOWS\\SYSTEM32", folder, "Selenarium.scr"),
              "C:\\WINDOWS\\SYSTEM32\\Selenarium.scr");
    EXPECT_EQ(PayloadTargetPath(0, "C:\\", folder, "Selenarium.scr"), "C:\\Selenarium.scr");
    EXPECT_EQ(PayloadTargetPath(1, "C:\\WINDOWS\\SYSTEM32", folder, "town_en"), "D:\\Moon\\town_en");
    EXPECT_EQ(PayloadTargetPath(6, "C:\\WINDOWS\\SYSTEM32", folder, "license.txt"), "D:\\Moon\\license.txt");
}

TEST(Payload, ControlPanelParametersCarryTheUnquotedPath) {
    EXPECT_EQ(ScreenSaverInstallParameters("C:\\WINDOWS\\SYSTEM32\\Selenarium.scr"),
              "desk.cpl,InstallScreenSaver C:\\WINDOWS\\SYSTEM32\\Selenarium.scr");
}

// What the saver and the dialog read from a fresh installation's values: the four paths
// name files the installation writes into its folder, and every binary value has the size
// its reader takes and means the language chosen and the switches on.
TEST(SeededSettings, GiveTheReadersTheInstalledFilesTheLanguageAndTheSwitchesOn) {
    const std::string folder = "E:\\Sky\\";
    std::vector<std::string> payload = {"Selenarium.scr", "town_en", "town_ru", kMoonMapPackName,
                                        kMoonMapPreviewName};
    const std::vector<std::string> installed = InstalledFiles(payload, folder, "C:\\W\\Selenarium.scr");
    for (bool russian : {false, true}) {
        std::vector<SeededSetting> values = SeededSettings(folder, russian);
        std::set<std::string> names;
        for (const SeededSetting& value : values) {
            EXPECT_TRUE(names.insert(value.name).second) << value.name << " seeded twice";
            if (value.isString) {
                EXPECT_TRUE(value.bytes.empty()) << value.name;
                EXPECT_NE(std::find(installed.begin(), installed.end(), value.text), installed.end())
                    << value.name << " names " << value.text << ", which the installation does not write";
            } else {
                EXPECT_TRUE(value.text.empty()) << value.name;
            }
        }
        // The paths the programs look for, and no other.
        EXPECT_EQ(names, (std::set<std::string>{kSettingTextureFull, kSettingTexturePreview,
                                                kSettingPlacesEnglish, kSettingPlacesRussian,
                                                kSettingLanguage, kSettingShowStar, kSettingShowText}));
        for (const SeededSetting& value : values) {
            const std::string name = value.name;
            if (name == kSettingLanguage) {
                ASSERT_EQ(value.bytes.size(), 4u);
                int stored = 0;
                std::memcpy(&stored, value.bytes.data(), 4);
                EXPECT_EQ(LanguageFromSetting(stored, russian ? UiEnglish : UiRussian),
                          russian ? UiRussian : UiEnglish);
            } else if (name == kSettingShowStar || name == kSettingShowText) {
                EXPECT_EQ(value.bytes, std::vector<unsigned char>{1}) << name;
            } else if (name == kSettingPlacesEnglish || name == kSettingPlacesRussian) {
                EXPECT_EQ(PlacesSettingOf(value.text.substr(folder.size())), name) << value.text;
            }
        }
    }
}

TEST(WelcomeText, MiddleOfThePictureForEnglishTwoFifthsForRussian) {
    EXPECT_EQ(WelcomeTextTop(22, 111, false), 22 + 89 / 2);
    EXPECT_EQ(WelcomeTextTop(22, 111, true), 22 + 89 * 2 / 5);
    EXPECT_LT(WelcomeTextTop(22, 111, true), WelcomeTextTop(22, 111, false));
}

}  // namespace
