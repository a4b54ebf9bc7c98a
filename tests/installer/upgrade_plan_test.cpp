// The installer's rules for folders, the screensaver build, and installing over an
// earlier installation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/install_folder.h"
#include "installer/install_plan.h"
#include "installer/screen_saver_choice.h"
#include "installer/upgrade_plan.h"

namespace {

TEST(CheckInstallFolder, AcceptsFullPathsAndTidiesThem) {
    struct Case {
        std::wstring typed, folder;
    } cases[] = {
        {L"C:\\Program Files\\Selenarium 3D", L"C:\\Program Files\\Selenarium 3D"},
        {L"  d:\\Moon\\  ", L"d:\\Moon"},
        {L"C:/Games//Moon/", L"C:\\Games\\Moon"},
        {L"C:\\", L"C:\\"},
        {L"C:\\Луна\\Selenarium", L"C:\\Луна\\Selenarium"},
        {L"C:\\Consoles\\Com10", L"C:\\Consoles\\Com10"},  // only whole device names are refused
    };
    for (const Case& c : cases) {
        std::wstring folder;
        EXPECT_EQ(CheckInstallFolder(c.typed, &folder), FolderAccepted);
        EXPECT_EQ(folder, c.folder);
    }
}

TEST(CheckInstallFolder, RefusesWhatIsNotAFullValidPath) {
    struct Case {
        std::wstring typed;
        FolderCheck why;
    } cases[] = {
        {L"", FolderNotFullPath},
        {L"Selenarium", FolderNotFullPath},
        {L"C:C:\\x", FolderNotFullPath},
        {L"C:Program Files", FolderNotFullPath},
        {L"\\\\server\\share\\Moon", FolderNotFullPath},
        {L"1:\\Moon", FolderNotFullPath},
        {L"C:\\a|b", FolderBadCharacter},
        {L"C:\\Moon\\C:\\x", FolderBadCharacter},
        {L"C:\\what?", FolderBadCharacter},
        {L"C:\\tab\there", FolderBadCharacter},
        {L"C:\\Moon\\..\\Windows", FolderBadName},
        {L"C:\\Moon.\\x", FolderBadName},
        {L"C:\\Moon \\x", FolderBadName},
        {L"C:\\nul", FolderBadName},
        {L"C:\\Com7.txt", FolderBadName},
        {L"C:\\con.d", FolderBadName},
        {L"C:\\x\\LPT1", FolderBadName},
        {L"C:\\" + std::wstring(256, L'a'), FolderTooLong},
        {L"C:\\" + std::wstring(200, L'a') + L"\\" + std::wstring(94, L'b') + L"\\", FolderAccepted},  // 298
        {L"C:\\" + std::wstring(200, L'a') + L"\\" + std::wstring(95, L'b'), FolderTooLong},
    };
    for (const Case& c : cases) {
        std::wstring folder = L"unchanged";
        FolderCheck check = CheckInstallFolder(c.typed, &folder);
        EXPECT_EQ(check, c.why) << std::string(c.typed.begin(), c.typed.end());
        if (check != FolderAccepted) {
            EXPECT_EQ(folder, L"unchanged");
        }
    }
}

TEST(BrowsedInstallFolder, PutsTheProgramsFolderBelowThePickedOne) {
    EXPECT_EQ(BrowsedInstallFolder(L"C:\\"), L"C:\\Selenarium 3D");
    EXPECT_EQ(BrowsedInstallFolder(L"D:\\Games"), L"D:\\Games\\Selenarium 3D");
    EXPECT_EQ(BrowsedInstallFolder(L"D:\\Games\\"), L"D:\\Games\\Selenarium 3D");
    EXPECT_EQ(BrowsedInstallFolder(L"D:\\Games\\selenarium 3d"), L"D:\\Games\\selenarium 3d");
}

TEST(ChooseScreenSaver, NativeBuildForEveryWindows) {
    struct Case {
        bool process64, wow64, sysnative;
        bool native64, throughSysnative;
    } cases[] = {
        {false, false, false, false, false},  // 32-bit Windows: the 32-bit build, as before
        {false, true, true, true, true},      // 64-bit Windows: the 64-bit build, past WOW64
        {false, true, false, false, false},   // 64-bit Windows without the alias: what it can reach
        {true, false, false, true, false},    // a 64-bit installer is native itself
    };
    for (const Case& c : cases) {
        ScreenSaverChoice choice = ChooseScreenSaver(c.process64, c.wow64, c.sysnative);
        EXPECT_EQ(choice.native64, c.native64);
        EXPECT_EQ(choice.throughSysnative, c.throughSysnative);
    }
}

TEST(ChooseScreenSaver, FoldersAndControlPanelFollowTheChoice) {
    const std::string system = "C:\\Windows\\system32", windows = "C:\\Windows";
    ScreenSaverChoice wow = ChooseScreenSaver(false, true, true);
    EXPECT_EQ(ScreenSaverWriteFolder(wow, system, windows), "C:\\Windows\\Sysnative");
    EXPECT_EQ(HandOverProgram(wow, windows), "C:\\Windows\\Sysnative\\rundll32.exe");
    EXPECT_EQ(PathAsThisProcessSeesIt("C:\\WINDOWS\\System32\\Selenarium.scr", true, system, windows),
              "C:\\Windows\\Sysnative\\Selenarium.scr");
    EXPECT_EQ(PathAsThisProcessSeesIt("C:\\Moon\\town_en", true, system, windows), "C:\\Moon\\town_en");

    ScreenSaverChoice native = ChooseScreenSaver(false, false, false);
    EXPECT_EQ(ScreenSaverWriteFolder(native, system, windows), system);
    EXPECT_EQ(HandOverProgram(native, windows), "rundll32.exe");
    EXPECT_EQ(PathAsThisProcessSeesIt("C:\\Windows\\system32\\Selenarium.scr", false, system, windows),
              "C:\\Windows\\system32\\Selenarium.scr");
}

// An earlier 32-bit installer that did not know WOW64 recorded its system folder's name,
// which led it into the 32-bit system folder.
TEST(PathRecordedUnderWow64, TheSystemFolderOfA32BitProgramIsSysWow64) {
    const std::string system = "C:\\Windows\\system32", wow64 = "C:\\Windows\\SysWOW64";
    EXPECT_EQ(PathRecordedUnderWow64("C:\\WINDOWS\\System32\\Selenarium.scr", system, wow64),
              "C:\\Windows\\SysWOW64\\Selenarium.scr");
    EXPECT_EQ(PathRecordedUnderWow64("C:\\Windows\\system32\\Selenarium.scr", system + "\\", wow64 + "\\"),
              "C:\\Windows\\SysWOW64\\Selenarium.scr");
    // Elsewhere, or in a folder whose name only begins like the system folder's: unchanged.
    EXPECT_EQ(PathRecordedUnderWow64("C:\\Program Files (x86)\\Selenarium 3D\\town_en", system, wow64),
              "C:\\Program Files (x86)\\Selenarium 3D\\town_en");
    EXPECT_EQ(PathRecordedUnderWow64("C:\\Windows\\system32x\\Selenarium.scr", system, wow64),
              "C:\\Windows\\system32x\\Selenarium.scr");
    // No 32-bit system folder (32-bit Windows): nothing to move.
    EXPECT_EQ(PathRecordedUnderWow64("C:\\Windows\\system32\\Selenarium.scr", system, ""),
              "C:\\Windows\\system32\\Selenarium.scr");
}

TEST(KeepUsersSetting, UsersValuesStayPathsFollowAMovedInstallation) {
    SeededSetting path = {"textures00", true, "E:\\New\\moon_globe_8192x2048.bmp", {}};
    SeededSetting language = {"Language", false, "", {1, 0, 0, 0}};
    EXPECT_FALSE(KeepUsersSetting(language, false, "", "", "E:\\New\\"));  // missing: written
    EXPECT_TRUE(KeepUsersSetting(language, true, "", "D:\\Old\\", "E:\\New\\"));
    EXPECT_TRUE(KeepUsersSetting(path, true, "D:\\Old\\moon_globe_8192x2048.bmp", "D:\\Old\\", "d:\\old\\"));
    EXPECT_FALSE(KeepUsersSetting(path, true, "D:\\OLD\\moon_globe_8192x2048.bmp", "D:\\Old\\", "E:\\New\\"));
    EXPECT_TRUE(KeepUsersSetting(path, true, "C:\\Mine\\moon.bmp", "D:\\Old\\", "E:\\New\\"));
    EXPECT_TRUE(KeepUsersSetting(path, true, "D:\\Old\\moon.bmp", "", "E:\\New\\"));  // no record
}

// The near-side pictures of earlier versions go: a texture setting naming one of them in
// the earlier or the new install folder moves to the new files; elsewhere it is the user's.
TEST(KeepUsersSetting, TexturesOfEarlierVersionsMoveToTheMap) {
    SeededSetting full = {"textures00", true, "D:\\Moon\\moon_globe_8192x2048.bmp", {}};
    SeededSetting preview = {"textures01", true, "D:\\Moon\\moon_globe_256x128.bmp", {}};
    EXPECT_FALSE(KeepUsersSetting(full, true, "D:\\Moon\\moon_2048x1024.bmp", "D:\\Moon\\", "D:\\Moon\\"));
    EXPECT_FALSE(KeepUsersSetting(preview, true, "d:\\moon\\MOON_256x128.bmp", "D:\\Moon\\", "D:\\Moon\\"));
    // Installed before there was a record of the folder: the new folder is the one.
    EXPECT_FALSE(KeepUsersSetting(full, true, "D:\\Moon\\moon_2048x1024.bmp", "", "D:\\Moon\\"));
    EXPECT_TRUE(KeepUsersSetting(full, true, "C:\\Pictures\\moon_2048x1024.bmp", "D:\\Moon\\", "D:\\Moon\\"));
    EXPECT_TRUE(
        KeepUsersSetting(full, true, "D:\\Moon\\Old\\moon_2048x1024.bmp", "D:\\Moon\\", "D:\\Moon\\"));
    EXPECT_TRUE(
        KeepUsersSetting(full, true, "D:\\Moon\\moon_globe_8192x2048.bmp", "D:\\Moon\\", "D:\\Moon\\"));
}

TEST(SupersededFiles, NearSidePicturesInEitherFolderButNothingWrittenNow) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(
        SupersededFiles("D:\\Old\\", "E:\\New\\", {}),
        (Paths{"D:\\Old\\moon_2048x1024.bmp", "D:\\Old\\moon_256x128.bmp", "D:\\Old\\moon_1024x1024.pack",
               "E:\\New\\moon_2048x1024.bmp", "E:\\New\\moon_256x128.bmp", "E:\\New\\moon_1024x1024.pack"}));
    EXPECT_EQ(SupersededFiles("E:\\New\\", "e:\\new\\", {}), SupersededFiles("", "E:\\New\\", {}));
    EXPECT_EQ(SupersededFiles("", "E:\\New\\", {"e:\\new\\MOON_256x128.bmp"}),
              (Paths{"E:\\New\\moon_2048x1024.bmp", "E:\\New\\moon_1024x1024.pack"}));
    // What this version installs is never among them.
    for (const std::string& file : SupersededFiles("D:\\Old\\", "D:\\Old\\", {})) {
        for (const char* name : {kMoonMapPackName, kMoonMapTextureName, kMoonMapPreviewName})
            EXPECT_NE(file, std::string("D:\\Old\\") + name);
    }
}

// The earlier screensaver goes where this installation puts its own elsewhere (the 32-bit
// copy of a 32-bit-only installation on 64-bit Windows), and stays where it is replaced.
TEST(SupersededFiles, TheEarlierScreenSaverWhenItsOwnGoesElsewhere) {
    using Paths = std::vector<std::string>;
    const std::string now = "C:\\Windows\\system32\\Selenarium.scr";
    const std::string old32 = "C:\\Windows\\SysWOW64\\Selenarium.scr";
    EXPECT_EQ(SupersededFiles("", "", {now}, old32), (Paths{old32}));
    EXPECT_EQ(SupersededFiles("", "", {now}, "c:\\windows\\SYSTEM32\\selenarium.scr"), Paths{});
    EXPECT_EQ(SupersededFiles("", "", {now}, ""), Paths{});
    Paths withFolder = SupersededFiles("D:\\Old\\", "D:\\Old\\", {now}, old32);
    ASSERT_EQ(withFolder.size(), 4u);
    EXPECT_EQ(withFolder.back(), old32);
}

PlaceRecord Place(const char* name) { return PlaceRecord{3, 55.75f, 37.62f, 0.0f, name}; }

std::vector<std::string> Names(const std::vector<PlaceRecord>& places) {
    std::vector<std::string> names;
    for (const PlaceRecord& p : places) names.push_back(p.name);
    return names;
}

TEST(ShippedPlacesToAdd, OnlyPlacesNewInThisVersionArrive) {
    std::vector<PlaceRecord> before = {Place("Moscow"), Place("Paris"), Place("Oslo")};
    std::vector<PlaceRecord> now = {Place("Moscow"), Place("Paris"), Place("Oslo"), Place("Lima"),
                                    Place("Quito")};
    // The user deleted Paris, added a place of their own and already typed Quito.
    std::vector<PlaceRecord> users = {Place("Moscow"), Place("Oslo"), Place("My Dacha"), Place("QUITO")};
    EXPECT_EQ(Names(ShippedPlacesToAdd(users, now, &before)), std::vector<std::string>{"Lima"});
    EXPECT_TRUE(ShippedPlacesToAdd(users, now, nullptr).empty());  // earlier list unknown
    EXPECT_TRUE(ShippedPlacesToAdd(users, before, &before).empty());
}

TEST(FileRecord, MergesEarlierFilesOnceAndSurvivesTheRegistry) {
    std::vector<std::string> now = {"C:\\Windows\\system32\\Selenarium.scr", "E:\\New\\town_en"};
    std::vector<std::string> previous = {"c:\\windows\\SYSTEM32\\selenarium.scr", "D:\\Old\\town_en"};
    std::vector<std::string> merged = MergedFileRecord(now, previous);
    EXPECT_EQ(merged, (std::vector<std::string>{"C:\\Windows\\system32\\Selenarium.scr", "E:\\New\\town_en",
                                                "D:\\Old\\town_en"}));
    EXPECT_EQ(SplitMultiString(JoinMultiString(merged)), merged);
    // Files this run removed are no longer on the record; one it could not remove stays.
    std::vector<std::string> earlier = {"D:\\Old\\town_en", "D:\\Old\\moon_2048x1024.bmp",
                                        "D:\\Old\\moon_256x128.bmp"};
    EXPECT_EQ(MergedFileRecord(now, earlier, {"d:\\old\\MOON_2048x1024.bmp"}),
              (std::vector<std::string>{"C:\\Windows\\system32\\Selenarium.scr", "E:\\New\\town_en",
                                        "D:\\Old\\town_en", "D:\\Old\\moon_256x128.bmp"}));
    EXPECT_EQ(JoinMultiString({"a", "b"}), std::string("a\0b\0\0", 5));
    EXPECT_TRUE(SplitMultiString(std::string("\0", 1)).empty());
}

TEST(InstalledFiles, EveryFileTheInstallationLeaves) {
    std::vector<std::string> names = {
        "Selenarium.scr",         "town_en",   "moon_globe_4096x2048.pack", "moon_relief_2048x1024.pack",
        "moon_globe_256x128.bmp", "readme.txt"};
    EXPECT_EQ(InstalledFiles(names, "D:\\Moon\\", "C:\\Windows\\system32\\Selenarium.scr"),
              (std::vector<std::string>{
                  "C:\\Windows\\system32\\Selenarium.scr", "D:\\Moon\\town_en", "D:\\Moon\\town_en.shipped",
                  "D:\\Moon\\moon_globe_8192x2048.bmp", "D:\\Moon\\moon_globe_4096x2048.pack",
                  "D:\\Moon\\moon_relief_2048x1024.bin", "D:\\Moon\\moon_relief_2048x1024.pack",
                  "D:\\Moon\\moon_globe_256x128.bmp", "D:\\Moon\\readme.txt", "D:\\Moon\\uninstall.exe"}));
}

}  // namespace
