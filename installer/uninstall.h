// The uninstaller: the installer itself, copied into the install folder as
// "uninstall.exe" (so it shares the installer's manifest and version), run under that
// name or with "/uninstall". It removes Selenarium 3D as the installation recorded it,
// in the language it was installed in: it asks once, then removes the screensaver
// (switching it off when it is the current one), every other recorded file, the install
// folder when that is left empty, the settings and the uninstall entry. A file that
// cannot be removed is named, with Retry and Cancel.
//
// A program cannot remove its own file while it runs, so after the question it carries
// on from a copy in the temporary folder ("/uninstall /remove PID"), which waits for the
// first one to end and is itself removed when Windows next starts.
#ifndef SELENARIUM_UNINSTALL_H
#define SELENARIUM_UNINSTALL_H

constexpr wchar_t kUninstallSwitch[] = L"/uninstall";
constexpr wchar_t kRemoveSwitch[] = L"/remove";

// True when this run is to uninstall (by its switch or by the program's file name).
bool IsUninstallRun();

// Runs the uninstallation; the program's exit code.
int RunUninstall();

#endif
