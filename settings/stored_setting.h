// What a stored setting must look like to be read, and the value it gives. A value that
// fails its rule is treated as missing: the reader uses the default, and nothing is
// written over it. Portable: the registry's type numbers are spelled out here.
//
// The rules:
// - a path (textures00/01, places00/01) is REG_SZ, its text (up to the first NUL) not
//   empty, and it fits the reader's buffer with its NUL;
// - a switch (ShowStar, ShowText, PlaceOther) is one byte of REG_BINARY, on when not 0;
// - an integer (Language, SkyView, CityCurrent_en/_ru) is REG_BINARY of 1 to 4 bytes, the
//   little-endian number they make (a shorter one zero-extended), or a REG_DWORD;
// - an angle (Latitude, Longitude) is 8 bytes of REG_BINARY holding a finite IEEE double
//   within +/-90 (latitude) or +/-180 (longitude) degrees.
#ifndef SELENARIUM_SETTINGS_STORED_SETTING_H
#define SELENARIUM_SETTINGS_STORED_SETTING_H

#include <cstddef>
#include <string>
#include <vector>

// The registry's numbers of the value types the rules name (REG_SZ, REG_BINARY, REG_DWORD).
constexpr unsigned long kStoredText = 1;
constexpr unsigned long kStoredBinary = 3;
constexpr unsigned long kStoredDword = 4;

// A value as the registry holds it.
struct StoredSetting {
    bool found;     // the value was read, from the user's key or the machine-wide defaults
    bool usersOwn;  // the user's own key holds a value of that name (read or not)
    unsigned long type;
    std::vector<unsigned char> bytes;
};

enum class SettingKind { Unknown, Path, Switch, Integer, Latitude, Longitude };

// The kind of a value of the settings key by its name (settings/settings_names.h).
SettingKind SettingKindOf(const char* name);

// Each gives the value and true, or false (and leaves *value alone) when the stored value
// breaks its rule or is missing.
bool PathFromStored(const StoredSetting& stored, size_t bufferSize, std::string* value);
bool SwitchFromStored(const StoredSetting& stored, bool* value);
bool IntegerFromStored(const StoredSetting& stored, int* value);
bool AngleFromStored(const StoredSetting& stored, SettingKind kind, double* value);

// Whether a value of that name reads by its rule (paths against kSettingsPathBufferSize);
// false for a name the settings key does not use.
bool StoredSettingReadable(const char* name, const StoredSetting& stored);

#endif
