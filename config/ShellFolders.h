// The folders of the current user and the machine that washers work on, found
// by kind. Every folder is returned with a trailing backslash, or as the
// placeholder kNoSuchFolder, on which no file operation can succeed. Nothing is
// cached: each call reads the registry or asks the system again.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

enum TShellFolderKind : int {
    ftAdminTools = 0,
    ftAdministrativeTools = 1,
    ftAppData = 2,
    ftCache = 3,
    ftCookies = 4,
    ftDesktop = 5,
    ftFavorites = 6,
    ftFonts = 7,
    ftHistory = 8,
    ftLocalAppData = 9,
    ftLocalSettings = 10,
    ftMyPictures = 11,
    ftNetHood = 12,
    ftPersonal = 13,
    ftPrintHood = 14,
    ftPrograms = 15,
    ftRecent = 16,
    ftSendTo = 17,
    ftStartMenu = 18,
    ftStartup = 19,
    ftTemplates = 20,
    ftCommonAppData = 21,
    ftCommonDesktop = 22,
    ftCommonPrograms = 23,
    ftCommonStartMenu = 24,
    ftCommonStartup = 25,
    ftProgramFiles = 26,
    ftSystem16 = 27,
    ftSystem32 = 28,
    ftWindows32 = 29,
};
constexpr int kShellFolderKindCount = 30;

inline constexpr char kNoSuchFolder[] = "DRIVE:\\NO_SUCH_FOLDER\\";
// Below HKEY_CURRENT_USER (per-user folders) and HKEY_LOCAL_MACHINE (common folders).
inline constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// "ftAppData" for ftAppData; empty outside 0 to 29.
std::string ShellFolderKindName(int kind);
// The name shown in the warning of CheckShellFolders ("Application Data" ...).
std::string ShellFolderDisplayName(int kind);

// The folder of a kind with one backslash appended to the stored value (a value
// that already ends with one gives two), or kNoSuchFolder when it cannot be
// found. A common folder that is not set gives the user's folder of the same name.
std::string GetShellFolder(int kind);

// False only for the Windows directory and the Windows system directory
// themselves (in any letter case, with or without trailing backslashes) and for
// an empty path, which would stand for the current folder. Subfolders are safe,
// and so is kNoSuchFolder.
bool IsSafeFolder(const std::string& folder);

// The warning for a shell folder that points to a Windows system folder.
std::string ShellFolderWarning(int kind);
// One warning per per-user or common shell folder (kinds 0 to 25) that is not
// safe, in kind order; empty when all is well. The caller shows each in a box.
std::vector<std::string> CheckShellFolders();

}  // namespace Purlex
