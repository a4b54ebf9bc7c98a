#include "installer/native_system.h"

#include <windows.h>

#include <vector>

#include "settings/machine_registry.h"

namespace {

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(folder, sizeof folder);
    return length > 0 && length < sizeof folder ? std::string(folder) : std::string();
}

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(folder, sizeof folder);
    return length > 0 && length < sizeof folder ? std::string(folder) : std::string();
}

std::string Wow64SystemFolder() {
    typedef UINT(WINAPI * Wow64DirectoryFunction)(LPSTR, UINT);
    Wow64DirectoryFunction wow64Directory =
        reinterpret_cast<Wow64DirectoryFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemWow64DirectoryA")));
    char folder[MAX_PATH] = {};
    UINT length = wow64Directory ? wow64Directory(folder, sizeof folder) : 0;
    return length > 0 && length < sizeof folder ? std::string(folder) : std::string();
}

ScreenSaverChoice CurrentScreenSaverChoice() {
    bool wow64 = RunningUnderWow64();
    std::string windows = WindowsFolder();
    bool sysnative = wow64 && !windows.empty() && FolderExists(windows + "\\Sysnative");
    return ChooseScreenSaver(sizeof(void*) == 8, wow64, sysnative);
}

std::string PathThisProcessReaches(const std::string& recordedPath) {
    return PathAsThisProcessSeesIt(recordedPath, CurrentScreenSaverChoice().throughSysnative, SystemFolder(),
                                   WindowsFolder());
}

std::wstring OwnProgramPath() {
    std::vector<wchar_t> path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return std::wstring(path.data(), length < path.size() ? length : 0);
}
