/*
 * Finds shell folders by kind and flags those that point at the Windows directories.
 * GetShellFolder looks a kind up in kKinds and reads the registry or asks the system, as the row's
 * source says. A common folder whose value is empty falls back to the user's folder of the same
 * name. IsSafeFolder compares a folder's absolute form with the system and Windows directories.
 * CheckShellFolders runs that check over the per-user and common kinds and builds
 * ShellFolderWarning's text for each one that matches.
 */
#include "ShellFolders.h"

#include <windows.h>

#include <iterator>

#include "RegistryAccess.h"

namespace Purlex {
namespace {

enum class Source { CurrentUser, LocalMachine, ProgramFiles, None, SystemDir, WindowsDir };

struct KindInfo {
    const char* name;
    Source source;
    const char* value;  // registry value name
    int fallback;       // kind used when the value is not set; -1 for none
    const char* displayName;
};

// Row i describes kind i, so the rows must stay in enum order and number kShellFolderKindCount.
// Only the five common kinds have a fallback, and each fallback is a per-user kind with none of
// its own, so GetShellFolder recurses at most once.
const KindInfo kKinds[kShellFolderKindCount] = {
    {"ftAdminTools", Source::CurrentUser, "Administrative Tools", -1, "Administrative Tools"},
    {"ftAdministrativeTools", Source::CurrentUser, "Administrative Tools", -1, "Administrative Tools"},
    {"ftAppData", Source::CurrentUser, "AppData", -1, "Application Data"},
    {"ftCache", Source::CurrentUser, "Cache", -1, "Cache"},
    {"ftCookies", Source::CurrentUser, "Cookies", -1, "Cookies"},
    {"ftDesktop", Source::CurrentUser, "Desktop", -1, "Desktop"},
    {"ftFavorites", Source::CurrentUser, "Favorites", -1, "Favorites"},
    {"ftFonts", Source::CurrentUser, "Fonts", -1, "Fonts"},
    {"ftHistory", Source::CurrentUser, "History", -1, "History"},
    {"ftLocalAppData", Source::CurrentUser, "Local AppData", -1, "Local Application Data"},
    {"ftLocalSettings", Source::CurrentUser, "Local Settings", -1, "Local Settings"},
    {"ftMyPictures", Source::CurrentUser, "My Pictures", -1, "My Pictures"},
    {"ftNetHood", Source::CurrentUser, "NetHood", -1, "NetHood"},
    {"ftPersonal", Source::CurrentUser, "Personal", -1, "Personal"},
    {"ftPrintHood", Source::CurrentUser, "PrintHood", -1, "PrintHood"},
    {"ftPrograms", Source::CurrentUser, "Programs", -1, "Programs"},
    {"ftRecent", Source::CurrentUser, "Recent", -1, "Recent"},
    {"ftSendTo", Source::CurrentUser, "SendTo", -1, "SendTo"},
    {"ftStartMenu", Source::CurrentUser, "Start Menu", -1, "Start Menu"},
    {"ftStartup", Source::CurrentUser, "Startup", -1, "Startup"},
    {"ftTemplates", Source::CurrentUser, "Templates", -1, "Templates"},
    {"ftCommonAppData", Source::LocalMachine, "Common AppData", ftAppData, "Common Application Data"},
    {"ftCommonDesktop", Source::LocalMachine, "Common Desktop", ftDesktop, "Common Desktop"},
    {"ftCommonPrograms", Source::LocalMachine, "Common Programs", ftPrograms, "Common Programs"},
    {"ftCommonStartMenu", Source::LocalMachine, "Common Start Menu", ftStartMenu, "Common Start Menu"},
    {"ftCommonStartup", Source::LocalMachine, "Common Startup", ftStartup, "Common Startup"},
    {"ftProgramFiles", Source::ProgramFiles, "ProgramFilesDir", -1, "Program Files"},
    {"ftSystem16", Source::None, nullptr, -1, "System16"},
    {"ftSystem32", Source::SystemDir, nullptr, -1, "System32"},
    {"ftWindows32", Source::WindowsDir, nullptr, -1, "Windows32"},
};

// This bound guards every index into kKinds. A bad kind gets empty names from ShellFolderKindName
// and ShellFolderDisplayName, and kNoSuchFolder from GetShellFolder.
bool ValidKind(int kind) {
    return kind >= 0 && kind < kShellFolderKindCount;
}

std::string SystemFolder(UINT(WINAPI* query)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1];
    // query is GetSystemDirectoryA or GetWindowsDirectoryA. They return the length written without
    // the terminator, or the size needed when the buffer is too small.
    const UINT n = query(buffer, sizeof buffer);
    // Zero is failure; a length not below the buffer size means it did not fit.
    if (n == 0 || n >= sizeof buffer) return {};
    // The backslash gives these folders the same form as the ones read from the registry.
    return std::string(buffer, n) + "\\";
}

std::string WithoutTrailingBackslashes(std::string path) {
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// The absolute form of a path, so that "system32\" in the Windows directory,
// "C:\Windows\.\" and "C:\Windows" all compare equal to the Windows directory.
std::string ComparablePath(const std::string& path) {
    // GetFullPathNameA returns the length without the terminator when the path fits, else the size
    // needed; on failure or overflow the path is compared as given.
    char full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return WithoutTrailingBackslashes(n > 0 && n < sizeof full ? std::string(full, n) : path);
}

}  // namespace

std::string ShellFolderKindName(int kind) {
    return ValidKind(kind) ? kKinds[kind].name : "";
}

std::string ShellFolderDisplayName(int kind) {
    return ValidKind(kind) ? kKinds[kind].displayName : "";
}

std::string GetShellFolder(int kind) {
    if (!ValidKind(kind)) return kNoSuchFolder;
    const KindInfo& info = kKinds[kind];
    std::string result;
    switch (info.source) {
        case Source::CurrentUser:
        case Source::LocalMachine:
            result = ReadRegistryValue(info.source == Source::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                                       kShellFoldersKey, "ftString", info.value) +
                     "\\";
            // An empty value leaves a lone backslash, which counts as not set; an empty "Common
            // Desktop", for example, gives GetShellFolder(ftDesktop) instead.
            if (result == "\\" && info.fallback >= 0) result = GetShellFolder(info.fallback);
            break;
        case Source::ProgramFiles:
            result = ReadRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ftString",
                                       info.value) +
                     "\\";
            break;
        // ftSystem16 has no source, so it always comes back as kNoSuchFolder.
        case Source::None:
            break;
        case Source::SystemDir:
            result = SystemFolder(GetSystemDirectoryA);
            break;
        case Source::WindowsDir:
            result = SystemFolder(GetWindowsDirectoryA);
            break;
    }
    // An empty result also becomes kNoSuchFolder, so callers never get an empty path from here.
    return result.empty() || result == "\\" ? kNoSuchFolder : result;
}

bool IsSafeFolder(const std::string& folder) {
    // The placeholder is no real folder, so it is accepted before any path comparison.
    if (folder == kNoSuchFolder) return true;
    if (folder.empty()) return false;
    const std::string path = ComparablePath(folder);
    // ftSystem16 always gives kNoSuchFolder, so only the system and Windows directories are
    // compared. Both sides go through ComparablePath, and lstrcmpiA ignores letter case, so
    // "c:\windows\" matches "C:\Windows".
    for (int kind : {ftSystem16, ftSystem32, ftWindows32}) {
        const std::string system = GetShellFolder(kind);
        if (system != kNoSuchFolder && lstrcmpiA(path.c_str(), ComparablePath(system).c_str()) == 0) return false;
    }
    return true;
}

std::string ShellFolderWarning(int kind) {
    // key starts with the backslash that joins it to the hive name and ends with the closing
    // quote, so each hive line reads as one quoted registry path.
    const std::string key = std::string("\\") + kShellFoldersKey + "\"";
    const std::string lines[] = {
        "Warning!",
        "",
        "Purlex has detected a possible problem. However you will be able to run Purlex at your own risk.",
        "",
        "The \"" + ShellFolderDisplayName(kind) + "\" Shell folder points to a Windows System folder.",
        "",
        "This Shell folder can be set in the Windows Registry under",
        "",
        "\"HKEY_CURRENT_USER" + key,
        "",
        "and",
        "",
        "\"HKEY_LOCAL_MACHINE" + key,
        "",
        "Do NOT make changes to the Windows Registry if you are not an experienced user!",
    };
    // The lines are joined with "\r\n", and the text has no line break at its end.
    std::string text = lines[0];
    for (std::size_t i = 1; i < std::size(lines); ++i)
        text += "\r\n" + lines[i];
    return text;
}

std::vector<std::string> CheckShellFolders() {
    std::vector<std::string> warnings;
    // The loop stops at ftCommonStartup: ftSystem32 and ftWindows32 would always match themselves,
    // and ftProgramFiles and ftSystem16 are left out with them.
    for (int kind = 0; kind <= ftCommonStartup; ++kind)
        if (!IsSafeFolder(GetShellFolder(kind))) warnings.push_back(ShellFolderWarning(kind));
    return warnings;
}

}  // namespace Purlex
