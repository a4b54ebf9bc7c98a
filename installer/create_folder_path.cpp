#include "installer/create_folder_path.h"

#include <windows.h>

#include <string>

#include "data_files/path_file_win.h"
#include "installer/install_plan.h"

namespace {

bool FolderExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CreateFolderPath(const char* path) {
    // Without a closing backslash, which the long-path form would take literally.
    std::string trimmed = path;
    if (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    std::wstring folder = WideFilePath(trimmed.c_str());
    if (CreateDirectoryW(folder.c_str(), nullptr) || FolderExists(folder)) return FolderExists(folder);
    // A parent is missing: make the levels from the root down; levels that already exist
    // simply fail to be created again. The levels are cut in UTF-16, where a backslash
    // cannot be the second byte of a double-byte letter.
    const std::wstring prefix = L"\\\\?\\";
    bool prefixed = folder.compare(0, prefix.size(), prefix) == 0;
    std::wstring wide = prefixed ? folder.substr(prefix.size()) : folder;
    for (const std::wstring& level : FolderPathLevels(wide)) {
        CreateDirectoryW(((prefixed ? prefix : std::wstring()) + level).c_str(), nullptr);
    }
    return FolderExists(folder);
}
