// The install folder as the user types or picks it: what the installer accepts, and the
// folder the Browse button proposes. Portable.
#ifndef SELENARIUM_INSTALL_FOLDER_H
#define SELENARIUM_INSTALL_FOLDER_H

#include <string>

// Why a typed folder is refused; FolderAccepted when it is not.
enum FolderCheck {
    FolderAccepted,
    FolderNotFullPath,    // no drive letter, colon and backslash first
    FolderBadCharacter,   // < > : " | ? * or a control character after the drive
    FolderBadName,        // a level ".", "..", a device name (CON, NUL, ...), or one
                          // ending with a dot or a space
    FolderTooLong,        // over kInstallFolderMaxChars, or a level over 255 characters
    FolderNotInCodePage,  // a character the system's code page lacks (found by the caller)
};

// Checks a typed folder (UTF-16, as the dialog holds it, so no code page can hide a
// forbidden character in a double-byte letter). Surrounding blanks are dropped, "/"
// counts as "\", doubled backslashes fold into one and a closing backslash is dropped;
// `folder` receives that tidied folder (without its closing backslash) when accepted.
FolderCheck CheckInstallFolder(const std::wstring& typed, std::wstring* folder);

// The folder the setup dialog proposes after the user picked `picked` in the folder
// browser: the program's own folder "Selenarium 3D" below it, unless the picked folder
// already is one of that name.
std::wstring BrowsedInstallFolder(const std::wstring& picked);

#endif
