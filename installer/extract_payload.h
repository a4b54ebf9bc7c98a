// Writes the payload files carried in the installer's resources.
#ifndef SELENARIUM_EXTRACT_PAYLOAD_H
#define SELENARIUM_EXTRACT_PAYLOAD_H

#include <windows.h>

#include <string>
#include <vector>

#include "installer/setup_state.h"

// The payload files' names in order (string resources 200 + i, their count in 104).
std::vector<std::string> ReadPayloadNames();

// Writes every payload file (the screensaver into the system folder, the city lists
// merged with the user's, the rest into the session's install folder), advancing the
// progress dialog's bar after each; true when all of them were written. A file that cannot
// be created is reported by name with Retry and Cancel. Sets the session's screenSaverPath.
bool ExtractPayload(HWND progressDialog, SetupSession& session);

#endif
