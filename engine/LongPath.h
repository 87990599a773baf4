// Wide-character paths with the "\\?\" prefix: the engine and the walks act
// on every entry by its exact name (names ending in a dot or a blank, names
// outside the code page, paths longer than 260 characters), while the texts
// they show and log stay in the code page.
#pragma once

#include <string>

namespace Erasix {

// "C:\a\b" -> "\\?\C:\a\b", "\\server\share\x" -> "\\?\UNC\server\share\x".
// A path with "." or ".." parts or forward slashes is resolved first (as the
// system would resolve it); otherwise it is taken name by name, so "keep."
// stays "keep.". Empty for an empty, relative or drive-relative ("C:x") path.
std::wstring LongPath(const std::string& path);
std::wstring LongPath(const std::wstring& path);

// The path as shown: without the prefix, in the code page ('?' for what it cannot spell).
std::string ShownPath(const std::wstring& path);

// Between the system code page (or another, such as 65001 for UTF-8) and UTF-16.
std::wstring Widen(const std::string& text, unsigned codePage = 0);
std::string Narrow(const std::wstring& text, unsigned codePage = 0);

}  // namespace Erasix
