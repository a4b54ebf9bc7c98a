// The configuration dialog's coordinate fields: the six edits of degrees, minutes and
// seconds and the two hemisphere buttons (Windows edge; the arithmetic is in
// dialog/coordinates.h).
#ifndef SELENARIUM_DIALOG_COORDINATE_EDITS_H
#define SELENARIUM_DIALOG_COORDINATE_EDITS_H

#include <windows.h>

#include "dialog/config_dialog_state.h"

// The hemisphere buttons' texts for a place.
void ShowHemispheres(HWND dialog, double latitude, double longitude);
// Shows the state's place in the edits and the buttons, and stores it.
void ShowCoordinates(ConfigDialogState& s);
// Reads the coordinate edits; false, after telling the user which field to put right and
// putting the focus there, when one is not a number of its range or the place is off the
// globe. When they are sound, the state's place is set from them and the buttons.
bool ReadPlaceWithinRange(ConfigDialogState& s);
void ToggleLatitudeHemisphere(ConfigDialogState& s);
void ToggleLongitudeHemisphere(ConfigDialogState& s);

#endif
