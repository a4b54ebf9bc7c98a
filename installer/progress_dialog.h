// The progress dialog: seeds the settings, writes the payload, runs the unpacking worker
// and reports the outcome.
#ifndef SELENARIUM_PROGRESS_DIALOG_H
#define SELENARIUM_PROGRESS_DIALOG_H

#include <windows.h>

// Window timers of the progress dialog.
constexpr UINT_PTR kProgressAnimationTimer = 1;  // moves the bar while the picture unpacks
constexpr UINT_PTR kProgressExtractTimer = 2;    // writes the payload files once
constexpr UINT_PTR kProgressUnpackTimer = 3;     // starts the unpacking worker once

// The dialog's init parameter is the run's SetupSession.
INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
