// Plain ANSI text files read and written as lists of lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Shredder {

// One entry per line; lines end with CR LF or LF. A last line without an end
// still counts. Nothing when the file is missing or cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Replaces the file; every line is ended by CR LF. An empty list gives an empty file.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// Case-insensitive in the system code page, as the file system compares names.
bool SameText(const std::string& a, const std::string& b);

}  // namespace Shredder
