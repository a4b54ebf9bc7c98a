#include "installer/install_folder.h"

#include <cwchar>

#include "settings/settings_names.h"

namespace {

const wchar_t kProgramFolderName[] = L"Selenarium 3D";
const size_t kLevelMaxChars = 255;

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Compares ASCII letters without case; the names compared here are ASCII.
bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, with or without an extension.
bool IsDeviceName(const std::wstring& level) {
    std::wstring stem = level.substr(0, level.find(L'.'));
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (SameTextIgnoringCase(stem, device)) return true;
    }
    if (stem.size() == 4 && stem[3] >= L'1' && stem[3] <= L'9') {
        std::wstring prefix = stem.substr(0, 3);
        return SameTextIgnoringCase(prefix, L"COM") || SameTextIgnoringCase(prefix, L"LPT");
    }
    return false;
}

std::wstring Trimmed(const std::wstring& text) {
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return std::wstring();
    size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

// "/" as "\", doubled backslashes folded, no closing backslash after a level.
std::wstring TidiedSeparators(const std::wstring& text) {
    std::wstring tidy;
    for (wchar_t c : text) {
        if (c == L'/') c = L'\\';
        if (c == L'\\' && !tidy.empty() && tidy.back() == L'\\') continue;
        tidy += c;
    }
    if (tidy.size() > 3 && tidy.back() == L'\\') tidy.pop_back();
    return tidy;
}

}  // namespace

FolderCheck CheckInstallFolder(const std::wstring& typed, std::wstring* folder) {
    std::wstring path = TidiedSeparators(Trimmed(typed));
    if (path.size() < 3 || !IsDriveLetter(path[0]) || path[1] != L':' || path[2] != L'\\') {
        return FolderNotFullPath;
    }
    for (size_t i = 3; i < path.size(); ++i) {
        wchar_t c = path[i];
        if (c < 32 || std::wcschr(L"<>:\"|?*", c)) return FolderBadCharacter;
    }
    size_t start = 3;
    while (start < path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring level = path.substr(start, end - start);
        if (level.size() > kLevelMaxChars) return FolderTooLong;
        if (level == L"." || level == L".." || level.back() == L'.' || level.back() == L' ' ||
            IsDeviceName(level)) {
            return FolderBadName;
        }
        start = end + 1;
    }
    if (path.size() > kInstallFolderMaxChars) return FolderTooLong;
    if (folder) *folder = path;
    return FolderAccepted;
}

std::wstring BrowsedInstallFolder(const std::wstring& picked) {
    std::wstring folder = picked;
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    size_t slash = folder.find_last_of(L'\\');
    std::wstring last = slash == std::wstring::npos ? folder : folder.substr(slash + 1);
    if (SameTextIgnoringCase(last, kProgramFolderName)) return folder;
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    return folder + kProgramFolderName;
}
