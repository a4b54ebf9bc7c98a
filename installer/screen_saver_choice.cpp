#include "installer/screen_saver_choice.h"

#include "installer/path_compare.h"

namespace {

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

std::string SysnativeFolder(const std::string& windowsDir) { return WithBackslash(windowsDir) + "Sysnative"; }

}  // namespace

ScreenSaverChoice ChooseScreenSaver(bool process64, bool wow64, bool sysnativeExists) {
    if (process64) return {true, false};
    if (wow64 && sysnativeExists) return {true, true};
    return {false, false};
}

std::string ScreenSaverWriteFolder(const ScreenSaverChoice& choice, const std::string& systemDir,
                                   const std::string& windowsDir) {
    return choice.throughSysnative ? SysnativeFolder(windowsDir) : systemDir;
}

std::string HandOverProgram(const ScreenSaverChoice& choice, const std::string& windowsDir) {
    return choice.throughSysnative ? SysnativeFolder(windowsDir) + "\\rundll32.exe" : "rundll32.exe";
}

std::string PathRecordedUnderWow64(const std::string& recordedPath, const std::string& systemDir,
                                   const std::string& wow64SystemDir) {
    std::string system = WithBackslash(systemDir);
    if (systemDir.empty() || wow64SystemDir.empty() || !PathStartsWithIgnoringCase(recordedPath, system))
        return recordedPath;
    return WithBackslash(wow64SystemDir) + recordedPath.substr(system.size());
}

std::string PathAsThisProcessSeesIt(const std::string& nativePath, bool throughSysnative,
                                    const std::string& systemDir, const std::string& windowsDir) {
    std::string system = WithBackslash(systemDir);
    if (!throughSysnative || systemDir.empty() || !PathStartsWithIgnoringCase(nativePath, system))
        return nativePath;
    return WithBackslash(SysnativeFolder(windowsDir)) + nativePath.substr(system.size());
}
