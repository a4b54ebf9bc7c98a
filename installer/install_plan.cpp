#include "installer/install_plan.h"

#include <cstdlib>

std::string ProposeInstallFolder(const char* programFilesDir) {
    std::string folder = programFilesDir ? programFilesDir : "C:";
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

int PayloadProgressStep(int fileCount) {
    if (fileCount <= 0) return 0;
    return (100 + fileCount - 1) / fileCount;
}

int ParsePayloadFileCount(const char* text) {
    if (!text) return 0;
    return std::atoi(text);
}

std::string PayloadTargetPath(int index, const std::string& systemDir, const std::string& installFolder,
                              const std::string& name) {
    if (index != 0) return installFolder + name;
    std::string path = systemDir;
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

std::string ScreenSaverInstallParameters(const std::string& screenSaverPath) {
    return "desk.cpl,InstallScreenSaver " + screenSaverPath;
}

std::vector<SeededSetting> SeededSettings(const std::string& installFolder, bool russian) {
    std::vector<SeededSetting> values;
    values.push_back({kSettingTextureFull, true, installFolder + kMoonMapTextureName, {}});
    values.push_back({kSettingTexturePreview, true, installFolder + kMoonMapPreviewName, {}});
    values.push_back({kSettingPlacesEnglish, true, installFolder + "town_en", {}});
    values.push_back({kSettingPlacesRussian, true, installFolder + "town_ru", {}});
    // Language: 4 bytes, little-endian, 0 English and 1 Russian.
    values.push_back({kSettingLanguage, false, "", {static_cast<unsigned char>(russian ? 1 : 0), 0, 0, 0}});
    values.push_back({kSettingShowStar, false, "", {kDefaultShowStar}});
    values.push_back({kSettingShowText, false, "", {kDefaultShowText}});
    return values;
}

int WelcomeTextTop(int pictureTop, int pictureBottom, bool russian) {
    int height = pictureBottom - pictureTop;
    return russian ? pictureTop + height * 2 / 5 : pictureTop + height / 2;
}
