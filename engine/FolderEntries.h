// Folder listing shared by every walk: FindFirstFile/FindNextFile over
// folder + mask, without "." and "..".
#pragma once

#include <windows.h>

#include <string>

#include "WinHandle.h"

namespace Erasix {

inline bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

inline bool IsFolderEntry(const WIN32_FIND_DATAA& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A junction, symbolic link or other reparse point: never entered, never opened.
inline bool IsLinkEntry(const WIN32_FIND_DATAA& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

inline unsigned long long EntrySize(const WIN32_FIND_DATAA& entry) {
    return (static_cast<unsigned long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

// Calls visit(entry) for every entry of folder + mask in the order the system
// returns them; stops early when visit returns false. `folder` ends with a
// backslash. An empty folder name never stands for the current folder.
template <typename Visit>
void ForEachEntry(const std::string& folder, const std::string& mask, Visit&& visit) {
    if (folder.empty()) return;
    WIN32_FIND_DATAA entry;
    FindHandle find(FindFirstFileA((folder + mask).c_str(), &entry));
    if (!find) return;
    do {
        if (IsDotEntry(entry.cFileName)) continue;
        if (!visit(static_cast<const WIN32_FIND_DATAA&>(entry))) return;
    } while (FindNextFileA(find.get(), &entry));
}

}  // namespace Erasix
