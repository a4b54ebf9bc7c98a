// A Windows helper of the long-run and changing-screen tests: what the running saver holds,
// the panel's clock as the saver renders it, and what Windows tells windows about the display.
//
//   resources EXE           the running process of that file name: its process id, its kernel
//                           handles (the system's handle list), its GDI objects in use (its
//                           GDI handle table) and its windows; "pid=P handles=H gdi=G windows=W"
//   clock LOCALE PREFIX EPOCH...
//                           for each instant (Unix seconds) the panel's clock text in the C
//                           runtime's local time under LOCALE, as "N TEXT" lines, and the text
//                           rendered as the panel renders it (its title font on this screen,
//                           one bit a pixel) into PREFIX-N.pbm
//   display                 the display now: "virtual=X,Y,W,H screen=W,H monitors=N" and one
//                           "monitor=X,Y,W,H primary=0|1" line each
//   display-watch LOG       a visible top-level window of one pixel that appends to LOG
//                           "TICKS WHAT DISPLAY" lines: "start", each WM_DISPLAYCHANGE it
//                           receives ("WM_DISPLAYCHANGE bpp=B size=WxH") and each change it
//                           finds by asking ten times a second ("changed"), with the display
//                           as "display" prints it, on one line; ends on WM_CLOSE
//
// Wine's GetGuiResources and GetProcessHandleCount return 0, so the counts come from the
// system's handle list (NtQuerySystemInformation) and the process's own GDI handle table,
// which Wine keeps per process and names in its process environment block.
#include <windows.h>
#include <winternl.h>
#include <tlhelp32.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/scene_geometry.h"

namespace {

// ---- resources ----

DWORD FindProcess(const char* exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) == 0) found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}

// SystemHandleInformation (16): a count, then one record per open handle of every process.
struct HandleRecord {
    USHORT processId;
    USHORT creatorBackTraceIndex;
    UCHAR objectType;
    UCHAR attributes;
    USHORT handle;
    void* object;
    ULONG access;
};
struct HandleList {
    ULONG count;
    HandleRecord records[1];
};
const SYSTEM_INFORMATION_CLASS kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
const NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

typedef NTSTATUS(NTAPI* QuerySystemFn)(SYSTEM_INFORMATION_CLASS, void*, ULONG, ULONG*);
typedef NTSTATUS(NTAPI* QueryProcessFn)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);

long CountHandles(DWORD pid) {
    QuerySystemFn query = reinterpret_cast<QuerySystemFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return -1;
    std::vector<unsigned char> buffer(1 << 16);
    for (int attempt = 0; attempt < 12; ++attempt) {
        ULONG needed = 0;
        NTSTATUS status =
            query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) {
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status < 0) return -1;
        const HandleList* list = reinterpret_cast<const HandleList*>(buffer.data());
        long count = 0;
        for (ULONG i = 0; i < list->count; ++i) {
            if (list->records[i].processId == static_cast<USHORT>(pid)) ++count;
        }
        return count;
    }
    return -1;
}

// One entry of the GDI handle table: the object, its owner, its type (0: free) and flags.
struct GdiEntry {
    UINT64 object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    UINT64 userPointer;
};
static_assert(sizeof(GdiEntry) == 24, "a GDI handle table entry is 24 bytes");
const int kGdiTableEntries = 0x10000;
const size_t kPebGdiTableOffset = 0xF8;  // PEB.GdiSharedHandleTable on x64

long CountGdiObjects(HANDLE process) {
    QueryProcessFn query = reinterpret_cast<QueryProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (query == nullptr) return -1;
    PROCESS_BASIC_INFORMATION basic;
    memset(&basic, 0, sizeof basic);
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0) return -1;
    UINT64 table = 0;
    SIZE_T read = 0;
    const char* peb = reinterpret_cast<const char*>(basic.PebBaseAddress);
    if (!ReadProcessMemory(process, peb + kPebGdiTableOffset, &table, sizeof table, &read) || table == 0)
        return -1;
    std::vector<GdiEntry> entries(kGdiTableEntries);
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                           entries.size() * sizeof(GdiEntry), &read))
        return -1;
    long count = 0;
    for (const GdiEntry& entry : entries) {
        if (entry.type != 0) ++count;
    }
    return count;
}

struct WindowCount {
    DWORD pid;
    long count;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lParam) {
    WindowCount* state = reinterpret_cast<WindowCount*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == state->pid) ++state->count;
    return TRUE;
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM lParam) {
    CountChild(hwnd, lParam);
    EnumChildWindows(hwnd, CountChild, lParam);
    return TRUE;
}

int PrintResources(const char* exeName) {
    const DWORD pid = FindProcess(exeName);
    if (pid == 0) {
        printf("pid=0\n");
        return 1;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    const long gdi = process != nullptr ? CountGdiObjects(process) : -1;
    if (process != nullptr) CloseHandle(process);
    WindowCount windows = {pid, 0};
    EnumWindows(CountTop, reinterpret_cast<LPARAM>(&windows));
    printf("pid=%lu handles=%ld gdi=%ld windows=%ld\n", static_cast<unsigned long>(pid), CountHandles(pid),
           gdi, windows.count);
    return 0;
}

// ---- clock ----

// The panel's title font, as the saver makes it for this screen.
HFONT PanelTitleFont() {
    const PanelFontHeights heights =
        PanelFontHeightsFor(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return CreateFontA(heights.title, 0, 0, 0, 600, 0, 0, 0, RUSSIAN_CHARSET, OUT_STROKE_PRECIS,
                       CLIP_CHARACTER_PRECIS, 0, 0, "Arial");
}

// The text in one bit a pixel as GDI draws it, written as a binary PBM (1 = ink).
bool WriteRendering(HFONT font, const char* text, const char* path) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, font);
    const int length = static_cast<int>(strlen(text));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(memory, text, length, &size);
    bool written = false;
    HBITMAP bitmap = size.cx > 0 && size.cy > 0 ? CreateBitmap(size.cx, size.cy, 1, 1, nullptr) : nullptr;
    if (bitmap != nullptr) {
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        SetBkColor(memory, RGB(0, 0, 0));
        SetTextColor(memory, RGB(255, 255, 255));
        SetBkMode(memory, OPAQUE);
        TextOutA(memory, 0, 0, text, length);
        SelectObject(memory, oldBitmap);
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } info;
        memset(&info, 0, sizeof info);
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = size.cx;
        info.header.biHeight = -size.cy;  // top-down
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        const int stride = (size.cx + 31) / 32 * 4;
        std::vector<unsigned char> bits(static_cast<size_t>(stride) * size.cy);
        if (GetDIBits(memory, bitmap, 0, size.cy, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                      DIB_RGB_COLORS) != 0) {
            FILE* f = fopen(path, "wb");
            if (f != nullptr) {
                // GDI's 1 is the text colour (white); PBM's 1 is ink.
                fprintf(f, "P4\n%ld %ld\n", size.cx, size.cy);
                const int rowBytes = (size.cx + 7) / 8;
                for (int y = 0; y < size.cy; ++y)
                    fwrite(&bits[static_cast<size_t>(y) * stride], 1, rowBytes, f);
                written = fclose(f) == 0;
            }
        }
        DeleteObject(bitmap);
    }
    SelectObject(memory, oldFont);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

int PrintClocks(const char* locale, const char* prefix, int count, char** epochs) {
    setlocale(LC_ALL, locale);
    HFONT font = PanelTitleFont();
    if (font == nullptr) return 1;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const time_t moment = static_cast<time_t>(_strtoi64(epochs[i], nullptr, 10));
        const struct tm* local = localtime(&moment);
        char text[100] = "";
        if (local != nullptr) strftime(text, sizeof text, "%X", local);
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s-%d.pbm", prefix, i);
        if (!WriteRendering(font, text, path)) ++failures;
        printf("%d %s\n", i, text);
    }
    DeleteObject(font);
    return failures == 0 ? 0 : 1;
}

// ---- display ----

struct MonitorList {
    std::string text;
    char separator;  // before each monitor
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, RECT*, LPARAM lParam) {
    MonitorList* list = reinterpret_cast<MonitorList*>(lParam);
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    char line[128];
    snprintf(line, sizeof line, "%cmonitor=%ld,%ld,%ld,%ld primary=%d", list->separator, info.rcMonitor.left,
             info.rcMonitor.top, info.rcMonitor.right - info.rcMonitor.left,
             info.rcMonitor.bottom - info.rcMonitor.top, (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
    list->text.append(line);
    return TRUE;
}

// The display's metrics and monitors; `separator` goes before each monitor.
std::string DescribeDisplay(char separator) {
    char head[160];
    snprintf(head, sizeof head, "virtual=%d,%d,%d,%d screen=%d,%d monitors=%d",
             GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
             GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CMONITORS));
    MonitorList monitors = {"", separator};
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return head + monitors.text;
}

const char* g_watchLog = nullptr;
std::string g_lastDisplay;
const UINT_PTR kWatchTimer = 1;

void AppendWatch(const char* what) {
    FILE* f = fopen(g_watchLog, "a");
    if (f == nullptr) return;
    fprintf(f, "%lu %s %s\n", static_cast<unsigned long>(GetTickCount()), what, g_lastDisplay.c_str());
    fclose(f);
}

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char what[96];
    switch (message) {
    case WM_DISPLAYCHANGE:
        g_lastDisplay = DescribeDisplay(' ');
        snprintf(what, sizeof what, "WM_DISPLAYCHANGE bpp=%u size=%ux%u", static_cast<unsigned>(wParam),
                 static_cast<unsigned>(LOWORD(lParam)), static_cast<unsigned>(HIWORD(lParam)));
        AppendWatch(what);
        return 0;
    case WM_TIMER: {
        // What a window that never hears of the change would find by asking.
        const std::string now = DescribeDisplay(' ');
        if (now != g_lastDisplay) {
            g_lastDisplay = now;
            AppendWatch("changed");
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

int WatchDisplay(const char* log) {
    g_watchLog = log;
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = WatchProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SelenariumDisplayWatch";
    if (!RegisterClassA(&wc)) return 2;
    // A visible top-level window, one pixel large, as a saver's window is visible.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "display watch", WS_POPUP | WS_VISIBLE, 0,
                                0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) return 3;
    g_lastDisplay = DescribeDisplay(' ');
    AppendWatch("start");
    SetTimer(hwnd, kWatchTimer, 100, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "resources") == 0) return PrintResources(argv[2]);
    if (argc >= 5 && strcmp(argv[1], "clock") == 0) return PrintClocks(argv[2], argv[3], argc - 4, argv + 4);
    if (argc >= 2 && strcmp(argv[1], "display") == 0) {
        printf("%s\n", DescribeDisplay('\n').c_str());
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "display-watch") == 0) return WatchDisplay(argv[2]);
    fprintf(
        stderr,
        "usage: saver_watch resources EXE | clock LOCALE PREFIX EPOCH... | display | display-watch LOG\n");
    return 2;
}
