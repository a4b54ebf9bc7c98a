// Opening and removing files by the paths both programs keep: text in the system's code
// page, as the registry and the install folder hold them, and possibly longer than the
// classic 260-character limit of the Windows file calls (the installer accepts folders of
// up to 298 characters). Portable header; each platform has its own implementation.
#ifndef SELENARIUM_DATA_FILES_PATH_FILE_H
#define SELENARIUM_DATA_FILES_PATH_FILE_H

#include <cstdio>

// As std::fopen.
std::FILE* OpenPathFile(const char* path, const char* mode);

// As std::remove: true when the file is gone.
bool RemovePathFile(const char* path);

#endif
