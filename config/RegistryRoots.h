// Names of the registry root keys: long ("HKEY_CURRENT_USER") and short ("HKCU").
#pragma once

#include <windows.h>

#include <string>

namespace Purlex {

// Empty for a root not in the table.
std::string RootKeyName(HKEY root);
std::string RootKeyShortName(HKEY root);
// The long name, exact and with case, to its root; any other text gives `fallback`.
HKEY RootKeyFromName(const std::string& name, HKEY fallback);

}  // namespace Purlex
