// Loading and releasing the Windows 9x password verifier.
#include "win9x_password.h"

#include "proc_address.h"

namespace {

constexpr UINT kSpiScreenSaverRunning = 97;

}  // namespace

void ClearScreenSaverRunning() { SystemParametersInfoA(kSpiScreenSaverRunning, 0, nullptr, 0); }

void LoadPasswordVerifier(Win9xPassword& password, bool win9x) {
    if (!win9x) return;
    if (password.library) ReleasePasswordVerifier(password, win9x);
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key) != ERROR_SUCCESS) return;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG read = RegQueryValueExA(key, "ScreenSaveUsePassword", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&value), &size);
    if (read == ERROR_SUCCESS && value != 0) {
        password.library = LoadLibraryA("PASSWORD.CPL");
        if (password.library) {
            password.verify = LookUpProc<VerifyScreenSavePwdFn>(password.library, "VerifyScreenSavePwd");
            if (password.verify) {
                SystemParametersInfoA(kSpiScreenSaverRunning, 1, nullptr, 0);
            } else {
                FreeLibrary(password.library);
                password.library = nullptr;
            }
        }
    }
    RegCloseKey(key);
}

void ReleasePasswordVerifier(Win9xPassword& password, bool win9x) {
    if (!win9x) return;
    if (password.library) {
        FreeLibrary(password.library);
        password.library = nullptr;
    }
    if (password.verify) {
        password.verify = nullptr;
        ClearScreenSaverRunning();
    }
}
