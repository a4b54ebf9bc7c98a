#include "installer/install_plan.h"

#include <cstdlib>

std::string ProposeInstallFolder(const char* program_files_dir) {
    std::string folder = program_files_dir ? program_files_dir : "C:";
    return folder + "\\Selenarium 3D";
}

std::string FinishInstallFolder(const std::string& typed) {
    std::string folder = typed.substr(0, kInstallFolderMaxTyped);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

namespace {

template <typename Text>
std::vector<Text> LevelsOf(const Text& path) {
    std::vector<Text> levels;
    // A drive ("C:") is not a folder to create; nor is the empty text before a leading
    // backslash or the "\\" of a network path.
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '\\') continue;
        Text prefix = path.substr(0, i);
        if (prefix.empty() || prefix.back() == '\\') continue;
        if (prefix.size() == 2 && prefix[1] == ':') continue;
        levels.push_back(prefix);
    }
    levels.push_back(path);
    return levels;
}

}  // namespace

std::vector<std::string> FolderPathLevels(const std::string& path) { return LevelsOf(path); }

std::vector<std::wstring> FolderPathLevels(const std::wstring& path) { return LevelsOf(path); }

int PayloadProgressStep(int file_count) {
    if (file_count <= 0) return 0;
    return (100 + file_count - 1) / file_count;
}

int ParsePayloadFileCount(const char* text) {
    if (!text) return 0;
    return std::atoi(text);
}

std::string PayloadTargetPath(int index, const std::string& system_dir, const std::string& install_folder,
                              const std::string& name) {
    if (index != 0) return install_folder + name;
    std::string path = system_dir;
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + name;
}

PayloadRole PayloadRoleOf(int index, const std::string& name) {
    if (index == 0) return PayloadScreenSaver;
    if (PlacesSettingOf(name)) return PayloadCityList;
    if (name == kMoonMapPackName) return PayloadPackedPicture;
    if (name == kMoonReliefPackName) return PayloadPackedRelief;
    return PayloadPlainFile;
}

std::string ShippedCopyName(const std::string& cityListName) { return cityListName + ".shipped"; }

const char* PlacesSettingOf(const std::string& cityListName) {
    if (cityListName == "town_en") return kSettingPlacesEnglish;
    if (cityListName == "town_ru") return kSettingPlacesRussian;
    return nullptr;
}

std::vector<std::string> InstalledFiles(const std::vector<std::string>& payloadNames,
                                        const std::string& installFolder,
                                        const std::string& screenSaverPath) {
    std::vector<std::string> files;
    for (size_t i = 0; i < payloadNames.size(); ++i) {
        const std::string& name = payloadNames[i];
        switch (PayloadRoleOf(static_cast<int>(i), name)) {
        case PayloadScreenSaver:
            files.push_back(screenSaverPath);
            break;
        case PayloadCityList:
            files.push_back(installFolder + name);
            files.push_back(installFolder + ShippedCopyName(name));
            break;
        case PayloadPackedPicture:
            // The packed file is removed after unpacking, but an interrupted run leaves it.
            files.push_back(installFolder + kMoonMapTextureName);
            files.push_back(installFolder + name);
            break;
        case PayloadPackedRelief:
            files.push_back(installFolder + kMoonReliefName);
            files.push_back(installFolder + name);
            break;
        case PayloadPlainFile:
            files.push_back(installFolder + name);
            break;
        }
    }
    files.push_back(installFolder + kUninstallerName);
    return files;
}

std::string ScreenSaverInstallParameters(const std::string& screen_saver_path) {
    return "desk.cpl,InstallScreenSaver " + screen_saver_path;
}

std::vector<SeededSetting> SeededSettings(const std::string& install_folder, bool russian) {
    std::vector<SeededSetting> values;
    values.push_back({kSettingTextureFull, true, install_folder + kMoonMapTextureName, {}});
    values.push_back({kSettingTexturePreview, true, install_folder + kMoonMapPreviewName, {}});
    values.push_back({kSettingPlacesEnglish, true, install_folder + "town_en", {}});
    values.push_back({kSettingPlacesRussian, true, install_folder + "town_ru", {}});
    // Language: 4 bytes, little-endian, 0 English and 1 Russian.
    values.push_back({kSettingLanguage, false, "", {static_cast<unsigned char>(russian ? 1 : 0), 0, 0, 0}});
    values.push_back({kSettingShowStar, false, "", {kDefaultShowStar}});
    values.push_back({kSettingShowText, false, "", {kDefaultShowText}});
    return values;
}

int WelcomeTextTop(int picture_top, int picture_bottom, bool russian) {
    int height = picture_bottom - picture_top;
    return russian ? picture_top + height * 2 / 5 : picture_top + height / 2;
}
