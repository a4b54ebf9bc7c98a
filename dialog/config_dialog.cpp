// The configuration dialog: labels in the current language, the switches, the language
// box, and the command table.
#include "dialog/config_dialog.h"

#include "dialog/about_dialog.h"
#include "dialog/config_dialog_state.h"
#include "dialog/coordinate_edits.h"
#include "dialog/dialog_ids.h"
#include "dialog/place_box.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "settings/stored_setting.h"
#include "strings/ui_text_win.h"

namespace {

// Every setting the dialog may write; Cancel puts them back as they were at the start.
const char* const kDialogSettings[] = {
    kSettingLanguage,   kSettingShowStar,           kSettingShowText,
    kSettingSkyView,    kSettingLatitude,           kSettingLongitude,
    kSettingPlaceOther, kSettingCityCurrentEnglish, kSettingCityCurrentRussian};

// Posted when the city box loses the focus, so the new focus is known when it arrives.
constexpr UINT kMsgCityBoxLeft = WM_APP + 0x20;

void StoreByteSetting(ConfigDialogState& s, const char* name, unsigned char value) {
    StoreDialogSetting(s, name, &value, 1);
}

StoredSetting Stored(const char* name) { return ReadStoredSetting(kSettingsSubKey, name); }

// A stored coordinate replaces the default only when it is a usable angle.
void ReadCoordinateSetting(const char* name, SettingKind kind, double* value) {
    AngleFromStored(Stored(name), kind, value);
}

// The values the user has but that cannot be read: the dialog keeps its hands off them.
void NoteHeldSettings(ConfigDialogState& s) {
    s.held.clear();
    for (const char* name : kDialogSettings) {
        StoredSetting stored = Stored(name);
        if (stored.usersOwn && !StoredSettingReadable(name, stored)) s.held.push_back(name);
    }
}

// Checked when the switch is on, as the screensaver reads it.
void ReadSwitch(HWND dialog, int id, const char* name) {
    bool on = true;
    SwitchFromStored(Stored(name), &on);
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void StoreSwitch(ConfigDialogState& s, int id, const char* name) {
    StoreByteSetting(s, name, static_cast<unsigned char>(IsDlgButtonChecked(s.dialog, id) & 1));
}

void ReadSkyView(HWND dialog) {
    int value = kDefaultSkyView;
    IntegerFromStored(Stored(kSettingSkyView), &value);
    CheckDlgButton(dialog, IDC_SKY_VIEW, SkyViewFromSetting(value) ? BST_CHECKED : BST_UNCHECKED);
}

void StoreSkyView(ConfigDialogState& s) {
    int value = IsDlgButtonChecked(s.dialog, IDC_SKY_VIEW) == BST_CHECKED ? 1 : 0;
    StoreDialogSetting(s, kSettingSkyView, &value, sizeof value);
}

// Centred on the work area of the parent's monitor, or of the primary one without a
// parent.
void CentreDialog(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    POINT origin = {0, 0};
    HMONITOR monitor = owner != nullptr ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                        : MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info;
    info.cbSize = sizeof info;
    RECT box;
    if (!GetMonitorInfoW(monitor, &info) || !GetWindowRect(dialog, &box)) return;
    const RECT& work = info.rcWork;
    int width = box.right - box.left;
    int height = box.bottom - box.top;
    int x = work.left + (work.right - work.left - width) / 2;
    int y = work.top + (work.bottom - work.top - height) / 2;
    // A dialog larger than the work area keeps its caption on the screen.
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SaveOpeningSettings(ConfigDialogState& s) {
    s.opening.clear();
    for (const char* name : kDialogSettings) s.opening.push_back(SaveSetting(kSettingsSubKey, name));
}

void RestoreOpeningSettings(const ConfigDialogState& s) {
    for (const SavedSetting& saved : s.opening) RestoreSetting(kSettingsSubKey, saved);
}

// The control shows the plain text of the string table (no access key).
void SetDlgItemUiString(HWND dialog, int controlId, int stringId) {
    SetDlgItemUiText(dialog, controlId, UiString(stringId));
}

// The two languages, the stored one chosen; it becomes the dialog's language.
void InitLanguageBox(HWND dialog) {
    int value = ReadLanguageSetting();
    HWND box = GetDlgItem(dialog, IDC_LANGUAGE_BOX);
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("English"));
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Russian"));
    SendMessageA(box, CB_SETCURSEL, (value == 0 || value == 1) ? value : -1, 0);
    SetUiLanguage(LanguageFromSetting(value, CurrentUiLanguage()));
}

void ApplyDialogLabels(HWND dialog, double latitude, double longitude) {
    SetUiWindowText(dialog, UiString(StrDialogTitle));
    SetDlgItemLabel(dialog, IDC_SHOW_STARS, StrShowStars);
    SetDlgItemLabel(dialog, IDC_SHOW_TEXT, StrShowText);
    SetDlgItemLabel(dialog, IDC_SKY_VIEW, StrSkyView);
    SetDlgItemLabel(dialog, IDC_PLACE_GROUP, StrObserverPlace);
    SetDlgItemLabel(dialog, IDC_LATITUDE_LABEL, StrLatitude);
    SetDlgItemLabel(dialog, IDC_LONGITUDE_LABEL, StrLongitude);
    ShowHemispheres(dialog, latitude, longitude);
    SetDlgItemLabel(dialog, IDC_CITY_LABEL, StrCityList);
    SetDlgItemLabel(dialog, IDC_ADD_PLACE, StrAddPlace);
    SetDlgItemLabel(dialog, IDC_DELETE_PLACE, StrDeletePlace);
    SetDlgItemUiString(dialog, IDC_DMS_HEADER, StrDmsHeader);
    SetDlgItemLabel(dialog, IDC_LANGUAGE_LABEL, StrLanguage);
    SetDlgItemLabel(dialog, IDC_ABOUT, StrAbout);
    SetDlgItemUiString(dialog, IDCANCEL, StrCancel);
}

// The language the user chose: the labels, the setting and the city list follow it.
void ChangeLanguage(ConfigDialogState& s) {
    HWND dialog = s.dialog;
    int selection = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LANGUAGE_BOX, CB_GETCURSEL, 0, 0));
    SetUiLanguage(LanguageFromSetting(selection, CurrentUiLanguage()));
    ApplyDialogLabels(dialog, s.latitude, s.longitude);
    StoreDialogSetting(s, kSettingLanguage, &selection, sizeof selection);
    FillPlaceBox(s);
}

void InitDialog(ConfigDialogState& s) {
    HWND dialog = s.dialog;
    // Before anything is read: reading the language may already write it.
    SaveOpeningSettings(s);
    NoteHeldSettings(s);
    s.automatic = true;
    InitLanguageBox(dialog);
    LoadUiStrings();
    ApplyDialogLabels(dialog, s.latitude, s.longitude);
    ReadCoordinateSetting(kSettingLatitude, SettingKind::Latitude, &s.latitude);
    ReadCoordinateSetting(kSettingLongitude, SettingKind::Longitude, &s.longitude);
    // No limit on the field: a name too long for the list is refused with a message
    // rather than cut silently while it is typed or pasted.
    SendDlgItemMessageW(dialog, IDC_CITY_BOX, CB_LIMITTEXT, 0, 0);
    ShowCoordinates(s);
    FillPlaceBox(s);
    ReadSwitch(dialog, IDC_SHOW_STARS, kSettingShowStar);
    ReadSwitch(dialog, IDC_SHOW_TEXT, kSettingShowText);
    ReadSkyView(dialog);
    s.automatic = false;
    CentreDialog(dialog);
    SetFocus(GetNextDlgTabItem(dialog, nullptr, FALSE));
}

bool CityBoxHasFocus(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_CITY_BOX);
    HWND focus = GetFocus();
    return focus != nullptr && (focus == box || IsChild(box, focus));
}

void OnOk(ConfigDialogState& s) {
    HWND dialog = s.dialog;
    // Enter in the city box chooses the city typed there; the next Enter is OK.
    if (CityBoxHasFocus(dialog) && ApplyTypedCity(s)) return;
    if (!ReadPlaceWithinRange(s)) return;
    // A coordinate the dialog could not read stays as it is unless the user changed it.
    s.automatic = true;
    StoreDialogSetting(s, kSettingLatitude, &s.latitude, sizeof s.latitude);
    StoreDialogSetting(s, kSettingLongitude, &s.longitude, sizeof s.longitude);
    s.automatic = false;
    EndDialog(dialog, 1);
}

void OnCommand(ConfigDialogState& s, int id, int notification) {
    HWND dialog = s.dialog;
    switch (id) {
    case IDOK:
        OnOk(s);
        break;
    case IDCANCEL:
        RestoreOpeningSettings(s);
        EndDialog(dialog, 2);
        break;
    case IDC_CITY_BOX:
        if (notification == CBN_SELCHANGE) {
            SelectPlace(s, static_cast<int>(SendDlgItemMessageA(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0)));
            StoreByteSetting(s, kSettingPlaceOther, 0);
        } else if (notification == CBN_KILLFOCUS) {
            PostMessageW(dialog, kMsgCityBoxLeft, 0, 0);
        }
        break;
    case IDC_LAT_DEGREES:
    case IDC_LAT_MINUTES:
    case IDC_LAT_SECONDS:
    case IDC_LON_DEGREES:
    case IDC_LON_MINUTES:
    case IDC_LON_SECONDS:
        if (SendDlgItemMessageA(dialog, id, EM_GETMODIFY, 0, 0)) {
            SendDlgItemMessageA(dialog, id, EM_SETMODIFY, FALSE, 0);
            // The typed coordinate is stored by OK.
            ReleaseSetting(s, id <= IDC_LAT_SECONDS ? kSettingLatitude : kSettingLongitude);
            StoreByteSetting(s, kSettingPlaceOther, 1);
        }
        break;
    case IDC_LAT_HEMISPHERE:
        ToggleLatitudeHemisphere(s);
        ReleaseSetting(s, kSettingLatitude);
        StoreByteSetting(s, kSettingPlaceOther, 1);
        break;
    case IDC_LON_HEMISPHERE:
        ToggleLongitudeHemisphere(s);
        ReleaseSetting(s, kSettingLongitude);
        StoreByteSetting(s, kSettingPlaceOther, 1);
        break;
    case IDC_SHOW_STARS:
        StoreSwitch(s, IDC_SHOW_STARS, kSettingShowStar);
        break;
    case IDC_SHOW_TEXT:
        StoreSwitch(s, IDC_SHOW_TEXT, kSettingShowText);
        break;
    case IDC_SKY_VIEW:
        StoreSkyView(s);
        break;
    case IDC_ADD_PLACE:
        AddPlace(s);
        break;
    case IDC_DELETE_PLACE:
        DeletePlace(s);
        break;
    case IDC_LANGUAGE_BOX:
        if (notification == CBN_SELCHANGE) ChangeLanguage(s);
        break;
    case IDC_ABOUT:
        DialogBoxParamW(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)),
                        MAKEINTRESOURCEW(IDD_ABOUT_BOX), dialog, AboutDialogProc, 0);
        break;
    default:
        break;
    }
}

}  // namespace

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    ConfigDialogState* state = reinterpret_cast<ConfigDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        state = new ConfigDialogState();
        state->dialog = dialog;
        state->latitude = kDialogDefaultLatitude;
        state->longitude = kDialogDefaultLongitude;
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        InitDialog(*state);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        delete state;
        return 0;
    case WM_COMMAND:
        if (state == nullptr) return 0;
        OnCommand(*state, LOWORD(wParam), HIWORD(wParam));
        return 1;
    case kMsgCityBoxLeft: {
        if (state == nullptr) return 0;
        // Only when the user went on within the dialog, not to a message box or away.
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(dialog, focus) && !CityBoxHasFocus(dialog)) ApplyTypedCity(*state);
        return 1;
    }
    default:
        return 0;
    }
}
