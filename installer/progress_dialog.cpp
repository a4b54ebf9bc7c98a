#include "installer/progress_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include "installer/extract_payload.h"
#include "installer/install_plan.h"
#include "installer/machine_install.h"
#include "installer/native_system.h"
#include "installer/seed_settings.h"
#include "installer/setup_ids.h"
#include "installer/setup_state.h"
#include "installer/setup_strings.h"
#include "installer/upgrade_plan.h"
#include "settings/path_file_win.h"
#include "settings/ui_text_win.h"
#include "unpacker/unpack_worker.h"

namespace {

// Prepared (settings seeded, timer 2 pending) -> writing files -> unpacking -> finished,
// or cancelled from any of the first three. Whichever of the worker's report and Cancel
// comes first ends the dialog; the other is then ignored.
enum ProgressState { Prepared, WritingFiles, Unpacking, Finished, Cancelled };
ProgressState State = Prepared;

void SetStatus(HWND dialog, int stringId) {
    SetDlgItemUiText(dialog, IDC_PROGRESS_STATUS, SetupText(stringId));
}

BOOL InitProgressDialog(HWND dialog) {
    State = Prepared;
    SetStatus(dialog, SetupStrCopying);
    // Without the product key nothing can be installed: wait for Cancel.
    if (!PrepareProductKey()) return TRUE;
    SetUiWindowText(dialog, SetupText(SetupStrCaption));
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETSTEP, 1, 0);
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
    SetTimer(dialog, kProgressExtractTimer, 10, nullptr);
    return TRUE;
}

// Removes the files of earlier versions that this one replaced (the settings no longer
// name them); the ones that are gone. One that cannot be removed stays on the record.
std::vector<std::string> RemoveSupersededFiles(const std::vector<std::string>& installedNow) {
    std::string previousFolder = PreviousInstallation.found ? PreviousInstallation.folder : std::string();
    std::vector<std::string> removed;
    for (const std::string& file :
         SupersededFiles(previousFolder, InstallFolder, installedNow, PreviousInstallation.screenSaver)) {
        std::wstring path = WideFilePath(PathThisProcessReaches(file).c_str());
        if (DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            removed.push_back(file);
    }
    return removed;
}

// Records what was installed, with what an earlier installation recorded and left in
// place, so the uninstaller finds every file. An earlier installation registered in the
// 32-bit view is then registered only once, here, in the native view.
void RecordInstallation() {
    InstallationRecord record;
    record.found = true;
    record.folder = InstallFolder;
    record.screenSaver = ScreenSaverPath;
    std::vector<std::string> installedNow =
        InstalledFiles(ReadPayloadNames(), InstallFolder, ScreenSaverPath);
    record.files =
        MergedFileRecord(installedNow, PreviousInstallation.files, RemoveSupersededFiles(installedNow));
    record.language = CurrentUiLanguage();
    if (WriteInstallationRecord(record) && PreviousInstallation.in32BitView)
        RemoveMachineRecord(PreviousInstallation);
}

void ReportOutcome(HWND dialog, bool installed) {
    // The worker sent its outcome and waits; it has nothing left to do, so it may end
    // before the hand-over and the message boxes below run.
    if (InSendMessage()) ReplyMessage(0);
    State = Finished;
    // The worker stops the animation too, but a timer belongs to this thread.
    KillTimer(dialog, kProgressAnimationTimer);
    // Recorded again now that the unpacked texture, most of the installation's size, exists.
    RecordInstallation();
    if (installed) {
        // The native control panel, handed the native path of the screensaver.
        ShellExecuteA(nullptr, "open", HandOverProgram(CurrentScreenSaverChoice(), WindowsFolder()).c_str(),
                      ScreenSaverInstallParameters(ScreenSaverPath).c_str(), nullptr, SW_SHOWNORMAL);
        UiMessageBox(dialog, SetupText(PreviousInstallation.found ? SetupStrUpdated : SetupStrComplete),
                     kSetupMessageTitle, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    } else {
        UiMessageBox(dialog, SetupText(SetupStrNotComplete), kSetupMessageTitle,
                     MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    EndDialog(dialog, installed ? 1 : 0);
}

void StartUnpacking(HWND dialog) {
    SetTimer(dialog, kProgressAnimationTimer, 100, nullptr);
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
    SetStatus(dialog, SetupStrUnpacking);
    State = Unpacking;
    SetUnpackWorkerInput(InstallFolder, ExtractionOutcome);
    DWORD threadId;
    HANDLE worker = CreateThread(nullptr, 0, UnpackWorker, dialog, 0, &threadId);
    if (!worker) {
        ReportOutcome(dialog, false);  // no worker will ever report
        return;
    }
    CloseHandle(worker);
}

// Where the screensaver goes, as this process writes it; ScreenSaverPath gets the native
// path the installation records and hands over.
std::wstring ScreenSaverWritePath() {
    std::vector<std::string> names = ReadPayloadNames();
    std::string name = names.empty() ? std::string() : names[0];
    std::string system = SystemFolder();
    lstrcpynA(ScreenSaverPath, PayloadTargetPath(0, system, InstallFolder, name).c_str(),
              kScreenSaverPathSize);
    std::string folder = ScreenSaverWriteFolder(CurrentScreenSaverChoice(), system, WindowsFolder());
    return WideFilePath(PayloadTargetPath(0, folder, InstallFolder, name).c_str());
}

// A running screensaver (or its preview in the control panel) keeps its file from being
// replaced. Asks the user to close it, with Retry and Cancel, before anything is
// changed; false after Cancel.
bool ScreenSaverReplaceable(HWND dialog) {
    std::wstring path = ScreenSaverWritePath();
    for (;;) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return true;
        if (UiMessageBox(dialog, SetupText(SetupStrScreenSaverInUse), kSetupMessageTitle,
                         MB_RETRYCANCEL | MB_ICONWARNING | MB_TOPMOST) != IDRETRY)
            return false;
    }
}

void Cancel(HWND dialog);

void WriteFiles(HWND dialog) {
    State = WritingFiles;
    // The dialog shows itself once its message loop is first idle; the timer that brings
    // us here can come before that, and the files would then be written, and a screensaver
    // in use asked about, with no window of Setup on the screen.
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    if (!ScreenSaverReplaceable(dialog)) {
        Cancel(dialog);
        return;
    }
    SeedSettings(InstallFolder, CurrentUiLanguage() == UiRussian,
                 PreviousInstallation.found ? PreviousInstallation.folder : std::string());
    ExtractionOutcome = ExtractPayload(dialog);
    RecordInstallation();
    if (State == WritingFiles) SetTimer(dialog, kProgressUnpackTimer, 1, nullptr);
}

void OnTimer(HWND dialog, UINT_PTR timer) {
    switch (timer) {
    case kProgressExtractTimer:
        KillTimer(dialog, kProgressExtractTimer);
        WriteFiles(dialog);
        break;
    case kProgressUnpackTimer:
        KillTimer(dialog, kProgressUnpackTimer);
        if (State == WritingFiles) StartUnpacking(dialog);
        break;
    case kProgressAnimationTimer: {
        LRESULT position = SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, (position + 2) % 100, 0);
        break;
    }
    }
}

void Cancel(HWND dialog) {
    if (State == Finished || State == Cancelled) return;
    State = Cancelled;
    KillTimer(dialog, kProgressAnimationTimer);
    KillTimer(dialog, kProgressExtractTimer);
    KillTimer(dialog, kProgressUnpackTimer);
    UiMessageBox(dialog, SetupText(SetupStrInterrupted), kSetupMessageTitle,
                 MB_OK | MB_ICONWARNING | MB_TOPMOST);
    EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return InitProgressDialog(dialog);
    case WM_TIMER:
        OnTimer(dialog, wParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_PROGRESS_OUTCOME) {
            // Only the worker's report counts: the Enter key also sends command 1, from
            // this thread, and must not end the installation.
            if (State == Unpacking && InSendMessage()) ReportOutcome(dialog, lParam == 1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_PROGRESS_CANCEL) {
            Cancel(dialog);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
