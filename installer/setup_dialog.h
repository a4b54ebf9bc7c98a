// The setup dialog: language, install folder, Install and Cancel.
#ifndef SELENARIUM_SETUP_DIALOG_H
#define SELENARIUM_SETUP_DIALOG_H

#include <windows.h>

// Ends the setup dialog when the user chose Install (the session's installFolder is then
// set). The dialog's init parameter is the run's SetupSession.
constexpr INT_PTR kSetupChoseInstall = 1;
constexpr INT_PTR kSetupCancelled = 2;

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
