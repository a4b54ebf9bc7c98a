#include "installer/seed_settings.h"

#include <windows.h>

#include "installer/install_plan.h"
#include "installer/machine_install.h"
#include "installer/upgrade_plan.h"
#include "settings/settings_store.h"

bool WriteSettingString(const char* subKey, const char* valueName, const char* text, unsigned long length) {
    std::string path = std::string(kSettingsKeyPrefix) + subKey;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
        return false;
    }
    LONG result = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), length + 1);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool PrepareProductKey() {
    HKEY software, maker, product;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE", 0, KEY_WRITE, &software) != ERROR_SUCCESS) {
        return false;
    }
    DWORD disposition;
    LONG result = RegCreateKeyExA(software, "Kestrelwick", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &maker, &disposition);
    RegCloseKey(software);
    if (result != ERROR_SUCCESS) return false;
    result = RegCreateKeyExA(maker, "Selenarium", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             &product, &disposition);
    RegCloseKey(maker);
    if (result != ERROR_SUCCESS) return false;
    return RegCloseKey(product) == ERROR_SUCCESS;
}

namespace {

// The user's own value (never the machine-wide default): whether it exists, and its text
// when it is a string.
bool ReadUsersValue(const char* name, std::string* text) {
    std::string path = std::string(kSettingsKeyPrefix) + kSettingsSubKey;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    bool exists = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    text->clear();
    if (exists && type == REG_SZ && size > 0) {
        std::string bytes(size, '\0');
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size) ==
            ERROR_SUCCESS)
            *text = bytes.c_str();
    }
    RegCloseKey(key);
    return exists;
}

}  // namespace

void SeedSettings(const std::string& installFolder, bool russian, const std::string& previousFolder) {
    CreateSettingsKey(kSettingsSubKey);
    std::vector<SeededSetting> values = SeededSettings(installFolder, russian);
    WriteMachineDefaults(values);
    for (const SeededSetting& value : values) {
        std::string usersText;
        bool userHasIt = ReadUsersValue(value.name, &usersText);
        if (KeepUsersSetting(value, userHasIt, usersText, previousFolder, installFolder)) continue;
        if (value.isString) {
            WriteSettingString(kSettingsSubKey, value.name, value.text.c_str(),
                               static_cast<unsigned long>(value.text.size()));
        } else {
            WriteSetting(kSettingsSubKey, value.name, value.bytes.data(),
                         static_cast<unsigned long>(value.bytes.size()));
        }
    }
}
