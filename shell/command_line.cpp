/*
 * Finds the command-line tail and reads the saver's mode switch from it. SkipProgramName steps
 * over a quoted or bare program name with the caller's stepping function, then over blanks and
 * control bytes. ParseSaverSwitch scans that tail to its first letter, using ReadDecimalNumber for
 * a preview window number and SkipBlanks for the text after 'w' or 'a'.
 */
#include "command_line.h"

const char* NextSingleByteChar(const char* p) { return *p ? p + 1 : p; }

static bool IsBlankOrControl(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

const char* SkipProgramName(const char* commandLine, NextCharFn next) {
    const char* p = commandLine;
    // A quoted name is stepped with next so that a multi-byte character is never split; a missing
    // closing quote runs to the end. A bare name ends at the first byte of 32 or less.
    if (*p == '"') {
        p = next(p);
        while (*p && *p != '"') p = next(p);
        if (*p == '"') p = next(p);
    } else {
        while (static_cast<unsigned char>(*p) > 32) ++p;
    }
    while (IsBlankOrControl(*p)) ++p;
    return p;
}

uint32_t ReadDecimalNumber(const char* p, const char** end) {
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10u + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    if (end) *end = p;
    return value;
}

static const char* SkipBlanks(const char* p) {
    while (*p == ' ') ++p;
    return p;
}

SaverSwitch ParseSaverSwitch(const char* tail, bool bWin9x) {
    SaverSwitch result = {ActionInvalid, 0, nullptr};
    // Spaces, dashes and slashes before the letter are skipped, so "/p 1234" gives ActionPreview
    // with number 1234, and an empty tail gives ActionConfigureNoParent.
    for (const char* p = tail;; ++p) {
        // Compared as signed bytes: anything of 128 or more is no switch letter.
        signed char c = static_cast<signed char>(*p);
        switch (c) {
        case 0:
            result.action = ActionConfigureNoParent;
            return result;
        case ' ':
        case '-':
        case '/':
            continue;
        case 'A':
        case 'a':
            // Off the Windows 9x family, 'a' leaves ActionInvalid.
            if (bWin9x) {
                result.action = ActionChangePassword;
                result.rest = SkipBlanks(p + 1);
            }
            return result;
        case 'C':
        case 'c':
            result.action = ActionConfigureForeground;
            return result;
        case 'L':
        case 'l':
        case 'P':
        case 'p':
            result.number = ReadDecimalNumber(SkipBlanks(p + 1), nullptr);
            // "/p" without digits, or "/p 0", reads 0 and stays ActionInvalid.
            if (result.number != 0) result.action = ActionPreview;
            return result;
        case 'S':
        case 's':
            result.action = ActionFullScreen;
            return result;
        case 'W':
        case 'w':
            result.action = ActionWindowed;
            result.rest = SkipBlanks(p + 1);
            return result;
        default:
            return result;
        }
    }
}
