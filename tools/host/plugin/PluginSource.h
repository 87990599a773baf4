// One readable plug-in definition file (UTF-8, see data/plugins/README.md)
// parsed into records of the plug-in file, texts already in Windows-1252.
// Portable (no Win32).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PluginFile.h"

namespace Purlex {

// Appends the file's records to `records`, numbered on from the records
// already there. False, with `error` naming the file and line, for anything
// the plug-in file cannot hold as written.
bool ParsePluginSource(std::string_view utf8, const std::string& origin, std::vector<TPluginRecord>& records,
                       std::string& error);

}  // namespace Purlex
