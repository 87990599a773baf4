// Macros in folder targets written as data (plug-in lines, association command
// lines): "[ProgramTitle]" and the other program identity macros, one macro per
// shell-folder kind ("[ftAppData]" gives GetShellFolder(ftAppData)) and
// "%SystemRoot%\" (the Windows directory with its backslash).
#pragma once

#include <string>

namespace Purlex {

// Replaces the first occurrence of each macro, in any letter case, by its
// value; later occurrences and macros that appear only inside a value stay as
// written. A text without macros comes back unchanged.
std::string ExpandPathMacros(const std::string& text);

}  // namespace Purlex
