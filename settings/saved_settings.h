// Values of the settings key kept exactly as they are stored, so that a dialog closed with
// Cancel can put them back. Windows edge.
#ifndef SELENARIUM_SETTINGS_SAVED_SETTINGS_H
#define SELENARIUM_SETTINGS_SAVED_SETTINGS_H

#include <vector>

struct SavedSetting {
    const char* name;
    bool present;                     // false: the value did not exist
    unsigned long type;               // registry type as stored
    std::vector<unsigned char> data;  // bytes as stored
};

// Reads the value below HKEY_CURRENT_USER only (never a machine-wide default).
SavedSetting SaveSetting(const char* subKey, const char* valueName);

// Writes the value back with its own type and bytes, or deletes it when it was missing.
// True when the value is as saved afterwards.
bool RestoreSetting(const char* subKey, const SavedSetting& saved);

#endif
