// Which build of the screensaver the installer writes, where, and which control panel
// it hands it to. Portable: the Windows facts come in as arguments.
#ifndef SELENARIUM_SCREEN_SAVER_CHOICE_H
#define SELENARIUM_SCREEN_SAVER_CHOICE_H

#include <string>

struct ScreenSaverChoice {
    bool native64;          // the 64-bit build, for 64-bit Windows
    bool throughSysnative;  // a 32-bit installer reaching the native system folder
};

// `process64`: the installer itself is a 64-bit program. `wow64`: it is a 32-bit program
// on 64-bit Windows. `sysnativeExists`: the Windows folder has "Sysnative", the alias of
// the native system folder for 32-bit programs (missing before Vista unless patched).
// 64-bit Windows gets the 64-bit build in its native system folder; where a 32-bit
// installer cannot reach that folder, the 32-bit build goes where it can write.
ScreenSaverChoice ChooseScreenSaver(bool process64, bool wow64, bool sysnativeExists);

// The folder the installer writes the screensaver into, as this process must name it.
// `systemDir` is what GetSystemDirectory gives, `windowsDir` GetWindowsDirectory.
std::string ScreenSaverWriteFolder(const ScreenSaverChoice& choice, const std::string& systemDir,
                                   const std::string& windowsDir);

// The program that hands the screensaver to the display control panel: the native
// "rundll32.exe", which a 32-bit installer on 64-bit Windows reaches through Sysnative.
std::string HandOverProgram(const ScreenSaverChoice& choice, const std::string& windowsDir);

// A path in the native system folder (as the installation records it and the control
// panel reads it) as this process must name it to reach the same file: through Sysnative
// when `throughSysnative` (a 32-bit program on 64-bit Windows that has the alias). Any
// other path is returned unchanged.
std::string PathAsThisProcessSeesIt(const std::string& nativePath, bool throughSysnative,
                                    const std::string& systemDir, const std::string& windowsDir);

// A path that a 32-bit program recorded on 64-bit Windows without knowing WOW64, as the
// native system names it: what that program named in the system folder (`systemDir`,
// which GetSystemDirectory gives it) lies in the 32-bit system folder (`wow64SystemDir`,
// GetSystemWow64Directory). Any other path, or any path when `wow64SystemDir` is unknown
// (empty), is returned unchanged.
std::string PathRecordedUnderWow64(const std::string& recordedPath, const std::string& systemDir,
                                   const std::string& wow64SystemDir);

#endif
