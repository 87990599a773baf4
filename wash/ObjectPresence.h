// Presence checks that wash objects of several families share. Nothing here
// changes the file system; a folder that cannot be found counts as missing.
#pragma once

#include <string>

namespace Purlex {

// GetShellFolder(kind) + relative is an existing folder (or file). A kind
// without a folder never matches.
bool ShellSubfolderExists(int kind, const std::string& relative);
bool ShellFileExists(int kind, const std::string& relative);

}  // namespace Purlex
