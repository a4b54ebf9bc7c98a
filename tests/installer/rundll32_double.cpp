// Stands in for rundll32.exe in a test's Wine prefix: appends its command line to
// C:\rundll32.log so a test can see what the installer handed to the control panel, and
// which build of it ran ("64" or "32", then its own path) to C:\rundll32-process.log, so a
// test on 64-bit Windows can tell the native control panel from the 32-bit one.
#include <windows.h>

namespace {

bool AppendLine(const char* logPath, const char* line) {
    HANDLE log = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return false;
    DWORD written;
    WriteFile(log, line, lstrlenA(line), &written, nullptr);
    WriteFile(log, "\n", 1, &written, nullptr);
    CloseHandle(log);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!AppendLine("C:\\rundll32.log", GetCommandLineA())) return 1;
    char process[MAX_PATH + 4] = {};
    lstrcpyA(process, sizeof(void*) == 8 ? "64 " : "32 ");
    GetModuleFileNameA(nullptr, process + 3, MAX_PATH);
    return AppendLine("C:\\rundll32-process.log", process) ? 0 : 1;
}
