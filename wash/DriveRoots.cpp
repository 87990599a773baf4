/*
 * Both functions give roots in the "X:\" form that washers append file names to.
 */
#include "DriveRoots.h"

#include <windows.h>

#include "ShellFolders.h"

namespace Purlex {

std::vector<std::string> FixedDriveRoots() {
    std::vector<std::string> roots;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        // Bit 0 is A and bit 25 is Z; for example, a mask of 0b1100 yields C and D.
        if (!(drives & (DWORD{1} << letter))) continue;
        const std::string root{static_cast<char>('A' + letter), ':', '\\'};
        if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED) roots.push_back(root);
    }
    return roots;
}

std::string WindowsDriveRoot() {
    const std::string windows = GetShellFolder(ftWindows32);
    // Only an ASCII letter, a colon and a backslash count, so a path such as
    // "\\server\share\Windows" gives an empty root.
    const bool lettered = windows.size() >= 3 && windows[1] == ':' && windows[2] == '\\' &&
                          ((windows[0] >= 'A' && windows[0] <= 'Z') || (windows[0] >= 'a' && windows[0] <= 'z'));
    return lettered ? windows.substr(0, 3) : std::string();
}

}  // namespace Purlex
