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
#include "strings/ui_strings.h"

struct InstallationRecord {
    bool found = false;              // the uninstall entry exists
    std::string folder;              // ends with a backslash
    std::string screenSaver;         // full path, as the native system names it
    std::vector<std::string> files;  // every file installed, the screensaver included
    UiLanguage language = UiEnglish;
    // Found in the 32-bit registry view of 64-bit Windows, where a 32-bit installer that
    // did not know WOW64 registered (its screensaver then lies in the 32-bit system folder).
    bool in32BitView = false;
};

// The earlier installation, if any (found false otherwise): the one in the native view,
// else, for a 32-bit program on 64-bit Windows, one in the 32-bit view, its paths as the
// native system names them.
InstallationRecord ReadInstallationRecord();

// Writes the record and the uninstall entry (name, version, publisher, icon, folder,
// estimated size of the files present, the uninstall command, no modify or repair).
bool WriteInstallationRecord(const InstallationRecord& record);

// The settings every user starts from: the seeded values below
// HKEY_LOCAL_MACHINE\SOFTWARE\Kestrelwick\Selenarium\Setting.
void WriteMachineDefaults(const std::vector<SeededSetting>& values);

// Removes the machine's part of an installation's registration from the registry view it
// was found in: the record with the defaults, the entry, and the maker's key when it is
// left empty.
void RemoveMachineRecord(const InstallationRecord& record);

// Removes the current user's settings, and the maker's key when it is left empty.
void RemoveUserSettings();

// The uninstall entry's key below HKEY_LOCAL_MACHINE.
extern const char kUninstallEntryKey[];

// Deletes a key with everything below it; `view` is added to the access of each step.
void DeleteKeyTree(HKEY root, const char* path, REGSAM view);

#endif
