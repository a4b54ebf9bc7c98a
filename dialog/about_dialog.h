// The about box: the product's name and version, the maker's line, web and mail links
// (Windows edge).
#ifndef SELENARIUM_DIALOG_ABOUT_DIALOG_H
#define SELENARIUM_DIALOG_ABOUT_DIALOG_H

#include <windows.h>

// The procedure of the about box (IDD_ABOUT_BOX).
INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

#endif
