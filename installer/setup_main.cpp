// setup_selenarium: the setup dialog, then (on Install) the progress dialog; as the
// uninstaller, the removal.
#include <windows.h>
#include <commctrl.h>

#include "installer/progress_dialog.h"
#include "installer/setup_dialog.h"
#include "installer/setup_ids.h"
#include "installer/uninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (IsUninstallRun()) return RunUninstall();
    InitCommonControls();
    // Unicode dialogs, so their captions show Russian on a system of any code page.
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SETUP), nullptr, SetupDialogProc, 0) ==
        kSetupChoseInstall) {
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_PROGRESS), nullptr, ProgressDialogProc, 0);
    }
    return 0;
}
