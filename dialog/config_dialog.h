// The configuration dialog (Windows edge): the switches, the language, the observer's
// place and the city list, written to the settings as the user changes them and put back
// by Cancel.
#ifndef SELENARIUM_DIALOG_CONFIG_DIALOG_H
#define SELENARIUM_DIALOG_CONFIG_DIALOG_H

#include <windows.h>

// The procedure of the configuration dialog (IDD_CONFIG_DIALOG, dialog/dialog_ids.h).
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
