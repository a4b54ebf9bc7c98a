#include "data_files/path_file_win.h"

#include <windows.h>

#include <vector>

namespace {

// Paths from this length on may not fit the classic calls (a folder leaves room for an
// 8.3 file name below it).
const size_t kLongPathFrom = MAX_PATH - 12;

bool IsPlainDrivePath(const std::wstring& path) {
    if (path.size() < 3 || path[1] != L':' || path[2] != L'\\') return false;
    if (path.find(L'/') != std::wstring::npos) return false;
    size_t start = 3;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring level = path.substr(start, end - start);
        if (level == L"." || level == L"..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::wstring SystemTextToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return std::wstring(wide.data());
}

std::wstring WideFilePath(const char* path) {
    if (path == nullptr || path[0] == 0) return std::wstring();
    std::wstring result = SystemTextToWide(path);
    if (result.size() >= kLongPathFrom && IsPlainDrivePath(result)) result = L"\\\\?\\" + result;
    return result;
}

std::FILE* OpenPathFile(const char* path, const char* mode) {
    std::wstring widePath = WideFilePath(path);
    if (widePath.empty() || mode == nullptr) return nullptr;
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(widePath.c_str(), wideMode.c_str());
}

bool RemovePathFile(const char* path) {
    std::wstring widePath = WideFilePath(path);
    return !widePath.empty() && DeleteFileW(widePath.c_str());
}
