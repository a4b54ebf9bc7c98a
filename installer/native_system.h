// The system folders as this process reaches them, and which screensaver build goes there.
#ifndef SELENARIUM_NATIVE_SYSTEM_H
#define SELENARIUM_NATIVE_SYSTEM_H

#include <string>

#include "installer/screen_saver_choice.h"

// GetSystemDirectory and GetWindowsDirectory ("" when unknown).
std::string SystemFolder();
std::string WindowsFolder();

// The 32-bit system folder of 64-bit Windows, GetSystemWow64Directory ("" on 32-bit
// Windows and on systems before XP, which lack the function).
std::string Wow64SystemFolder();

// The screensaver build and route for this Windows and this process.
ScreenSaverChoice CurrentScreenSaverChoice();

// This program's own file.
std::wstring OwnProgramPath();

// A recorded path (native system folder, install folder) as this process names it.
std::string PathThisProcessReaches(const std::string& recordedPath);

#endif
