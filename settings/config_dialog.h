// The configuration dialog's state and operations (Windows edge). One dialog per
// process; its procedure is SceneConfigDialogProc (shell/scene_interface.h).
#ifndef SELENARIUM_SETTINGS_CONFIG_DIALOG_H
#define SELENARIUM_SETTINGS_CONFIG_DIALOG_H

#include <windows.h>

#include "settings/coordinates.h"
#include "settings/place_file.h"
#include "settings/ui_strings.h"

struct ConfigDialogState {
    HWND dialog;
    double latitude;    // degrees, north positive
    double longitude;   // degrees, east positive
    PlaceList* places;  // the list of the current language
};

// The process-wide dialog state.
ConfigDialogState& DialogState();

// Dialog operations.
void InitLanguageBox(HWND dialog);
void ChangeLanguage(HWND dialog);
void ApplyDialogLabels(HWND dialog, double latitude, double longitude);
void ShowCoordinates();
// Checks the six coordinate edits; when they are sound, sets latitude and longitude from
// them and the hemisphere buttons.
CoordinateCheck ReadCoordinateEdits();
// Reads the coordinate edits; false, after telling the user which field to put right and
// putting the focus there, when one is not a number of its range or the place is off the
// globe.
bool ReadPlaceWithinRange();
void ToggleLatitudeHemisphere();
void ToggleLongitudeHemisphere();
void SetDlgItemUiString(HWND dialog, int controlId, int stringId);

// City list operations on the city box.
void LoadPlaceList();
void FillPlaceBox();
void SelectPlace(int boxIndex);
int DefaultCityIndex();
void AddPlace();
void DeletePlace();
// The city whose full name is typed in the box's edit field becomes the place, as a click
// on it would make it; true when that changed the current city.
bool ApplyTypedCity();
// A name inserted into (delta 1) or removed from (delta -1) the city box at a position:
// Cancel then puts back the same city as current, not the one that took its position.
void NoteCityBoxChange(int position, int delta);

// A message box over the dialog.
int ShowDialogMessage(const char* text, const char* caption, UINT style);
// The focus to a control of the dialog, its text selected as the Tab key leaves it.
void FocusDialogControl(int id);

INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

#endif
