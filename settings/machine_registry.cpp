#include "settings/machine_registry.h"

namespace {

typedef BOOL(WINAPI* IsWow64ProcessFunction)(HANDLE, PBOOL);

}  // namespace

bool RunningUnderWow64() {
    // Looked up at run time: Windows before XP SP2 lacks the function (and WOW64).
    IsWow64ProcessFunction isWow64 = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

REGSAM MachineKeyView() { return RunningUnderWow64() ? KEY_WOW64_64KEY : 0; }
