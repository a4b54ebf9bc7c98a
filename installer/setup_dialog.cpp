#include "installer/setup_dialog.h"

#include <shlobj.h>
#include <string>

#include "data_files/path_file_win.h"
#include "installer/install_folder.h"
#include "installer/install_plan.h"
#include "installer/machine_install.h"
#include "installer/native_system.h"
#include "installer/setup_ids.h"
#include "installer/setup_state.h"
#include "installer/setup_strings.h"
#include "settings/machine_registry.h"
#include "strings/ui_text_win.h"

namespace {

// The dialog's own record, kept on it (DWLP_USER) from WM_INITDIALOG to WM_NCDESTROY.
struct SetupDialog {
    HWND window;
    SetupSession* session;
    // The welcome text painted beside the picture, in the current language (SetUiLanguage
    // also switches the run-time locale).
    wchar_t welcomeText[256];
    HFONT welcomeFont;
    HBITMAP scaledPicture;  // the picture at the screen's DPI, when that is not 96
};

SetupDialog* SetupDialogOf(HWND dialog) {
    return reinterpret_cast<SetupDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Sizes are given for 96 DPI, where the dialog's own font has its nominal size; at any
// other DPI the dialog grows with its font, and the welcome text and the picture with it.
int ScreenDpi(HWND dialog) {
    HDC dc = GetDC(dialog);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(dialog, dc);
    return dpi > 0 ? dpi : 96;
}

HFONT CreateWelcomeFont(int dpi) {
    return CreateFontA(-MulDiv(14, dpi, 96), 0, 0, 0, 600, FALSE, FALSE, FALSE, 204, OUT_STROKE_PRECIS,
                       CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Sans Serif");
}

void ScalePicture(SetupDialog& setup, int dpi) {
    HWND dialog = setup.window;
    if (dpi == 96) return;
    HWND picture = GetDlgItem(dialog, IDC_SETUP_PICTURE);
    BITMAP size = {};
    HGDIOBJ shown = reinterpret_cast<HGDIOBJ>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (!shown || !GetObjectA(shown, sizeof size, &size)) return;
    setup.scaledPicture = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SETUP_MOON), IMAGE_BITMAP,
                   MulDiv(size.bmWidth, dpi, 96), MulDiv(size.bmHeight, dpi, 96), LR_DEFAULTCOLOR));
    if (setup.scaledPicture)
        SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(setup.scaledPicture));
}

// The folder in the system's code page, as the file calls and the settings keep it;
// false when a character has no place there.
bool WideToSystemText(const std::wstring& wide, std::string* text) {
    if (wide.empty()) return false;
    BOOL lost = FALSE;
    int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, &lost);
    if (size <= 1 || lost) return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, &bytes[0], size, nullptr, &lost);
    bytes.resize(static_cast<size_t>(size - 1));
    *text = bytes;
    return !lost;
}

// The Program Files folder of the screensaver's build: on 64-bit Windows, where the 64-bit
// screensaver goes, the native one, which a 32-bit program reads in the 64-bit registry
// view (its own view names "Program Files (x86)").
std::string ProgramFilesFolder() {
    REGSAM view = CurrentScreenSaverChoice().native64 && RunningUnderWow64() ? KEY_WOW64_64KEY : 0;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ | view,
                      &key) != ERROR_SUCCESS) {
        return ProposeInstallFolder(nullptr);
    }
    char folder[300] = {};
    DWORD size = 299;
    DWORD type = 0;
    LONG result =
        RegQueryValueExA(key, "ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    return ProposeInstallFolder(result == ERROR_SUCCESS ? folder : nullptr);
}

void PaintWelcome(const SetupDialog& setup) {
    HWND dialog = setup.window;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    RECT picture;
    GetWindowRect(GetDlgItem(dialog, IDC_SETUP_PICTURE), &picture);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&picture), 2);
    RECT client;
    GetClientRect(dialog, &client);
    RECT area = {picture.right + 3,
                 WelcomeTextTop(picture.top, picture.bottom, CurrentUiLanguage() == UiRussian), client.right,
                 client.bottom};
    HGDIOBJ oldFont = SelectObject(dc, setup.welcomeFont);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, setup.welcomeText, -1, &area, DT_CENTER);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    EndPaint(dialog, &paint);
}

void BrowseForFolder(HWND dialog) {
    // The folder browser needs COM on this thread; a second initialisation is harmless.
    CoInitialize(nullptr);
    LPITEMIDLIST root = nullptr;
    SHGetSpecialFolderLocation(dialog, CSIDL_DRIVES, &root);
    wchar_t display[MAX_PATH] = {};
    std::wstring title = UiTextToWide(SetupText(SetupStrBrowseTitle));
    BROWSEINFOW browse = {};
    browse.hwndOwner = dialog;
    browse.pidlRoot = root;
    browse.pszDisplayName = display;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_DONTGOBELOWDOMAIN;
    LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
    if (chosen) {
        // The program gets a folder of its own below the picked one.
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path))
            SetDlgItemTextW(dialog, IDC_SETUP_FOLDER, BrowsedInstallFolder(path).c_str());
        CoTaskMemFree(chosen);
    }
    if (root) CoTaskMemFree(root);
}

bool ConfirmCancel(HWND dialog) {
    return UiMessageBox(dialog, SetupText(SetupStrCancelQuestion), kSetupMessageTitle,
                        MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION | MB_TOPMOST) == IDOK;
}

int FolderMessage(FolderCheck check) {
    switch (check) {
    case FolderNotFullPath:
        return SetupStrFolderNotFull;
    case FolderBadCharacter:
        return SetupStrFolderBadCharacter;
    case FolderBadName:
        return SetupStrFolderBadName;
    case FolderTooLong:
        return SetupStrFolderTooLong;
    case FolderNotInCodePage:
        return SetupStrFolderNotInCodePage;
    case FolderAccepted:
        break;
    }
    return 0;
}

// A folder that is not a full, valid path is refused with the reason, and the dialog
// stays open with the folder box ready for a correction.
void ChooseInstall(SetupDialog& setup) {
    HWND dialog = setup.window;
    HWND box = GetDlgItem(dialog, IDC_SETUP_FOLDER);
    std::wstring typed(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    typed.resize(static_cast<size_t>(GetWindowTextW(box, &typed[0], static_cast<int>(typed.size()))));
    std::wstring folder;
    std::string systemFolder;
    FolderCheck check = CheckInstallFolder(typed, &folder);
    if (check == FolderAccepted && !WideToSystemText(folder, &systemFolder)) check = FolderNotInCodePage;
    if (check == FolderAccepted && systemFolder.size() > static_cast<size_t>(kInstallFolderMaxTyped))
        check = FolderTooLong;
    if (check != FolderAccepted) {
        UiMessageBox(dialog, SetupText(FolderMessage(check)), kSetupMessageTitle, MB_OK | MB_ICONWARNING);
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        return;
    }
    lstrcpynA(setup.session->installFolder, FinishInstallFolder(systemFolder).c_str(), kInstallFolderSize);
    EndDialog(dialog, kSetupChoseInstall);
}

// The folder proposed: the earlier installation's, else the Program Files folder's.
std::wstring ProposedFolder(const InstallationRecord& previous) {
    std::string folder = previous.folder;
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return SystemTextToWide(previous.found && !folder.empty() ? folder : ProgramFilesFolder());
}

void FillLanguageList(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_SETUP_LANGUAGE);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("English"));
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Russian"));
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    SetUiLanguage(UiEnglish);
}

void ApplySetupLanguage(SetupDialog& setup) {
    HWND dialog = setup.window;
    LRESULT selected = SendDlgItemMessageA(dialog, IDC_SETUP_LANGUAGE, CB_GETCURSEL, 0, 0);
    UiLanguage language = CurrentUiLanguage();
    if (selected == 0) language = UiEnglish;
    if (selected == 1) language = UiRussian;
    SetUiLanguage(language);
    SetUiWindowText(dialog, SetupText(SetupStrCaption));
    SetDlgItemUiText(dialog, IDC_SETUP_CANCEL, SetupText(SetupStrCancel));
    SetDlgItemUiText(dialog, IDC_SETUP_INSTALL, SetupText(SetupStrInstall));
    SetDlgItemUiText(dialog, IDC_SETUP_MAKER, SetupText(SetupStrMakerLine));
    SetDlgItemUiText(dialog, IDC_SETUP_BROWSE, SetupText(SetupStrBrowse));
    SetDlgItemUiText(dialog, IDC_SETUP_FOLDER_LABEL, SetupText(SetupStrFolderPrompt));
    SetDlgItemUiText(dialog, IDC_SETUP_VERSION, SetupText(SetupStrVersion));
    SetDlgItemUiText(dialog, IDC_SETUP_LANGUAGE_LABEL, SetupText(SetupStrLanguage));
    lstrcpynW(setup.welcomeText, UiTextToWide(SetupText(SetupStrWelcome)).c_str(),
              sizeof setup.welcomeText / sizeof setup.welcomeText[0]);
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
}

BOOL InitSetupDialog(SetupDialog& setup) {
    HWND dialog = setup.window;
    InstallationRecord& previous = setup.session->previous;
    LoadSetupStrings();
    previous = ReadInstallationRecord();
    FillLanguageList(dialog);
    // Over an earlier installation, its language is the one proposed.
    if (previous.found && previous.language == UiRussian)
        SendDlgItemMessageA(dialog, IDC_SETUP_LANGUAGE, CB_SETCURSEL, 1, 0);
    ApplySetupLanguage(setup);
    int dpi = ScreenDpi(dialog);
    setup.welcomeFont = CreateWelcomeFont(dpi);
    ScalePicture(setup, dpi);
    SetDlgItemTextW(dialog, IDC_SETUP_FOLDER, ProposedFolder(previous).c_str());
    // The program's icon on the title bar and the task bar, each in its own size.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HANDLE bigIcon = LoadImageA(instance, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON,
                                GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0);
    HANDLE smallIcon = LoadImageA(instance, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON,
                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0);
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SetupDialog* setup = SetupDialogOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        setup = new SetupDialog{dialog, reinterpret_cast<SetupSession*>(lParam), {}, nullptr, nullptr};
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(setup));
        return InitSetupDialog(*setup);
    case WM_PAINT:
        if (setup == nullptr) break;
        PaintWelcome(*setup);
        return TRUE;
    case WM_COMMAND:
        if (setup == nullptr) break;
        switch (LOWORD(wParam)) {
        case IDC_SETUP_INSTALL:
            ChooseInstall(*setup);
            return TRUE;
        case IDC_SETUP_CANCEL:
        case IDCANCEL:
            if (ConfirmCancel(dialog)) EndDialog(dialog, kSetupCancelled);
            return TRUE;
        case IDC_SETUP_BROWSE:
            BrowseForFolder(dialog);
            return TRUE;
        case IDC_SETUP_LANGUAGE:
            if (HIWORD(wParam) == CBN_SELCHANGE) ApplySetupLanguage(*setup);
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        if (setup) {
            if (setup->welcomeFont) DeleteObject(setup->welcomeFont);
            if (setup->scaledPicture) DeleteObject(setup->scaledPicture);
            SetWindowLongPtrW(dialog, DWLP_USER, 0);
            delete setup;
        }
        break;
    }
    return FALSE;
}
