#include "installer/extract_payload.h"

#include <commctrl.h>
#include <string>

#include "data_files/path_file_win.h"
#include "data_files/place_file.h"
#include "installer/create_folder_path.h"
#include "installer/install_plan.h"
#include "installer/native_system.h"
#include "installer/setup_ids.h"
#include "installer/setup_state.h"
#include "installer/setup_strings.h"
#include "installer/upgrade_plan.h"
#include "settings/settings_store.h"
#include "strings/ui_text_win.h"

namespace {

// Pause before each file so the bar's movement can be followed.
const DWORD kPausePerFileMs = 50;

std::string ResourceString(UINT id) {
    char text[MAX_PATH] = {};
    LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

// "Can't write file NAME" with Retry and Cancel; true for Retry.
bool AskRetryCantWrite(HWND dialog, const std::string& name) {
    std::wstring text = UiTextToWide(SetupText(SetupStrCantWrite)) + L" " + SystemTextToWide(name);
    return MessageBoxW(dialog, text.c_str(), UiTextToWide(kSetupMessageTitle).c_str(),
                       MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

struct Payload {
    const void* data = nullptr;
    DWORD size = 0;
};

Payload LoadPayload(int resourceId) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), PAYLOAD_RESOURCE_TYPE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    Payload payload;
    payload.data = loaded ? LockResource(loaded) : nullptr;
    if (payload.data) payload.size = SizeofResource(module, found);
    return payload;
}

// Writes the bytes to the path, replacing the file; a file that cannot be created is
// reported by name with Retry and Cancel. False after Cancel or a short write.
bool WriteWholeFile(HWND dialog, const std::string& path, const std::string& name, const void* data,
                    DWORD size) {
    std::wstring widePath = WideFilePath(path.c_str());
    HANDLE file;
    while ((file = CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) == INVALID_HANDLE_VALUE) {
        if (!AskRetryCantWrite(dialog, name)) return false;
    }
    DWORD written = 0;
    BOOL wrote = WriteFile(file, data, size, &written, nullptr);
    CloseHandle(file);
    return wrote && written == size;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    std::FILE* file = OpenPathFile(path.c_str(), "rb");
    if (!file) return false;
    bytes->clear();
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(WideFilePath(path.c_str()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<PlaceRecord> ParsePlaces(const std::string& bytes) {
    return ParsePlaceFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
}

// The city list the user works with: where the settings point, else the earlier
// installation's, else one already in the target folder; "" when there is none.
std::string UsersCityList(const SetupSession& session, const std::string& name) {
    char configured[kPlacesPathBufferSize + 1] = {};
    if (ReadSetting(kSettingsSubKey, PlacesSettingOf(name), configured, kPlacesPathBufferSize) &&
        FileExists(configured))
        return configured;
    if (session.previous.found && FileExists(session.previous.folder + name))
        return session.previous.folder + name;
    std::string target = std::string(session.installFolder) + name;
    return FileExists(target) ? target : std::string();
}

// A city list keeps every place of the user's list (added ones stay, deleted ones stay
// deleted) and gains the places this version ships for the first time. The shipped list
// is kept beside it for the next version to compare with.
bool InstallCityList(HWND dialog, const SetupSession& session, const std::string& name,
                     const Payload& shipped) {
    std::string target = std::string(session.installFolder) + name;
    std::string users = UsersCityList(session, name);
    std::string usersBytes;
    while (!users.empty() && !ReadWholeFile(users, &usersBytes)) {
        if (!AskRetryCantWrite(dialog, name)) return false;
    }
    // A file without a single place is no list of the user's to keep.
    if (users.empty() || ParsePlaces(usersBytes).empty()) {
        if (!WriteWholeFile(dialog, target, name, shipped.data, shipped.size)) return false;
    } else {
        std::string shippedBytes(static_cast<const char*>(shipped.data), shipped.size);
        std::string before;
        std::string beforePath =
            (session.previous.found ? session.previous.folder : std::string(session.installFolder)) +
            ShippedCopyName(name);
        std::vector<PlaceRecord> shippedBefore;
        bool knowBefore = ReadWholeFile(beforePath, &before);
        if (knowBefore) shippedBefore = ParsePlaces(before);
        std::vector<PlaceRecord> added = ShippedPlacesToAdd(
            ParsePlaces(usersBytes), ParsePlaces(shippedBytes), knowBefore ? &shippedBefore : nullptr);
        if (!SamePathIgnoringCase(users, target) &&
            !WriteWholeFile(dialog, target, name, usersBytes.data(), static_cast<DWORD>(usersBytes.size())))
            return false;
        for (const PlaceRecord& place : added) {
            if (!AppendPlaceToFile(target.c_str(), place, nullptr)) return false;
        }
    }
    std::string copyName = ShippedCopyName(name);
    return WriteWholeFile(dialog, std::string(session.installFolder) + copyName, copyName, shipped.data,
                          shipped.size);
}

// Writes one payload file; false when it could not be written completely.
bool WritePayloadFile(HWND dialog, SetupSession& session, int index, const std::string& name) {
    PayloadRole role = PayloadRoleOf(index, name);
    ScreenSaverChoice choice = CurrentScreenSaverChoice();
    // A 32-bit installer carries the 64-bit screensaver as a resource of its own.
    bool otherBuild = role == PayloadScreenSaver && choice.native64 && sizeof(void*) == 4;
    Payload payload = LoadPayload(otherBuild ? IDR_SCREEN_SAVER_64 : IDR_PAYLOAD_FIRST + index);
    if (!payload.data) return false;  // an installer built without this file cannot install it

    if (role == PayloadCityList) return InstallCityList(dialog, session, name, payload);
    std::string path;
    if (role == PayloadScreenSaver) {
        std::string system = SystemFolder();
        path = PayloadTargetPath(0, ScreenSaverWriteFolder(choice, system, WindowsFolder()),
                                 session.installFolder, name);
        // Recorded and handed over as the native system folder's path.
        lstrcpynA(session.screenSaverPath, PayloadTargetPath(0, system, session.installFolder, name).c_str(),
                  kScreenSaverPathSize);
    } else {
        path = PayloadTargetPath(index, "", session.installFolder, name);
    }
    return WriteWholeFile(dialog, path, name, payload.data, payload.size);
}

// The uninstaller is this program itself, kept in the install folder.
bool WriteUninstaller(HWND dialog, const SetupSession& session) {
    std::wstring own = OwnProgramPath();
    std::wstring target = WideFilePath((std::string(session.installFolder) + kUninstallerName).c_str());
    while (own.empty() || !CopyFileW(own.c_str(), target.c_str(), FALSE)) {
        if (!AskRetryCantWrite(dialog, kUninstallerName)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ReadPayloadNames() {
    std::vector<std::string> names;
    int count = ParsePayloadFileCount(ResourceString(IDS_PAYLOAD_COUNT).c_str());
    for (int i = 0; i < count; ++i) names.push_back(ResourceString(IDS_PAYLOAD_NAME_FIRST + i));
    return names;
}

bool ExtractPayload(HWND progressDialog, SetupSession& session) {
    if (!CreateFolderPath(session.installFolder)) return false;
    std::vector<std::string> names = ReadPayloadNames();
    int count = static_cast<int>(names.size());
    if (count <= 0) return true;
    int step = PayloadProgressStep(count);
    int progress = 0;
    for (int i = 0; i < count; ++i) {
        Sleep(kPausePerFileMs);
        if (!WritePayloadFile(progressDialog, session, i, names[i])) return false;
        progress += step;
        SendDlgItemMessageA(progressDialog, IDC_PROGRESS_BAR, PBM_SETPOS, progress, 0);
    }
    return WriteUninstaller(progressDialog, session);
}
