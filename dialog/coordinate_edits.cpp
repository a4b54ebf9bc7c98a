// The coordinate edits and hemisphere buttons of the configuration dialog.
#include "dialog/coordinate_edits.h"

#include <stdio.h>

#include <string>

#include "dialog/coordinates.h"
#include "dialog/dialog_ids.h"
#include "dialog/dialog_labels.h"
#include "settings/settings_names.h"
#include "strings/ui_text_win.h"

namespace {

const int kCoordinateEdits[CoordinateFieldCount] = {IDC_LAT_DEGREES, IDC_LAT_MINUTES, IDC_LAT_SECONDS,
                                                    IDC_LON_DEGREES, IDC_LON_MINUTES, IDC_LON_SECONDS};
// Each field as a message names it: the coordinate, then the unit.
const int kFieldNames[CoordinateFieldCount][2] = {
    {StrLatitude, StrDegrees},  {StrLatitude, StrMinutes},  {StrLatitude, StrSeconds},
    {StrLongitude, StrDegrees}, {StrLongitude, StrMinutes}, {StrLongitude, StrSeconds},
};

void SetEditNumber(HWND dialog, int id, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    SetDlgItemTextA(dialog, id, text);
}

// True when the button shows the given hemisphere's text of the current language.
bool ButtonShows(HWND dialog, int id, int stringId) {
    char text[64] = {0};
    GetDlgItemUiText(dialog, id, text, sizeof text);
    return DialogLabelText(stringId, CurrentUiLanguage()) == text;
}

// Checks the six coordinate edits; when they are sound, sets latitude and longitude from
// them and the hemisphere buttons.
CoordinateCheck ReadCoordinateEdits(ConfigDialogState& s) {
    std::string fields[CoordinateFieldCount];
    for (int i = 0; i < CoordinateFieldCount; ++i)
        GetUiWindowText(GetDlgItem(s.dialog, kCoordinateEdits[i]), 64, &fields[i]);
    CoordinateCheck check = CheckCoordinateFields(fields);
    if (check.problem != CoordinatesSound) return check;
    s.latitude = ButtonShows(s.dialog, IDC_LAT_HEMISPHERE, StrNorthern) ? check.latitude : -check.latitude;
    s.longitude = ButtonShows(s.dialog, IDC_LON_HEMISPHERE, StrEastern) ? check.longitude : -check.longitude;
    return check;
}

}  // namespace

void ShowHemispheres(HWND dialog, double latitude, double longitude) {
    SetDlgItemLabel(dialog, IDC_LAT_HEMISPHERE, latitude > 0 ? StrNorthern : StrSouthern);
    SetDlgItemLabel(dialog, IDC_LON_HEMISPHERE, longitude > 0 ? StrEastern : StrWestern);
}

void ShowCoordinates(ConfigDialogState& s) {
    DegreeParts la = SplitDegrees(s.latitude);
    DegreeParts lo = SplitDegrees(s.longitude);
    SetEditNumber(s.dialog, IDC_LAT_DEGREES, la.degrees);
    SetEditNumber(s.dialog, IDC_LAT_MINUTES, la.minutes);
    SetEditNumber(s.dialog, IDC_LAT_SECONDS, la.seconds);
    SetEditNumber(s.dialog, IDC_LON_DEGREES, lo.degrees);
    SetEditNumber(s.dialog, IDC_LON_MINUTES, lo.minutes);
    SetEditNumber(s.dialog, IDC_LON_SECONDS, lo.seconds);
    ShowHemispheres(s.dialog, s.latitude, s.longitude);
    StoreDialogSetting(s, kSettingLatitude, &s.latitude, sizeof s.latitude);
    StoreDialogSetting(s, kSettingLongitude, &s.longitude, sizeof s.longitude);
}

void ToggleLatitudeHemisphere(ConfigDialogState& s) {
    s.latitude = -s.latitude;
    SetDlgItemLabel(s.dialog, IDC_LAT_HEMISPHERE, s.latitude > 0 ? StrNorthern : StrSouthern);
}

void ToggleLongitudeHemisphere(ConfigDialogState& s) {
    s.longitude = -s.longitude;
    SetDlgItemLabel(s.dialog, IDC_LON_HEMISPHERE, s.longitude > 0 ? StrEastern : StrWestern);
}

bool ReadPlaceWithinRange(ConfigDialogState& s) {
    CoordinateCheck check = ReadCoordinateEdits(s);
    switch (check.problem) {
    case CoordinatesSound:
        return true;
    case FieldNotWhole: {
        char text[512];
        snprintf(text, sizeof text, UiString(StrFieldNotWhole), UiString(kFieldNames[check.field][0]),
                 UiString(kFieldNames[check.field][1]), CoordinateFieldMax(check.field));
        ShowDialogMessage(s, text, "Selenarium", MB_OK | MB_ICONWARNING);
        break;
    }
    case LongitudeOutOfRange:
        ShowDialogMessage(s, UiString(StrLongitudeRange), "Selenarium", MB_OK | MB_ICONWARNING);
        break;
    case LatitudeOutOfRange:
        ShowDialogMessage(s, UiString(StrLatitudeRange), "Selenarium", MB_OK | MB_ICONWARNING);
        break;
    }
    FocusDialogControl(s, kCoordinateEdits[check.field]);
    return false;
}
