// File handling shared by the build-time tools.
#pragma once

#include <string>

namespace Purlex {

// Prints "<tool>: error: <why>" and returns the tool's failing exit code.
int ToolFail(const char* tool, const std::string& why);
bool ReadAll(const std::string& path, std::string& bytes);
// Written beside the output and renamed over it, so a failed write never
// leaves a half file that the next build would take as up to date.
bool WriteAll(const std::string& path, const std::string& bytes);

}  // namespace Purlex
