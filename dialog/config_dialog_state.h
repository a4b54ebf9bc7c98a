// The configuration dialog's state, and what every part of the dialog does with it: writing
// a setting under the rule of held values, keeping Cancel's record of the city box, labels,
// messages and the focus (Windows edge). The state lives on the dialog (DWLP_USER) from
// WM_INITDIALOG until the dialog is destroyed; every operation takes it.
#ifndef SELENARIUM_DIALOG_CONFIG_DIALOG_STATE_H
#define SELENARIUM_DIALOG_CONFIG_DIALOG_STATE_H

#include <windows.h>

#include <vector>

#include "data_files/place_file.h"
#include "settings/saved_settings.h"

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

// Writes a setting. A held value is written only when the user changed it (no automatic
// step is under way), and from then on is no longer held.
void StoreDialogSetting(ConfigDialogState& s, const char* name, const void* data, unsigned long size);
// The user changed the setting: later writes of it go through even when it was held.
void ReleaseSetting(ConfigDialogState& s, const char* name);

// A name inserted into (delta 1) or removed from (delta -1) the city box at a position:
// Cancel then puts back the same city as current, not the one that took its position.
void NoteCityBoxChange(ConfigDialogState& s, int position, int delta);

// The control's label in the current language, with its access key.
void SetDlgItemLabel(HWND dialog, int controlId, int stringId);

// A message box over the dialog.
int ShowDialogMessage(const ConfigDialogState& s, const char* text, const char* caption, UINT style);
// The focus to a control of the dialog, its text selected as the Tab key leaves it.
void FocusDialogControl(const ConfigDialogState& s, int id);

#endif
