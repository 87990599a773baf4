// Starting BrisqAction.exe "/v" for one path, without waiting for it.
#pragma once

#include <string>

namespace ShellExt {

// `"program" "/v" "path"`, each word whole in double quotes (the shredder
// reads a backslash as an ordinary character, so a trailing one needs no
// escape). Empty when the path is empty or holds a double quote, which no
// Windows path can: such a path is never passed on.
std::wstring ShredderCommandLine(const std::wstring& program, const std::wstring& path);

// Starts the shredder beside this library for `path` and returns at once.
bool StartShredder(const std::wstring& path);

}  // namespace ShellExt
