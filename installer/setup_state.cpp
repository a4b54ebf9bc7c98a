#include "installer/setup_state.h"

char InstallFolder[kInstallFolderSize];
char ScreenSaverPath[kScreenSaverPathSize];
bool ExtractionOutcome = false;
InstallationRecord PreviousInstallation;
