#include "installer/machine_install.h"

#include "data_files/path_file_win.h"
#include "installer/native_system.h"
#include "installer/upgrade_plan.h"
#include "settings/machine_registry.h"
#include "settings/settings_names.h"
#include "strings/version.h"

const char kUninstallEntryKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Selenarium";

namespace {

const char kMakerKey[] = "SOFTWARE\\Kestrelwick";
const char kValueFolder[] = "InstallFolder";
const char kValueScreenSaver[] = "ScreenSaver";
const char kValueFiles[] = "Files";
const char kValueLanguage[] = "Language";

typedef LONG(WINAPI* RegDeleteKeyExFunction)(HKEY, LPCSTR, REGSAM, DWORD);

bool ReadString(HKEY key, const char* name, std::string* text, DWORD wantedType = REG_SZ) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType)
        return false;
    std::string bytes(size, '\0');
    if (size > 0 && RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size) !=
                        ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    if (wantedType == REG_SZ) bytes = bytes.c_str();  // without the NUL
    *text = bytes;
    return true;
}

void SetString(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
    DWORD size = static_cast<DWORD>(type == REG_SZ ? text.size() + 1 : text.size());
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()), size);
}

void SetNumber(HKEY key, const char* name, DWORD value) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

HKEY CreateMachineKey(const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE | MachineKeyView(), nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Kilobytes of the recorded files that exist, as the program list shows the size.
DWORD EstimatedKilobytes(const std::vector<std::string>& files) {
    unsigned long long bytes = 0;
    for (const std::string& file : files) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        std::wstring path = WideFilePath(PathThisProcessReaches(file).c_str());
        if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            bytes += (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return static_cast<DWORD>((bytes + 1023) / 1024);
}

bool KeyIsEmpty(HKEY root, const char* path, REGSAM view) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    DWORD subKeys = 0, values = 0;
    LONG result = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                   nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && subKeys == 0 && values == 0;
}

bool KeyExists(HKEY root, const char* path, REGSAM view) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

void DeleteKeyTree(HKEY root, const char* path, REGSAM view) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | KEY_WRITE | view, &key) != ERROR_SUCCESS) return;
    char child[256];
    for (;;) {
        DWORD size = sizeof child;
        if (RegEnumKeyExA(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        std::string childPath = std::string(path) + "\\" + child;
        DeleteKeyTree(root, childPath.c_str(), view);
        if (KeyExists(root, childPath.c_str(), view)) break;  // it could not be deleted: stop
    }
    RegCloseKey(key);
    // Only RegDeleteKeyEx deletes in another registry view; systems without WOW64 lack it.
    RegDeleteKeyExFunction deleteInView = reinterpret_cast<RegDeleteKeyExFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA")));
    if (view != 0 && deleteInView) {
        deleteInView(root, path, view, 0);
    } else {
        RegDeleteKeyA(root, path);
    }
}

namespace {

InstallationRecord ReadRecordInView(REGSAM view) {
    InstallationRecord record;
    HKEY entry;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallEntryKey, 0, KEY_READ | view, &entry) != ERROR_SUCCESS)
        return record;
    std::string location;
    ReadString(entry, "InstallLocation", &location);
    RegCloseKey(entry);
    record.found = true;
    HKEY product;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsProductKey, 0, KEY_READ | view, &product) ==
        ERROR_SUCCESS) {
        ReadString(product, kValueFolder, &record.folder);
        ReadString(product, kValueScreenSaver, &record.screenSaver);
        std::string files;
        if (ReadString(product, kValueFiles, &files, REG_MULTI_SZ)) record.files = SplitMultiString(files);
        DWORD language = 0, size = sizeof language, type = 0;
        if (RegQueryValueExA(product, kValueLanguage, nullptr, &type, reinterpret_cast<BYTE*>(&language),
                             &size) == ERROR_SUCCESS &&
            type == REG_DWORD && language == 1)
            record.language = UiRussian;
        RegCloseKey(product);
    }
    if (record.folder.empty() && !location.empty()) record.folder = location + "\\";
    return record;
}

REGSAM ViewOf(const InstallationRecord& record) {
    return record.in32BitView ? KEY_WOW64_32KEY : MachineKeyView();
}

}  // namespace

InstallationRecord ReadInstallationRecord() {
    InstallationRecord record = ReadRecordInView(MachineKeyView());
    if (record.found || !RunningUnderWow64()) return record;
    record = ReadRecordInView(KEY_WOW64_32KEY);
    if (!record.found) return record;
    record.in32BitView = true;
    std::string system = SystemFolder(), wow64System = Wow64SystemFolder();
    record.screenSaver = PathRecordedUnderWow64(record.screenSaver, system, wow64System);
    for (std::string& file : record.files) file = PathRecordedUnderWow64(file, system, wow64System);
    return record;
}

bool WriteInstallationRecord(const InstallationRecord& record) {
    HKEY product = CreateMachineKey(kSettingsProductKey);
    if (!product) return false;
    SetString(product, kValueFolder, record.folder);
    SetString(product, kValueScreenSaver, record.screenSaver);
    SetString(product, kValueFiles, JoinMultiString(record.files), REG_MULTI_SZ);
    SetNumber(product, kValueLanguage, record.language == UiRussian ? 1 : 0);
    RegCloseKey(product);

    HKEY entry = CreateMachineKey(kUninstallEntryKey);
    if (!entry) return false;
    std::string folder = record.folder;
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    std::string uninstaller = record.folder + kUninstallerName;
    SetString(entry, "DisplayName", "Selenarium 3D Screensaver");
    SetString(entry, "DisplayVersion", SELENARIUM_VERSION_TEXT);
    SetString(entry, "Publisher", "Kestrelwick");
    SetString(entry, "DisplayIcon", uninstaller + ",0");
    SetString(entry, "InstallLocation", folder);
    SetString(entry, "UninstallString", "\"" + uninstaller + "\"");
    SetNumber(entry, "EstimatedSize", EstimatedKilobytes(record.files));
    SetNumber(entry, "NoModify", 1);
    SetNumber(entry, "NoRepair", 1);
    RegCloseKey(entry);
    return true;
}

void WriteMachineDefaults(const std::vector<SeededSetting>& values) {
    std::string path = std::string(kSettingsKeyPrefix) + kSettingsSubKey;
    HKEY key = CreateMachineKey(path.c_str());
    if (!key) return;
    for (const SeededSetting& value : values) {
        if (value.isString) {
            SetString(key, value.name, value.text);
        } else {
            RegSetValueExA(key, value.name, 0, REG_BINARY, value.bytes.data(),
                           static_cast<DWORD>(value.bytes.size()));
        }
    }
    RegCloseKey(key);
}

void RemoveMachineRecord(const InstallationRecord& record) {
    REGSAM view = ViewOf(record);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kSettingsProductKey, view);
    if (KeyIsEmpty(HKEY_LOCAL_MACHINE, kMakerKey, view)) DeleteKeyTree(HKEY_LOCAL_MACHINE, kMakerKey, view);
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallEntryKey, view);
}

void RemoveUserSettings() {
    DeleteKeyTree(HKEY_CURRENT_USER, kSettingsProductKey, 0);
    if (KeyIsEmpty(HKEY_CURRENT_USER, kMakerKey, 0)) DeleteKeyTree(HKEY_CURRENT_USER, kMakerKey, 0);
}
