// The primary monitor in a window's client pixels. The primary monitor starts at the
// screen origin; a window over every monitor starts left of or above it when another
// monitor lies there.
#ifndef SELENARIUM_SHELL_PRIMARY_MONITOR_H
#define SELENARIUM_SHELL_PRIMARY_MONITOR_H

#include <windows.h>

inline void PrimaryMonitorInClient(HWND hwnd, RECT* area) {
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    SetRect(area, -origin.x, -origin.y, GetSystemMetrics(SM_CXSCREEN) - origin.x,
            GetSystemMetrics(SM_CYSCREEN) - origin.y);
}

#endif
