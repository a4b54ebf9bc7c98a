// Registry access for the settings key. Each call opens and closes its own keys.
#include "settings/settings_store.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "settings/machine_registry.h"

namespace {

// "SOFTWARE\Kestrelwick\Selenarium\<subKey>"; false when it would not fit.
bool ComposeKeyPath(const char* subKey, char (&path)[kSettingsKeyPathMax + 1]) {
    if (subKey == nullptr) return false;
    int n = snprintf(path, sizeof path, "%s%s", kSettingsKeyPrefix, subKey);
    return n > 0 && static_cast<unsigned>(n) <= kSettingsKeyPathMax;
}

bool OpenSettingsKey(const char* subKey, REGSAM access, HKEY* key) {
    char path[kSettingsKeyPathMax + 1];
    if (!ComposeKeyPath(subKey, path)) return false;
    return RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key) == ERROR_SUCCESS;
}

bool OpenMachineSettingsKey(const char* subKey, HKEY* key) {
    char path[kSettingsKeyPathMax + 1];
    if (!ComposeKeyPath(subKey, path)) return false;
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | MachineKeyView(), key) == ERROR_SUCCESS;
}

// The key that holds the value: the user's own, or else the machine-wide defaults the
// installer keeps for every user (a user who never ran the installer, or for whom an
// administrator ran it, starts from those). A value the user has, even an unreadable
// one, is never replaced by the default. *usersOwn says which key it is.
bool OpenKeyHoldingValue(const char* subKey, const char* valueName, HKEY* key, bool* usersOwn = nullptr) {
    if (usersOwn != nullptr) *usersOwn = false;
    if (OpenSettingsKey(subKey, KEY_READ, key)) {
        if (RegQueryValueExA(*key, valueName, nullptr, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND) {
            if (usersOwn != nullptr) *usersOwn = true;
            return true;
        }
        RegCloseKey(*key);
    }
    return OpenMachineSettingsKey(subKey, key);
}

// Queries into a scratch buffer first, so a failing read leaves the caller's buffer
// untouched and a shorter value changes only its first bytes.
bool QueryValue(const char* subKey, const char* valueName, void* buffer, unsigned long bufferSize,
                bool requireString) {
    if (valueName == nullptr || buffer == nullptr) return false;
    HKEY key = nullptr;
    if (!OpenKeyHoldingValue(subKey, valueName, &key)) return false;
    DWORD type = 0;
    DWORD size = 0;
    bool ok = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              size <= bufferSize && (!requireString || type == REG_SZ);
    if (ok && size > 0) {
        BYTE* scratch = new BYTE[size];
        DWORD got = size;
        ok = RegQueryValueExA(key, valueName, nullptr, &type, scratch, &got) == ERROR_SUCCESS &&
             got <= bufferSize && (!requireString || type == REG_SZ);
        // A text stored without its NUL that fills the buffer would leave it unterminated.
        if (ok && requireString && got == bufferSize && scratch[got - 1] != 0) ok = false;
        if (ok) memcpy(buffer, scratch, got);
        delete[] scratch;
    }
    RegCloseKey(key);
    return ok;
}

}  // namespace

StoredSetting ReadStoredSetting(const char* subKey, const char* valueName) {
    static_assert(kStoredText == REG_SZ && kStoredBinary == REG_BINARY && kStoredDword == REG_DWORD,
                  "the rules name the registry's types");
    StoredSetting stored = {false, false, REG_NONE, {}};
    HKEY key = nullptr;
    if (valueName == nullptr || !OpenKeyHoldingValue(subKey, valueName, &key, &stored.usersOwn))
        return stored;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        stored.bytes.assign(size, 0);
        DWORD got = size;
        // A value that changed size between the two queries reads as missing.
        if (RegQueryValueExA(key, valueName, nullptr, &type, size > 0 ? stored.bytes.data() : nullptr,
                             &got) == ERROR_SUCCESS &&
            got <= size) {
            stored.bytes.resize(got);
            stored.found = true;
            stored.type = type;
        } else {
            stored.bytes.clear();
        }
    }
    RegCloseKey(key);
    return stored;
}

bool ReadSetting(const char* subKey, const char* valueName, void* buffer, unsigned long bufferSize) {
    return QueryValue(subKey, valueName, buffer, bufferSize, false);
}

bool ReadSettingString(const char* subKey, const char* valueName, char* buffer, unsigned long bufferSize) {
    return QueryValue(subKey, valueName, buffer, bufferSize, true);
}

bool WriteSetting(const char* subKey, const char* valueName, const void* data, unsigned long size) {
    if (valueName == nullptr || (data == nullptr && size > 0)) return false;
    HKEY key = nullptr;
    if (!OpenSettingsKey(subKey, KEY_WRITE, &key)) return false;
    bool ok =
        RegSetValueExA(key, valueName, 0, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool CreateSettingsKey(const char* subKey) {
    if (subKey == nullptr) return false;
    char path[kSettingsKeyPathMax + 1];
    if (!ComposeKeyPath(subKey, path)) return false;
    HKEY product = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsProductKey, 0, KEY_WRITE, &product) != ERROR_SUCCESS)
        return false;
    HKEY sub = nullptr;
    bool ok = RegCreateKeyExA(product, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &sub,
                              nullptr) == ERROR_SUCCESS;
    if (ok) RegCloseKey(sub);
    RegCloseKey(product);
    return ok;
}

bool EnsureSettingsKey() {
    HKEY software = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE", 0, KEY_WRITE, &software) != ERROR_SUCCESS) return false;
    HKEY maker = nullptr;
    bool ok = RegCreateKeyExA(software, "Kestrelwick", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &maker, nullptr) == ERROR_SUCCESS;
    RegCloseKey(software);
    if (!ok) return false;
    HKEY product = nullptr;
    ok = RegCreateKeyExA(maker, "Selenarium", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                         &product, nullptr) == ERROR_SUCCESS;
    RegCloseKey(maker);
    if (!ok) return false;
    RegCloseKey(product);
    return CreateSettingsKey(kSettingsSubKey);
}

int ReadLanguageSetting() {
    StoredSetting stored = ReadStoredSetting(kSettingsSubKey, kSettingLanguage);
    int value = kDefaultLanguageValue;
    if (IntegerFromStored(stored, &value)) return value;
    // A missing value is written, so the next reader finds English; the user's own value,
    // even an unreadable one, is theirs to change.
    value = kDefaultLanguageValue;
    if (!stored.usersOwn) WriteSetting(kSettingsSubKey, kSettingLanguage, &value, sizeof value);
    return value;
}
