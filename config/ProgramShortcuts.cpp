/*
 * Builds the path of the program's link in a shell folder and checks, creates or removes the link
 * there, always trying the all-users folder before the user's own. Creation stops at the first
 * folder that takes the link, while the existence check and removal look at both folders.
 */
#include "ProgramShortcuts.h"

#include <windows.h>

#include "ProgramIdentity.h"
#include "ShellFolders.h"
#include "ShellLink.h"

namespace Purlex {

namespace {

std::string LinkPath(TProgramShortcut shortcut, bool allUsers) {
    const std::string folder = ShortcutFolder(shortcut, allUsers);
    // An unknown folder gives an empty path, which FileExists then reports as absent.
    return folder.empty() ? std::string() : folder + kProgramTitle + ".LNK";
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string ShortcutFolder(TProgramShortcut shortcut, bool allUsers) {
    if (shortcut == TProgramShortcut::Desktop) return GetShellFolder(allUsers ? ftCommonDesktop : ftDesktop);
    return GetShellFolder(allUsers ? ftCommonStartup : ftStartup);
}

bool ProgramShortcutExists(TProgramShortcut shortcut) {
    return FileExists(LinkPath(shortcut, true)) || FileExists(LinkPath(shortcut, false));
}

bool CreateProgramShortcut(TProgramShortcut shortcut, const std::string& program) {
    const std::size_t slash = program.find_last_of('\\');
    const TShellLink link{program, slash == std::string::npos ? std::string() : program.substr(0, slash + 1), "",
                          program};
    for (const bool allUsers : {true, false}) {
        const std::string folder = ShortcutFolder(shortcut, allUsers);
        if (!folder.empty() && CreateShortcutFile(folder, kProgramTitle, link)) return true;
    }
    return false;
}

void DeleteProgramShortcut(TProgramShortcut shortcut) {
    for (const bool allUsers : {true, false}) {
        const std::string path = LinkPath(shortcut, allUsers);
        if (!FileExists(path)) continue;
        // Resetting the attributes to archive alone clears a read-only flag so the link can be
        // deleted; failures of both calls are ignored.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        DeleteFileA(path.c_str());
    }
}

}  // namespace Purlex
