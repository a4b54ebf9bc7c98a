// setup_selenarium: the setup dialog, then (on Install) the progress dialog; as the
// uninstaller, the removal.
#include <windows.h>
#include <commctrl.h>

#include "installer/progress_dialog.h"
#include "installer/setup_dialog.h"
#include "installer/setup_ids.h"
#include "installer/setup_state.h"
#include "installer/uninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (IsUninstallRun()) return RunUninstall();
    InitCommonControls();
    // The run's session outlives both dialogs and the unpacking thread, which a cancelled
    // progress dialog leaves running until the process ends.
    static SetupSession session = {};
    const LPARAM sessionParameter = reinterpret_cast<LPARAM>(&session);
    // Unicode dialogs, so their captions show Russian on a system of any code page.
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SETUP), nullptr, SetupDialogProc, sessionParameter) ==
        kSetupChoseInstall) {
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_PROGRESS), nullptr, ProgressDialogProc,
                        sessionParameter);
    }
    return 0;
}
