// What the shell expects from the program it is linked into, for tests that link the
// shell without a program's entry file.
#include <windows.h>

bool DetectWin9xFamily() { return false; }
