// The installer's unpacking thread: turns the packed Moon map in the install folder into
// its texture and the relief's pack into the relief file (names in moon_map_files.h),
// deletes the packs and reports to the progress dialog.
#ifndef SELENARIUM_UNPACKER_UNPACK_WORKER_H
#define SELENARIUM_UNPACKER_UNPACK_WORKER_H

#include <windows.h>

enum {
    kUnpackAnimationTimer = 1,  // progress dialog timer the worker stops
    kUnpackProgressBar = 1025,  // progress bar the worker sets to 100
    kUnpackOutcomeCommand = 1,  // WM_COMMAND id; lParam carries the outcome (1 or 0)
};

// What the worker reads, fixed before the thread starts and kept until the process ends
// (the worker may still run when a cancelled dialog is gone).
struct UnpackWorkerInput {
    HWND dialog;               // the progress dialog
    char installFolder[320];   // ending with a backslash (the setup dialog takes 298 characters)
    bool extractionSucceeded;  // every payload file was written
};

// The worker's input for a dialog, an install folder and the extraction's outcome.
void SetUnpackWorkerInput(UnpackWorkerInput& input, HWND dialog, const char* installFolder,
                          bool extractionSucceeded);

// Thread procedure; `workerInput` is an UnpackWorkerInput. Stops timer 1, sets the
// progress bar to 100, hides the dialog and sends it WM_COMMAND(1) with lParam 1 when the
// extraction and both unpackings succeeded, else 0 (the relief is unpacked only after the
// map). Returns 0.
DWORD WINAPI UnpackWorker(LPVOID workerInput);

#endif
