// Writing a key of another program's INI file.
#pragma once

#include <string>

namespace Purlex {

// Writes key = value in a section of an INI file, creating the file's folder
// with its parents when missing, and returns whether reading it back gives
// `value`. The path must be absolute: a bare name would land in the Windows
// directory. `fieldTypeName` is accepted for symmetry and not used.
bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& fieldTypeName = "ftString");

}  // namespace Purlex
