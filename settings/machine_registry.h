// The machine-wide registry view both programs and the installer share. A 32-bit program
// on 64-bit Windows would otherwise read and write HKEY_LOCAL_MACHINE\SOFTWARE in the
// 32-bit view, which the native 64-bit screensaver never sees.
#ifndef SELENARIUM_SETTINGS_MACHINE_REGISTRY_H
#define SELENARIUM_SETTINGS_MACHINE_REGISTRY_H

#include <windows.h>

// True for a 32-bit process on 64-bit Windows.
bool RunningUnderWow64();

// Access flags to add when opening HKEY_LOCAL_MACHINE keys: the 64-bit view under WOW64,
// nothing otherwise (the flag is unknown to the oldest systems).
REGSAM MachineKeyView();

#endif
