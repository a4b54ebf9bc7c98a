// The installer's decisions that need no Windows calls: the install folder text, the
// folder levels to create, the payload's target paths and progress steps, the settings
// to seed, the welcome text's placement and the screensaver hand-over parameters.
#ifndef SELENARIUM_INSTALL_PLAN_H
#define SELENARIUM_INSTALL_PLAN_H

#include <string>
#include <vector>

#include "settings/settings_names.h"
#include "unpacker/moon_map_files.h"

// The longest folder text taken from the setup dialog (the backslash comes on top).
const int kInstallFolderMaxTyped = kInstallFolderMaxChars;

// The folder proposed in the setup dialog: the Program Files folder (or "C:" when it
// is unknown) followed by "\Selenarium 3D".
std::string ProposeInstallFolder(const char* programFilesDir);

// The typed folder cut to its first 298 characters, ending with exactly one added
// backslash unless it already ends with one; an empty text gives "\".
std::string FinishInstallFolder(const std::string& typed);

// The folders to create, root first, so that `path` exists afterwards: every prefix that
// ends just before a backslash (the drive itself and empty prefixes skipped), then the
// whole path.
std::vector<std::string> FolderPathLevels(const std::string& path);
std::vector<std::wstring> FolderPathLevels(const std::wstring& path);

// The progress added per payload file: 100 divided by the count, rounded up.
int PayloadProgressStep(int fileCount);

// The file count stored as decimal text; anything unreadable counts as 0.
int ParsePayloadFileCount(const char* text);

// Where payload file `index` goes: the first (the screensaver) into the system folder,
// every other into the install folder.
std::string PayloadTargetPath(int index, const std::string& systemDir, const std::string& installFolder,
                              const std::string& name);

// What the installer does with a payload file: the first is the screensaver (written
// into the system folder), the city lists are merged with the user's own, the packed
// Moon map is unpacked into its texture and the relief's pack into the relief file, each
// pack then removed; every other file is written as it is.
enum PayloadRole {
    PayloadScreenSaver,
    PayloadCityList,
    PayloadPackedPicture,
    PayloadPackedRelief,
    PayloadPlainFile
};
PayloadRole PayloadRoleOf(int index, const std::string& name);

// The uninstaller: the installer's copy of itself in the install folder, which the
// uninstall entry runs.
constexpr char kUninstallerName[] = "uninstall.exe";

// The copy of a city list as this version shipped it, kept beside the user's list so a
// later version can tell the places it adds from places the user deleted.
std::string ShippedCopyName(const std::string& cityListName);

// The setting that holds a city list's path ("places00" for town_en, "places01" for
// town_ru), or nullptr for any other file.
const char* PlacesSettingOf(const std::string& cityListName);

// Every file an installation of these payload files leaves: the screensaver at
// `screenSaverPath`, the rest in the install folder, the Moon map's texture and the relief
// file beside their packs, the shipped copy beside each city list, and the uninstaller.
std::vector<std::string> InstalledFiles(const std::vector<std::string>& payloadNames,
                                        const std::string& installFolder, const std::string& screenSaverPath);

// The parameters that hand the screensaver to the display control panel.
std::string ScreenSaverInstallParameters(const std::string& screenSaverPath);

// One value seeded into the settings key before any file is written.
struct SeededSetting {
    const char* name;
    bool isString;                     // REG_SZ with its terminating zero, else REG_BINARY
    std::string text;                  // for strings
    std::vector<unsigned char> bytes;  // for binary values
};

// The seven values seeded for a fresh installation, the textures being the Moon map's and
// its preview; `russian` selects Language = 1.
std::vector<SeededSetting> SeededSettings(const std::string& installFolder, bool russian);

// The welcome text's top edge in client pixels: the middle of the picture for English,
// 2/5 of its height below its top for the two-line Russian text.
int WelcomeTextTop(int pictureTop, int pictureBottom, bool russian);

#endif
