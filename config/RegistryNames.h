// Names below an open registry key, read whole whatever their length.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Purlex {

std::vector<std::string> SubkeyNames(HKEY key);
std::vector<std::string> ValueNames(HKEY key);  // the default value is the empty name
// A key that cannot be examined counts as holding something.
bool HasSubkeysOrValues(HKEY key);

}  // namespace Purlex
