// UnpackWorker: the installer's unpacking thread and its report to the progress dialog.
#include "unpack_worker.h"

#include <commctrl.h>
#include <cstdio>
#include <cstring>

#include "unpack_picture.h"
#include "data_files/path_file.h"
#include "unpacker/moon_map_files.h"
#include "unpacker/relief_pack.h"

void SetUnpackWorkerInput(UnpackWorkerInput& input, HWND dialog, const char* installFolder,
                          bool extractionSucceeded) {
    input.dialog = dialog;
    std::snprintf(input.installFolder, sizeof(input.installFolder), "%s", installFolder ? installFolder : "");
    input.extractionSucceeded = extractionSucceeded;
}

DWORD WINAPI UnpackWorker(LPVOID workerInput) {
    const UnpackWorkerInput& input = *static_cast<const UnpackWorkerInput*>(workerInput);
    HWND dialog = input.dialog;
    const char* installFolder = input.installFolder;
    char packedPath[sizeof(input.installFolder) + 64];
    char texturePath[sizeof(input.installFolder) + 64];
    std::snprintf(packedPath, sizeof(packedPath), "%s%s", installFolder, kMoonMapPackName);
    std::snprintf(texturePath, sizeof(texturePath), "%s%s", installFolder, kMoonMapTextureName);
    // The report has no reader in a windowed program.
    long unpacked = UnpackPicture(packedPath, texturePath, nullptr);
    RemovePathFile(packedPath);
    // The relief beside the map; without the map there is no installation to light.
    std::snprintf(packedPath, sizeof(packedPath), "%s%s", installFolder, kMoonReliefPackName);
    std::snprintf(texturePath, sizeof(texturePath), "%s%s", installFolder, kMoonReliefName);
    const bool relief = unpacked > 0 && UnpackRelief(packedPath, texturePath);
    RemovePathFile(packedPath);
    KillTimer(dialog, kUnpackAnimationTimer);
    SendDlgItemMessageA(dialog, kUnpackProgressBar, PBM_SETPOS, 100, 0);
    ShowWindow(dialog, SW_HIDE);
    const LPARAM outcome = (input.extractionSucceeded && unpacked > 0 && relief) ? 1 : 0;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUnpackOutcomeCommand, 0), outcome);
    return 0;
}
