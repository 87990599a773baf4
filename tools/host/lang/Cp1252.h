// UTF-8 to Windows-1252, the code page the program shows its texts in.
// Portable (no Win32).
#pragma once

#include <string>
#include <string_view>

namespace Purlex {

// False for malformed UTF-8 or a character that Windows-1252 lacks; `error`
// then says which and where (character positions count from 1).
bool Utf8ToCp1252(std::string_view utf8, std::string& out, std::string& error);

}  // namespace Purlex
