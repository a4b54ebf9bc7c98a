// Which Windows family the saver runs on.
#ifndef SELENARIUM_SHELL_WIN9X_FAMILY_H
#define SELENARIUM_SHELL_WIN9X_FAMILY_H

// True on Windows 95, 98 and Me, whose savers take /a and check the password themselves.
bool DetectWin9xFamily();

#endif
