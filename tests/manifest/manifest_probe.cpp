// Prints what Windows made of the program's application manifest: the DPI settings the
// loader read from it, the DPI awareness the process runs with, the system DPI and which
// common controls it got (version 6 comes from its side-by-side assembly's folder). Built
// three times: with the screensaver's manifest, with the installer's and without one, so a
// test can tell them apart.
#include <windows.h>

#include <cstdio>

namespace {

typedef BOOL(WINAPI* QueryActCtxSettingsFn)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T,
                                            SIZE_T*);
typedef HANDLE(WINAPI* GetThreadDpiAwarenessContextFn)();
typedef int(WINAPI* GetAwarenessFromDpiAwarenessContextFn)(HANDLE);
typedef UINT(WINAPI* GetDpiForSystemFn)();

template <typename F>
F Lookup(const char* module, const char* name) {
    HMODULE handle = GetModuleHandleA(module);
    if (handle == nullptr) handle = LoadLibraryA(module);
    return handle != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
                             : nullptr;
}

// A windowsSettings value of the process's manifest, "" when it has none.
void PrintSetting(const char* label, const wchar_t* ns, const wchar_t* name) {
    wchar_t value[128] = L"";
    SIZE_T written = 0;
    QueryActCtxSettingsFn query = Lookup<QueryActCtxSettingsFn>("kernel32.dll", "QueryActCtxSettingsW");
    if (query == nullptr || !query(0, nullptr, ns, name, value, 128, &written)) value[0] = 0;
    std::printf("%s=%ls\n", label, value);
}

}  // namespace

int main() {
    PrintSetting("dpiAware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
    PrintSetting("dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");

    GetThreadDpiAwarenessContextFn context =
        Lookup<GetThreadDpiAwarenessContextFn>("user32.dll", "GetThreadDpiAwarenessContext");
    GetAwarenessFromDpiAwarenessContextFn awareness =
        Lookup<GetAwarenessFromDpiAwarenessContextFn>("user32.dll", "GetAwarenessFromDpiAwarenessContext");
    std::printf("awareness=%d\n", context != nullptr && awareness != nullptr ? awareness(context()) : -1);
    GetDpiForSystemFn dpi = Lookup<GetDpiForSystemFn>("user32.dll", "GetDpiForSystem");
    std::printf("system_dpi=%u\n", dpi != nullptr ? dpi() : 0u);
    std::printf("screen=%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    // Loading the common controls by name goes through the manifest's redirection.
    char path[MAX_PATH] = "";
    HMODULE controls = LoadLibraryA("comctl32.dll");
    if (controls == nullptr || GetModuleFileNameA(controls, path, sizeof path) == 0) path[0] = 0;
    std::printf("common_controls_file=%s\n", path);
    return 0;
}
