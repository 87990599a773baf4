// The folders of user and plug-in objects: a stored folder resolved as the
// walks take it, and the folder patterns of plug-in steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Purlex {

// A full path with "." and ".." resolved, so that no other spelling hides a
// drive root, and a trailing backslash. Empty when the text names no folder
// (relative, "C:" alone, too long).
std::string ResolvedFolderPath(const std::string& stored);

// "C:\" and its like.
bool IsDriveRootPath(const std::string& resolvedFolder);

// A path component holding "*" or "?" is a folder pattern.
bool HasFolderPattern(const std::string& path);

// The folders a plug-in's folder step names. A path without patterns names
// itself. In a path with patterns, each pattern component stands for every
// existing subfolder whose name matches it and each plain component after the
// first pattern for an existing subfolder; no link is followed, and "." or
// ".." after a pattern refuse the step. Patterns reach only below the object's
// own folder `ownFolder` (the folder its presence line names, never a drive
// root): the part before the first pattern must lie within it. None when the
// step is refused; otherwise the folders in listing order, each resolved, with
// a trailing backslash.
std::optional<std::vector<std::string>> PluginStepFolders(const std::string& path, const std::string& ownFolder);

}  // namespace Purlex
