// Which Windows family the saver runs on. A run may be told otherwise (SaverFamily), so
// tests exercise the Windows 9x paths on another system.
#include "win9x_family.h"

#include <windows.h>
#include <string.h>

bool DetectWin9xFamily() {
    OSVERSIONINFOA info;
    memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}
