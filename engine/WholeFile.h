// A small file read or written in one piece.
#pragma once

#include <optional>
#include <string>

namespace Erasix {

// The file's bytes; nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces (or makes) the file with `bytes`; false when it could not be
// written in full.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace Erasix
