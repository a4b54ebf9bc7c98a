#include "installer/progress_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include "data_files/path_file_win.h"
#include "installer/extract_payload.h"
#include "installer/install_plan.h"
#include "installer/machine_install.h"
#include "installer/native_system.h"
#include "installer/seed_settings.h"
#include "installer/setup_ids.h"
#include "installer/setup_state.h"
#include "installer/setup_strings.h"
#include "installer/upgrade_plan.h"
#include "strings/ui_text_win.h"
#include "unpacker/unpack_worker.h"

namespace {

// Prepared (settings seeded, timer 2 pending) -> writing files -> unpacking -> finished,
// or cancelled from any of the first three. Whichever of the worker's report and Cancel
// comes first ends the dialog; the other is then ignored.
enum ProgressState { Prepared, WritingFiles, Unpacking, Finished, Cancelled };

// The dialog's own record, kept on it (DWLP_USER) from WM_INITDIALOG to WM_NCDESTROY.
struct ProgressDialog {
    HWND window;
    SetupSession* session;
    ProgressState state;
};

void SetStatus(HWND dialog, int stringId) {
    SetDlgItemUiText(dialog, IDC_PROGRESS_STATUS, SetupText(stringId));
}

BOOL InitProgressDialog(HWND dialog) {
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
std::vector<std::string> RemoveSupersededFiles(const SetupSession& session,
                                               const std::vector<std::string>& installedNow) {
    const InstallationRecord& previous = session.previous;
    std::string previousFolder = previous.found ? previous.folder : std::string();
    std::vector<std::string> removed;
    for (const std::string& file :
         SupersededFiles(previousFolder, session.installFolder, installedNow, previous.screenSaver)) {
        std::wstring path = WideFilePath(PathThisProcessReaches(file).c_str());
        if (DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            removed.push_back(file);
    }
    return removed;
}

// Records what was installed, with what an earlier installation recorded and left in
// place, so the uninstaller finds every file. An earlier installation registered in the
// 32-bit view is then registered only once, here, in the native view.
void RecordInstallation(const SetupSession& session) {
    InstallationRecord record;
    record.found = true;
    record.folder = session.installFolder;
    record.screenSaver = session.screenSaverPath;
    std::vector<std::string> installedNow =
        InstalledFiles(ReadPayloadNames(), session.installFolder, session.screenSaverPath);
    record.files =
        MergedFileRecord(installedNow, session.previous.files, RemoveSupersededFiles(session, installedNow));
    record.language = CurrentUiLanguage();
    if (WriteInstallationRecord(record) && session.previous.in32BitView)
        RemoveMachineRecord(session.previous);
}

void ReportOutcome(ProgressDialog& progress, bool installed) {
    HWND dialog = progress.window;
    const SetupSession& session = *progress.session;
    // The worker sent its outcome and waits; it has nothing left to do, so it may end
    // before the hand-over and the message boxes below run.
    if (InSendMessage()) ReplyMessage(0);
    progress.state = Finished;
    // The worker stops the animation too, but a timer belongs to this thread.
    KillTimer(dialog, kProgressAnimationTimer);
    // Recorded again now that the unpacked texture, most of the installation's size, exists.
    RecordInstallation(session);
    if (installed) {
        // The native control panel, handed the native path of the screensaver.
        ShellExecuteA(nullptr, "open", HandOverProgram(CurrentScreenSaverChoice(), WindowsFolder()).c_str(),
                      ScreenSaverInstallParameters(session.screenSaverPath).c_str(), nullptr, SW_SHOWNORMAL);
        UiMessageBox(dialog, SetupText(session.previous.found ? SetupStrUpdated : SetupStrComplete),
                     kSetupMessageTitle, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    } else {
        UiMessageBox(dialog, SetupText(SetupStrNotComplete), kSetupMessageTitle,
                     MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    EndDialog(dialog, installed ? 1 : 0);
}

void StartUnpacking(ProgressDialog& progress) {
    HWND dialog = progress.window;
    SetupSession& session = *progress.session;
    SetTimer(dialog, kProgressAnimationTimer, 100, nullptr);
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
    SetStatus(dialog, SetupStrUnpacking);
    progress.state = Unpacking;
    SetUnpackWorkerInput(session.unpack, dialog, session.installFolder, session.extracted);
    DWORD threadId;
    HANDLE worker = CreateThread(nullptr, 0, UnpackWorker, &session.unpack, 0, &threadId);
    if (!worker) {
        ReportOutcome(progress, false);  // no worker will ever report
        return;
    }
    CloseHandle(worker);
}

// Where the screensaver goes, as this process writes it; the session's screenSaverPath gets
// the native path the installation records and hands over.
std::wstring ScreenSaverWritePath(SetupSession& session) {
    std::vector<std::string> names = ReadPayloadNames();
    std::string name = names.empty() ? std::string() : names[0];
    std::string system = SystemFolder();
    lstrcpynA(session.screenSaverPath, PayloadTargetPath(0, system, session.installFolder, name).c_str(),
              kScreenSaverPathSize);
    std::string folder = ScreenSaverWriteFolder(CurrentScreenSaverChoice(), system, WindowsFolder());
    return WideFilePath(PayloadTargetPath(0, folder, session.installFolder, name).c_str());
}

// A running screensaver (or its preview in the control panel) keeps its file from being
// replaced. Asks the user to close it, with Retry and Cancel, before anything is
// changed; false after Cancel.
bool ScreenSaverReplaceable(HWND dialog, SetupSession& session) {
    std::wstring path = ScreenSaverWritePath(session);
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

void Cancel(ProgressDialog& progress);

void WriteFiles(ProgressDialog& progress) {
    HWND dialog = progress.window;
    SetupSession& session = *progress.session;
    progress.state = WritingFiles;
    // The dialog shows itself once its message loop is first idle; the timer that brings
    // us here can come before that, and the files would then be written, and a screensaver
    // in use asked about, with no window of Setup on the screen.
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    if (!ScreenSaverReplaceable(dialog, session)) {
        Cancel(progress);
        return;
    }
    SeedSettings(session.installFolder, CurrentUiLanguage() == UiRussian,
                 session.previous.found ? session.previous.folder : std::string());
    session.extracted = ExtractPayload(dialog, session);
    RecordInstallation(session);
    if (progress.state == WritingFiles) SetTimer(dialog, kProgressUnpackTimer, 1, nullptr);
}

void OnTimer(ProgressDialog& progress, UINT_PTR timer) {
    HWND dialog = progress.window;
    switch (timer) {
    case kProgressExtractTimer:
        KillTimer(dialog, kProgressExtractTimer);
        WriteFiles(progress);
        break;
    case kProgressUnpackTimer:
        KillTimer(dialog, kProgressUnpackTimer);
        if (progress.state == WritingFiles) StartUnpacking(progress);
        break;
    case kProgressAnimationTimer: {
        LRESULT position = SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, (position + 2) % 100, 0);
        break;
    }
    }
}

void Cancel(ProgressDialog& progress) {
    HWND dialog = progress.window;
    if (progress.state == Finished || progress.state == Cancelled) return;
    progress.state = Cancelled;
    KillTimer(dialog, kProgressAnimationTimer);
    KillTimer(dialog, kProgressExtractTimer);
    KillTimer(dialog, kProgressUnpackTimer);
    UiMessageBox(dialog, SetupText(SetupStrInterrupted), kSetupMessageTitle,
                 MB_OK | MB_ICONWARNING | MB_TOPMOST);
    EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ProgressDialog* progress = reinterpret_cast<ProgressDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        progress = new ProgressDialog{dialog, reinterpret_cast<SetupSession*>(lParam), Prepared};
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(progress));
        return InitProgressDialog(dialog);
    case WM_NCDESTROY:
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        delete progress;
        return FALSE;
    case WM_TIMER:
        if (progress) OnTimer(*progress, wParam);
        return TRUE;
    case WM_COMMAND:
        if (progress == nullptr) break;
        if (LOWORD(wParam) == IDC_PROGRESS_OUTCOME) {
            // Only the worker's report counts: the Enter key also sends command 1, from
            // this thread, and must not end the installation.
            if (progress->state == Unpacking && InSendMessage()) ReportOutcome(*progress, lParam == 1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_PROGRESS_CANCEL) {
            Cancel(*progress);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
