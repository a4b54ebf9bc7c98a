#include "settings/saved_settings.h"

#include <windows.h>

#include <string.h>

#include <string>

#include "settings/settings_names.h"

namespace {

bool OpenKey(const char* subKey, REGSAM access, HKEY* key) {
    std::string path = std::string(kSettingsKeyPrefix) + subKey;
    return RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, key) == ERROR_SUCCESS;
}

// Value names are ASCII. The wide calls pass the stored bytes of a text value through
// unconverted, so a restored value is the stored one byte for byte.
std::wstring WideName(const char* name) { return std::wstring(name, name + strlen(name)); }

}  // namespace

SavedSetting SaveSetting(const char* subKey, const char* valueName) {
    SavedSetting saved = {valueName, false, REG_NONE, {}};
    HKEY key = nullptr;
    if (!OpenKey(subKey, KEY_QUERY_VALUE, &key)) return saved;
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::wstring name = WideName(valueName);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        saved.data.assign(size, 0);
        DWORD got = size;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, size > 0 ? saved.data.data() : nullptr,
                             &got) == ERROR_SUCCESS &&
            got <= size) {
            saved.data.resize(got);
            saved.present = true;
            saved.type = type;
        } else {
            saved.data.clear();
        }
    }
    RegCloseKey(key);
    return saved;
}

bool RestoreSetting(const char* subKey, const SavedSetting& saved) {
    HKEY key = nullptr;
    if (!OpenKey(subKey, KEY_SET_VALUE, &key)) return !saved.present;  // no key: nothing was written
    std::wstring name = WideName(saved.name);
    LONG result;
    if (saved.present) {
        result =
            RegSetValueExW(key, name.c_str(), 0, saved.type, saved.data.empty() ? nullptr : saved.data.data(),
                           static_cast<DWORD>(saved.data.size()));
    } else {
        result = RegDeleteValueW(key, name.c_str());
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
