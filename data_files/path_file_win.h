// The Windows side of path_file.h: a path of the system's code page as the wide-character
// file calls take it.
#ifndef SELENARIUM_DATA_FILES_PATH_FILE_WIN_H
#define SELENARIUM_DATA_FILES_PATH_FILE_WIN_H

#include <string>

#include "data_files/path_file.h"

// Text of the system's code page (file names, paths) in UTF-16.
std::wstring SystemTextToWide(const std::string& text);

// The path in UTF-16. A full drive path ("C:\...") too long for the classic file calls
// gets the "\\?\" prefix that lifts their limit; it is used only for a path without "/"
// and without "." or ".." levels, which that prefix would not resolve.
std::wstring WideFilePath(const char* path);

#endif
