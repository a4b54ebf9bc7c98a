// What the installer fixes before the unpacking starts and what it remembers for the
// hand-over: the chosen folder, where the screensaver went and whether every payload
// file was written.
#ifndef SELENARIUM_SETUP_STATE_H
#define SELENARIUM_SETUP_STATE_H

#include "installer/machine_install.h"

// 298 typed characters, the appended backslash and the terminating zero.
constexpr int kInstallFolderSize = 300;
constexpr int kScreenSaverPathSize = 520;

extern char InstallFolder[kInstallFolderSize];      // always ends with a backslash
extern char ScreenSaverPath[kScreenSaverPathSize];  // system folder + "\Selenarium.scr"
extern bool ExtractionOutcome;                      // true when every payload file was written
// The installation this run replaces (found false for a first one); read once when the
// setup dialog opens.
extern InstallationRecord PreviousInstallation;

#endif
