// UnpackWorker: the installer's unpacking thread and its report to the progress dialog.
#include "unpack_worker.h"

#include <commctrl.h>
#include <cstdio>
#include <cstring>

#include "settings/path_file.h"
#include "unpacker/moon_map_files.h"
#include "unpack_picture.h"
#include "unpacker/relief_pack.h"

namespace {

// Fixed by the dialog thread before the worker starts; only read afterwards. The setup
// dialog takes a folder of up to 298 characters and a backslash.
char gInstallFolder[320];
bool gExtractionSucceeded;

}  // namespace

void SetUnpackWorkerInput(const char* installFolder, bool extractionSucceeded) {
    std::snprintf(gInstallFolder, sizeof(gInstallFolder), "%s", installFolder ? installFolder : "");
    gExtractionSucceeded = extractionSucceeded;
}

DWORD WINAPI UnpackWorker(LPVOID dialogWindow) {
    HWND dialog = static_cast<HWND>(dialogWindow);
    char packedPath[sizeof(gInstallFolder) + 64];
    char texturePath[sizeof(gInstallFolder) + 64];
    std::snprintf(packedPath, sizeof(packedPath), "%s%s", gInstallFolder, kMoonMapPackName);
    std::snprintf(texturePath, sizeof(texturePath), "%s%s", gInstallFolder, kMoonMapTextureName);
    // The report has no reader in a windowed program.
    long unpacked = UnpackPicture(packedPath, texturePath, nullptr);
    RemovePathFile(packedPath);
    // The relief beside the map; without the map there is no installation to light.
    std::snprintf(packedPath, sizeof(packedPath), "%s%s", gInstallFolder, kMoonReliefPackName);
    std::snprintf(texturePath, sizeof(texturePath), "%s%s", gInstallFolder, kMoonReliefName);
    const bool relief = unpacked > 0 && UnpackRelief(packedPath, texturePath);
    RemovePathFile(packedPath);
    KillTimer(dialog, kUnpackAnimationTimer);
    SendDlgItemMessageA(dialog, kUnpackProgressBar, PBM_SETPOS, 100, 0);
    ShowWindow(dialog, SW_HIDE);
    const LPARAM outcome = (gExtractionSucceeded && unpacked > 0 && relief) ? 1 : 0;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUnpackOutcomeCommand, 0), outcome);
    return 0;
}
