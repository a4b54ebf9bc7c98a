// The Windows 9x family's screen-saver password: the verifier from PASSWORD.CPL, loaded for
// a full-screen run when the user asked for a password, and the system setting that tells
// the system a saver is running while it is loaded.
#ifndef SELENARIUM_SHELL_WIN9X_PASSWORD_H
#define SELENARIUM_SHELL_WIN9X_PASSWORD_H

#include <windows.h>

typedef BOOL(WINAPI* VerifyScreenSavePwdFn)(HWND);

struct Win9xPassword {
    HMODULE library;               // PASSWORD.CPL while loaded
    VerifyScreenSavePwdFn verify;  // null: no password to ask for
};

// Loads the verifier when "ScreenSaveUsePassword" is set; does nothing off the 9x family.
void LoadPasswordVerifier(Win9xPassword& password, bool win9x);
void ReleasePasswordVerifier(Win9xPassword& password, bool win9x);

// Whether the system setting "screen saver running" is to be cleared after a crash.
void ClearScreenSaverRunning();

#endif
