/*
 * Converts between a user object's file-list string and its rows, and decides whether a folder
 * with a catch-all row is too broad to wash. Folders are compared in a normalised form (full path,
 * lower case, no trailing separator). They are checked against the drive root, known system and
 * program folders, environment values and any folder directly beside the current user's profile.
 */
#include "FileListRows.h"

#include <windows.h>

#include <shlobj.h>

#include "ShellFolders.h"
#include "TextCase.h"

namespace Purlex {

namespace {

// A folder as compared: lower case, without trailing backslashes, with ".." and "." resolved.
std::string Comparable(const std::string& folder) {
    char full[MAX_PATH] = "";
    std::string text = folder;
    // "C:" alone would stand for the drive's current folder: it is the drive.
    if (text.size() == 2 && text[1] == ':') return AsciiLower(text);
    // GetFullPathNameA resolves relative parts against the current folder; on failure the text
    // stays as given. For example, "C:\Windows\" ends as "c:\windows", and "C:\" ends as "c:".
    if (!text.empty() && GetFullPathNameA(text.c_str(), MAX_PATH, full, nullptr) > 0) text = full;
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return AsciiLower(text);
}

std::string Environment(const char* name) {
    char value[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    // A length at or above MAX_PATH is the size the value would need, not a copy, so the variable
    // counts as unset.
    return length > 0 && length < MAX_PATH ? value : "";
}

std::string KnownFolder(int csidl) {
    char path[MAX_PATH] = "";
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

bool IsDriveRoot(const std::string& comparable) {
    // "c:" and "\\server\share" alike: nothing above it.
    if (comparable.size() == 2 && comparable[1] == ':') return true;
    if (comparable.rfind("\\\\", 0) == 0)
        return comparable.find('\\', comparable.find('\\', 2) + 1) == std::string::npos;
    return comparable.empty() || comparable == "\\";
}

bool IsCatchAll(const std::string& mask) {
    return mask == "*" || mask == "*.*";
}

}  // namespace

std::vector<TFileListRow> ReadFileList(const std::string& fileList) {
    std::vector<TFileListRow> rows;
    std::string rest = fileList;
    // For example, "Logs^*.log|Temp^*.tmp|" gives two rows, while a trailing "a^b" with no bar
    // after it is not read.
    while (rest.find('^') != std::string::npos && rest.find('|') != std::string::npos) {
        const std::size_t caret = rest.find('^');
        TFileListRow row{rest.substr(0, caret), {}};
        rest.erase(0, caret + 1);
        const std::size_t bar = rest.find('|');
        // Reached when the only bar sat before the caret: "x|a^b" gives the description "x|a" and
        // the mask "b".
        if (bar == std::string::npos) {
            row.Mask = rest;
            rest.clear();
        } else {
            row.Mask = rest.substr(0, bar);
            rest.erase(0, bar + 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string WriteFileList(const std::vector<TFileListRow>& rows) {
    std::string list;
    for (const TFileListRow& row : rows)
        if (!row.Description.empty() && !row.Mask.empty()) list += row.Description + "^" + row.Mask + "|";
    return list;
}

bool HasListSeparator(const std::string& cell) {
    return cell.find_first_of("^|") != std::string::npos;
}

bool IsSweepingObject(const std::string& folder, const std::vector<TFileListRow>& rows) {
    bool catchAll = false;
    for (const TFileListRow& row : rows)
        catchAll = catchAll || (!row.Description.empty() && IsCatchAll(row.Mask));
    if (!catchAll) return false;
    const std::string chosen = Comparable(folder);
    if (IsDriveRoot(chosen)) return true;
    const std::vector<std::string> wide = {KnownFolder(CSIDL_WINDOWS),          KnownFolder(CSIDL_SYSTEM),
                                           KnownFolder(CSIDL_SYSTEMX86),        KnownFolder(CSIDL_PROGRAM_FILES),
                                           KnownFolder(CSIDL_PROGRAM_FILESX86), Environment("ProgramFiles"),
                                           Environment("ProgramFiles(x86)"),    Environment("ProgramW6432"),
                                           KnownFolder(CSIDL_PROFILE),          Environment("USERPROFILE")};
    // Unset variables and unknown folders come back empty and are skipped.
    for (const std::string& each : wide)
        if (!each.empty() && Comparable(each) == chosen) return true;
    // Any user's profile: a folder directly in the folder that holds the profiles.
    const std::string profile = Comparable(KnownFolder(CSIDL_PROFILE));
    const std::size_t slash = profile.find_last_of('\\');
    if (slash != std::string::npos) {
        const std::string profiles = profile.substr(0, slash + 1);
        if (chosen.rfind(profiles, 0) == 0 && chosen.size() > profiles.size() &&
            chosen.find('\\', profiles.size()) == std::string::npos)
            return true;
    }
    return false;
}

}  // namespace Purlex
