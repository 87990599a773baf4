// Folder listing shared by every walk. A folder is listed only through a
// handle opened on the folder itself (never through a link) and found to be a
// plain folder, so what is listed is what was checked: a link swapped in for
// a folder after its parent was listed is refused when the walk gets there.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "LongPath.h"
#include "WinHandle.h"

namespace Erasix {

struct TEntry {
    std::wstring Name;  // exact, as the file system holds it
    DWORD Attributes = 0;
    unsigned long long Size = 0;
};

inline bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

inline bool IsFolderEntry(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
inline bool IsFolderEntry(const TEntry& entry) {
    return IsFolderEntry(entry.Attributes);
}
inline bool IsFolderEntry(const WIN32_FIND_DATAA& entry) {
    return IsFolderEntry(entry.dwFileAttributes);
}

// A junction, symbolic link or other reparse point: never entered, never opened.
inline bool IsLinkEntry(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
inline bool IsLinkEntry(const TEntry& entry) {
    return IsLinkEntry(entry.Attributes);
}
inline bool IsLinkEntry(const WIN32_FIND_DATAA& entry) {
    return IsLinkEntry(entry.dwFileAttributes);
}

inline unsigned long long EntrySize(const WIN32_FIND_DATAA& entry) {
    return (static_cast<unsigned long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

// A handle on `folder` itself (a "\\?\" path) for listing; none when it is
// missing, not a folder, or a link (asked of the handle, and of the name at
// this moment, as Wine's handles do not tell).
UniqueHandle OpenFolderItself(const std::wstring& folder);
// The same, shared for reading and writing but not deleting: while it is held
// the folder can be neither renamed nor removed (on Windows), so a path
// through it keeps naming what was checked.
UniqueHandle HoldFolder(const std::wstring& folder);

// The entries of `folder` (a "\\?\" path, with or without its trailing
// backslash) that match `mask`, without "." and "..", in the order the system
// returns them. Nothing when the folder cannot be opened as itself or is a
// link; an empty mask matches nothing, "*.*" everything.
std::optional<std::vector<TEntry>> ListFolder(const std::wstring& folder, const std::wstring& mask);

// The entry as the "A" find functions give it (name in the code page).
WIN32_FIND_DATAA FindData(const TEntry& entry);

// Calls visit(entry) for every entry of folder + mask as ListFolder finds them,
// with the name in the code page; stops early when visit returns false.
// `folder` ends with a backslash. An empty folder name never stands for the
// current folder. False when the folder could not be listed.
bool ForEachEntry(const std::string& folder, const std::string& mask, const auto& visit) {
    if (folder.empty()) return false;
    const auto entries = ListFolder(LongPath(folder), Widen(mask));
    if (!entries) return false;
    for (const auto& entry : *entries) {
        const WIN32_FIND_DATAA found = FindData(entry);
        if (!visit(found)) break;
    }
    return true;
}

}  // namespace Erasix
