#include "installer/uninstall.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "data_files/path_file_win.h"
#include "installer/install_plan.h"
#include "installer/machine_install.h"
#include "installer/native_system.h"
#include "installer/setup_strings.h"
#include "installer/upgrade_plan.h"
#include "strings/ui_text_win.h"

namespace {

const DWORD kWaitForFirstRunMs = 30000;

int Message(int stringId, UINT style) {
    return UiMessageBox(nullptr, SetupText(stringId), kSetupMessageTitle, style | MB_TOPMOST);
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Removes a recorded file; a file that stays is named with Retry and Cancel (for the
// screensaver, how to free it). False after Cancel.
bool RemoveRecordedFile(const std::string& recordedPath, bool screenSaver) {
    std::wstring path = WideFilePath(PathThisProcessReaches(recordedPath).c_str());
    for (;;) {
        if (DeleteFileW(path.c_str()) || !Exists(path)) return true;
        DWORD error = GetLastError();
        int answer;
        if (screenSaver && (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)) {
            answer = Message(SetupStrScreenSaverInUse, MB_RETRYCANCEL | MB_ICONWARNING);
        } else {
            std::wstring text = UiTextToWide(SetupText(UninstallStrCantRemove)) + L" " +
                                SystemTextToWide(FileNameOf(recordedPath));
            answer = MessageBoxW(nullptr, text.c_str(), UiTextToWide(kSetupMessageTitle).c_str(),
                                 MB_RETRYCANCEL | MB_ICONWARNING | MB_TOPMOST);
        }
        if (answer != IDRETRY) return false;
    }
}

// The names under which the display settings may name the screensaver: its file name and
// its short (8.3) name. Taken while the file still exists.
std::vector<std::string> ScreenSaverNames(const std::string& recordedPath) {
    std::vector<std::string> names = {FileNameOf(recordedPath)};
    std::wstring path = WideFilePath(PathThisProcessReaches(recordedPath).c_str());
    wchar_t shortPath[MAX_PATH] = {};
    DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        char shortName[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, shortPath, -1, shortName, sizeof shortName, nullptr, nullptr);
        names.push_back(FileNameOf(shortName));
    }
    return names;
}

// When the current screensaver is this one, there is no screensaver any more.
void SwitchOffIfCurrent(const std::vector<std::string>& names) {
    HKEY desktop;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ | KEY_WRITE, &desktop) !=
        ERROR_SUCCESS)
        return;
    char current[MAX_PATH * 2] = {};
    DWORD size = sizeof current - 1;
    bool ours = false;
    if (RegQueryValueExA(desktop, "SCRNSAVE.EXE", nullptr, nullptr, reinterpret_cast<BYTE*>(current),
                         &size) == ERROR_SUCCESS) {
        for (const std::string& name : names) {
            if (SamePathIgnoringCase(FileNameOf(current), name)) ours = true;
        }
    }
    if (ours) {
        RegDeleteValueA(desktop, "SCRNSAVE.EXE");
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    }
    RegCloseKey(desktop);
}

// Everything the installation recorded; false when the user cancelled on a file.
bool RemoveInstallation(const InstallationRecord& record) {
    // The screensaver first: it is the file most likely in use, and nothing else is gone
    // yet if the user cancels there.
    if (!record.screenSaver.empty()) {
        std::vector<std::string> names = ScreenSaverNames(record.screenSaver);
        if (!RemoveRecordedFile(record.screenSaver, true)) return false;
        SwitchOffIfCurrent(names);
    }
    std::vector<std::string> folders;
    for (const std::string& file : record.files) {
        if (SamePathIgnoringCase(file, record.screenSaver)) continue;
        if (!RemoveRecordedFile(file, false)) return false;
        folders = MergedFileRecord(folders, {FolderOf(file)});
    }
    // Folders go only when empty: a file the installation did not put there keeps its folder.
    std::string system = SystemFolder();
    for (const std::string& folder : MergedFileRecord(folders, {FolderOf(record.folder)})) {
        if (!SamePathIgnoringCase(folder, system)) RemoveDirectoryW(WideFilePath(folder.c_str()).c_str());
    }
    RemoveMachineRecord(record);
    RemoveUserSettings();
    return true;
}

// Starts a copy of this program from the temporary folder to do the removal; false when
// that cannot be done.
bool ContinueFromTemporaryCopy() {
    wchar_t folder[MAX_PATH] = {};
    DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return false;
    std::wstring copy =
        std::wstring(folder) + L"selenarium-uninstall-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    if (!CopyFileW(OwnProgramPath().c_str(), copy.c_str(), FALSE)) return false;
    std::wstring commandLine = L"\"" + copy + L"\" " + kUninstallSwitch + L" " + kRemoveSwitch + L" " +
                               std::to_wstring(GetCurrentProcessId());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(copy.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process)) {
        DeleteFileW(copy.c_str());
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void WaitForProcess(DWORD id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process) return;
    WaitForSingleObject(process, kWaitForFirstRunMs);
    CloseHandle(process);
}

}  // namespace

bool IsUninstallRun() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool uninstall = argv && argc >= 2 && _wcsicmp(argv[1], kUninstallSwitch) == 0;
    if (argv) LocalFree(argv);
    std::wstring own = OwnProgramPath();
    std::wstring name = own.substr(own.find_last_of(L'\\') + 1);
    std::wstring uninstaller(kUninstallerName,
                             kUninstallerName + std::char_traits<char>::length(kUninstallerName));
    return uninstall || _wcsicmp(name.c_str(), uninstaller.c_str()) == 0;
}

int RunUninstall() {
    LoadSetupStrings();
    InstallationRecord record = ReadInstallationRecord();
    SetUiLanguage(record.language);

    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool temporaryCopy = argv && argc >= 4 && _wcsicmp(argv[2], kRemoveSwitch) == 0;
    DWORD firstRun = temporaryCopy ? static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) : 0;
    if (argv) LocalFree(argv);

    if (!record.found) {
        Message(UninstallStrNotInstalled, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    if (temporaryCopy) {
        WaitForProcess(firstRun);
    } else {
        if (Message(UninstallStrConfirm, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
        if (ContinueFromTemporaryCopy()) return 0;
    }
    bool removed = RemoveInstallation(record);
    Message(removed ? UninstallStrDone : UninstallStrInterrupted,
            MB_OK | (removed ? MB_ICONINFORMATION : MB_ICONWARNING));
    if (temporaryCopy) MoveFileExW(OwnProgramPath().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return removed ? 0 : 1;
}
