// Creating a folder path and looking for names in a folder.
#pragma once

#include <string>

namespace Purlex {

// Creates a folder and every missing parent; true when the folder exists afterwards.
bool CreateFolderTree(const std::string& folder);

// True when an entry of `folder` (which ends with a backslash) - a file, a
// subfolder or the entries "." and ".." - has a name containing `text`, both
// compared in lower case. An empty folder name never stands for the current folder.
bool FolderHasFileContaining(const std::string& folder, const std::string& text);

}  // namespace Purlex
