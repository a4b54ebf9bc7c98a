// The registry settings store below HKEY_CURRENT_USER\SOFTWARE\Kestrelwick\Selenarium,
// read with the machine-wide defaults of HKEY_LOCAL_MACHINE (same path) behind it.
// Every operation takes the sub-key name (kSettingsSubKey in this program), opens and
// closes its keys on each call, shows no message and returns true on success.
#ifndef SELENARIUM_SETTINGS_SETTINGS_STORE_H
#define SELENARIUM_SETTINGS_SETTINGS_STORE_H

#include "settings/settings_names.h"
#include "settings/stored_setting.h"

// Reads a value of any type: the user's own, or when the user has none, the machine-wide
// default below HKEY_LOCAL_MACHINE (same key path) that the installer writes for every
// user. Fails when neither holds the value or the stored data is longer than the
// buffer; on success only the first (stored length) bytes of the buffer change, so a
// buffer pre-filled with the default gives a sound result.
bool ReadSetting(const char* subKey, const char* valueName, void* buffer, unsigned long bufferSize);

// As ReadSetting, and also fails unless the value is a REG_SZ. Zero-fill the buffer
// first so the result is terminated.
bool ReadSettingString(const char* subKey, const char* valueName, char* buffer, unsigned long bufferSize);

// A value as stored, type and bytes, for the rules of settings/stored_setting.h to read: the
// user's own, or when the user has none, the machine-wide default. found is false when
// neither holds it (or the key path is too long).
StoredSetting ReadStoredSetting(const char* subKey, const char* valueName);

// Stores size bytes as REG_BINARY into the existing key (it does not create the key).
bool WriteSetting(const char* subKey, const char* valueName, const void* data, unsigned long size);

// Creates or opens the sub-key below the existing product key.
bool CreateSettingsKey(const char* subKey);

// Creates the product key chain SOFTWARE\Kestrelwick\Selenarium when missing, then the
// Setting sub-key.
bool EnsureSettingsKey();

// The stored Language value by its rule, 0 when missing or unreadable. When the user has
// no value of their own and none can be read from the machine-wide defaults, 0 is written
// (that write may fail silently when the key is missing); a value the user has but that
// cannot be read is left as it is.
int ReadLanguageSetting();

#endif
