// Reading and clearing the values of an open key, for the registry walker.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RegistryNames.h"
#include "WinHandle.h"

namespace Purlex {

// Query, set-value, create-subkey, enumerate-subkeys and standard-read rights.
inline constexpr REGSAM kWalkAccess = 0x2000F;
static_assert(kWalkAccess ==
              (KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | STANDARD_RIGHTS_READ));

// `path` without a trailing backslash. An empty path gives no key.
Erasix::RegKey OpenWalkKey(HKEY root, const std::string& path);

struct TRegistryValue {
    DWORD Type = REG_NONE;
    std::uint32_t Size = 0;
    std::string Data;
};

bool ReadRegistryValueData(HKEY key, const std::string& name, TRegistryValue& value);

// The text of a string or expandable string value up to its first zero;
// empty for every other type.
std::string ValueString(const TRegistryValue& value);

// What a test run shows after a value's path: the stored text in quotes for a
// string or a 32-bit number, then the size.
std::string ValueDetailText(const TRegistryValue& value);

// The size a value has once cleared in place by ClearValue.
std::uint32_t ClearedSize(const TRegistryValue& value);
// Strings become an empty string, 32-bit numbers 0, raw bytes a single zero
// byte; other types are left as they are.
bool ClearValue(HKEY key, const std::string& name, const TRegistryValue& value);

}  // namespace Purlex
