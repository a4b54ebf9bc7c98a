// The installation as the machine keeps it for every user: the record below
// HKEY_LOCAL_MACHINE\SOFTWARE\Kestrelwick\Selenarium (folder, screensaver, files,
// language), the settings defaults in its Setting sub-key, and the entry that Windows
// lists among the installed programs. All in the native registry view, where the 64-bit
// screensaver and the system's program list read them.
#ifndef SELENARIUM_MACHINE_INSTALL_H
#define SELENARIUM_MACHINE_INSTALL_H

#include <windows.h>

#include <string>
#include <vector>

#include "installer/install_plan.h"
#include "settings/ui_strings.h"

struct InstallationRecord {
    bool found = false;              // the uninstall entry exists
    std::string folder;              // ends with a backslash
    std::string screenSaver;         // full path in the native system folder
    std::vector<std::string> files;  // every file installed, the screensaver included
    UiLanguage language = UiEnglish;
};

// The earlier installation, if any (found false otherwise).
InstallationRecord ReadInstallationRecord();

// Writes the record and the uninstall entry (name, version, publisher, icon, folder,
// estimated size of the files present, the uninstall command, no modify or repair).
bool WriteInstallationRecord(const InstallationRecord& record);

// The settings every user starts from: the seeded values below
// HKEY_LOCAL_MACHINE\SOFTWARE\Kestrelwick\Selenarium\Setting.
void WriteMachineDefaults(const std::vector<SeededSetting>& values);

// Removes the record with the defaults, the entry, and the maker's key when it is left
// empty; then the current user's settings the same way.
void RemoveInstallationRecord();

// The uninstall entry's key below HKEY_LOCAL_MACHINE.
extern const char kUninstallEntryKey[];

// Deletes a key with everything below it; `view` is added to the access of each step.
void DeleteKeyTree(HKEY root, const char* path, REGSAM view);

#endif
