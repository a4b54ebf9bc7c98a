// One run of the installer: what the setup dialog chose and the progress dialog did, owned
// by the program's entry and passed to each dialog (which keeps it as DWLP_USER) and to the
// unpacking thread.
#ifndef SELENARIUM_SETUP_STATE_H
#define SELENARIUM_SETUP_STATE_H

#include "installer/machine_install.h"
#include "unpacker/unpack_worker.h"

// 298 typed characters, the appended backslash and the terminating zero.
constexpr int kInstallFolderSize = 300;
constexpr int kScreenSaverPathSize = 520;

struct SetupSession {
    char installFolder[kInstallFolderSize];      // always ends with a backslash
    char screenSaverPath[kScreenSaverPathSize];  // system folder + "\Selenarium.scr"
    bool extracted;                              // every payload file was written
    // The installation this run replaces (found false for a first one); read once when the
    // setup dialog opens.
    InstallationRecord previous;
    UnpackWorkerInput unpack;  // the unpacking thread's, fixed when it starts
};

#endif
