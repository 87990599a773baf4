// Letter-case helpers for texts in the system code page.
#pragma once

#include <string>

namespace Purlex {

// Lower-cases A to Z only; every other byte is kept (safe for any code page).
std::string AsciiLower(std::string text);
std::string AsciiUpper(std::string text);
// Lower case as the system code page knows it (accented letters too).
std::string AnsiLower(std::string text);
// Position of the first occurrence of `needle` in `text` from `from`, A to Z
// compared without case; npos when there is none.
std::size_t FindNoCase(const std::string& text, const std::string& needle, std::size_t from = 0);
bool EndsWithNoCase(const std::string& text, const std::string& tail);

}  // namespace Purlex
