/*
 * Lists subfolders and reads program folders from the registry, both as full paths ending in a
 * backslash so that callers can append names directly.
 */
#include "ProfileFolders.h"

#include "FolderEntries.h"
#include "RegistryAccess.h"
#include "WalkSteps.h"

namespace Purlex {

std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> folders;
    // A relative folder yields an empty list without any listing.
    if (!IsFullPath(folder)) return folders;
    Erasix::ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATAA& entry) {
        if (Erasix::IsFolderEntry(entry) && !Erasix::IsLinkEntry(entry))
            folders.push_back(folder + entry.cFileName + "\\");
        return true;
    });
    return folders;
}

std::string ProgramFolderFromRegistry(HKEY root, const std::string& key, const std::string& valueName) {
    std::string folder = ReadRegistryValue(root, key, "ftString", valueName);
    // A relative name would stand for a folder below the current one.
    if (!IsFullPath(folder)) return {};
    // A path read without a trailing backslash gets one; "C:\Prog" becomes "C:\Prog\".
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

}  // namespace Purlex
