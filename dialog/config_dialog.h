// The configuration dialog's state and operations (Windows edge). The state lives on the
// dialog (DWLP_USER) from WM_INITDIALOG until the dialog is destroyed; every operation takes
// it. The dialog's procedure is ConfigDialogProc.
#ifndef SELENARIUM_DIALOG_CONFIG_DIALOG_H
#define SELENARIUM_DIALOG_CONFIG_DIALOG_H

#include <windows.h>

#include <vector>

#include "data_files/place_file.h"
#include "dialog/coordinates.h"
#include "settings/saved_settings.h"
#include "strings/ui_strings.h"

struct ConfigDialogState {
    HWND dialog;
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
    PlaceList places;  // the list of the current language
    // Every setting the dialog may write, as it was when the dialog opened: Cancel puts
    // them back.
    std::vector<SavedSetting> opening;
    // Values of the user's key that could not be read when the dialog opened: the dialog
    // shows their defaults but writes none of them until the user changes that setting.
    std::vector<const char*> held;
    // The writes under way follow from the opening, a reload or OK, not from the user
    // changing a setting: held values are not written.
    bool automatic;
};

// The procedure of configuration dialog 2003.
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog operations.
void InitLanguageBox(HWND dialog);
void ChangeLanguage(ConfigDialogState& s);
void ApplyDialogLabels(HWND dialog, double latitude, double longitude);
void ShowCoordinates(ConfigDialogState& s);
// Checks the six coordinate edits; when they are sound, sets latitude and longitude from
// them and the hemisphere buttons.
CoordinateCheck ReadCoordinateEdits(ConfigDialogState& s);
// Reads the coordinate edits; false, after telling the user which field to put right and
// putting the focus there, when one is not a number of its range or the place is off the
// globe.
bool ReadPlaceWithinRange(ConfigDialogState& s);
void ToggleLatitudeHemisphere(ConfigDialogState& s);
void ToggleLongitudeHemisphere(ConfigDialogState& s);
void SetDlgItemUiString(HWND dialog, int controlId, int stringId);

// City list operations on the city box.
void LoadPlaceList(ConfigDialogState& s);
void FillPlaceBox(ConfigDialogState& s);
void SelectPlace(ConfigDialogState& s, int boxIndex);
int DefaultCityIndex(ConfigDialogState& s);
void AddPlace(ConfigDialogState& s);
void DeletePlace(ConfigDialogState& s);
// The city whose full name is typed in the box's edit field becomes the place, as a click
// on it would make it; true when that changed the current city.
bool ApplyTypedCity(ConfigDialogState& s);
// A name inserted into (delta 1) or removed from (delta -1) the city box at a position:
// Cancel then puts back the same city as current, not the one that took its position.
void NoteCityBoxChange(ConfigDialogState& s, int position, int delta);

// Writes a setting. A held value is written only when the user changed it (no automatic
// step is under way), and from then on is no longer held.
void StoreDialogSetting(ConfigDialogState& s, const char* name, const void* data, unsigned long size);
// The user changed the setting: later writes of it go through even when it was held.
void ReleaseSetting(ConfigDialogState& s, const char* name);

// A message box over the dialog.
int ShowDialogMessage(const ConfigDialogState& s, const char* text, const char* caption, UINT style);
// The focus to a control of the dialog, its text selected as the Tab key leaves it.
void FocusDialogControl(const ConfigDialogState& s, int id);

INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

#endif
