/*
 * Checks that a path below a shell folder exists by joining the folder GetShellFolder returns to
 * the relative text; a kNoSuchFolder result counts as missing.
 */
#include "ObjectPresence.h"

#include "Erasix.h"
#include "ShellFolders.h"

namespace Purlex {

bool ShellSubfolderExists(int kind, const std::string& relative) {
    const std::string folder = GetShellFolder(kind);
    return folder != kNoSuchFolder && Erasix::FolderExists(folder + relative);
}

bool ShellFileExists(int kind, const std::string& relative) {
    const std::string folder = GetShellFolder(kind);
    return folder != kNoSuchFolder && Erasix::FileExists(folder + relative);
}

}  // namespace Purlex
