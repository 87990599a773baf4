// The user object editor's grid without its window: the rows of a user
// object's file list ("description^mask|" back to back), read and written,
// and the checks made before an object is saved.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

struct TFileListRow {
    std::string Description;
    std::string Mask;
    bool operator==(const TFileListRow&) const = default;
};

// The rows of a file list, read from the front while the rest still holds
// both a "^" and a "|".
std::vector<TFileListRow> ReadFileList(const std::string& fileList);
// The file list of the rows that have both cells; the others are dropped.
std::string WriteFileList(const std::vector<TFileListRow>& rows);

// Whether a cell holds "^" or "|", which the file list has no way to escape.
bool HasListSeparator(const std::string& cell);

// Whether washing `folder` with these rows would delete everything in a
// folder that holds far more than anyone means to wash: a drive root, the
// Windows or system folder, a program-files folder or a user profile's own
// folder, with a catch-all mask ("*", "*.*") among the complete rows.
bool IsSweepingObject(const std::string& folder, const std::vector<TFileListRow>& rows);

}  // namespace Purlex
