// The configuration dialog's city box and the city file of the current language (Windows
// edge).
#ifndef SELENARIUM_DIALOG_PLACE_BOX_H
#define SELENARIUM_DIALOG_PLACE_BOX_H

#include "dialog/config_dialog_state.h"

// Loads the list of the current language into the box and selects the current city, or
// the time zone's default one, unless the place is the user's own.
void FillPlaceBox(ConfigDialogState& s);
// The city at a box position becomes the place.
void SelectPlace(ConfigDialogState& s, int boxIndex);
// Adds the typed name at the place of the coordinate edits to the list and its file.
void AddPlace(ConfigDialogState& s);
// Deletes the typed or chosen city from the list and its file.
void DeletePlace(ConfigDialogState& s);
// The city whose full name is typed in the box's edit field becomes the place, as a click
// on it would make it; true when that changed the current city.
bool ApplyTypedCity(ConfigDialogState& s);

#endif
