/*
 * Creates a folder path level by level and looks through a folder's entry names for a text,
 * ignoring letter case.
 */
#include "FolderTree.h"

#include <windows.h>

#include "TextCase.h"
#include "WinHandle.h"

namespace Purlex {

bool CreateFolderTree(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    if (path.empty()) return false;
    // Creates each prefix that ends before a backslash, skipping a drive ("C:") and any place
    // right after another backslash. Failures, including folders that already exist, are ignored,
    // since only the attribute check below decides the result. For "C:\A\B" this creates "C:\A",
    // then the full path.
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
        if (at > 0 && path[at - 1] != ':' && path[at - 1] != '\\')
            CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    const DWORD attrs = GetFileAttributesA(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderHasFileContaining(const std::string& folder, const std::string& text) {
    // An empty name would otherwise search "*" in the current folder.
    if (folder.empty()) return false;
    const std::string wanted = AnsiLower(text);
    WIN32_FIND_DATAA entry;
    // Not ForEachEntry: "." and ".." count here.
    Erasix::FindHandle find(FindFirstFileA((folder + "*").c_str(), &entry));
    if (!find) return false;
    do {
        // An empty `text` matches the first entry, so the result is then only whether the folder
        // can be listed.
        if (AnsiLower(entry.cFileName).find(wanted) != std::string::npos) return true;
    } while (FindNextFileA(find.get(), &entry));
    return false;
}

}  // namespace Purlex
