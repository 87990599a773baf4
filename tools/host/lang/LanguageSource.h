// One readable language source (UTF-8 text, see data/lang/README.md) parsed
// into the texts the language file holds, already in Windows-1252.
// Portable (no Win32).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Purlex {

struct TLanguageText {
    std::int32_t Tag = 0;
    std::string Caption;
    std::string Hint;
};

struct TLanguageSource {
    std::string Origin;                // where it came from, for messages
    std::int32_t Country = 0;          // iCountry
    std::string Language;              // sLanguage
    std::string CountryName;           // sCountry
    std::vector<TLanguageText> Texts;  // ascending tags
};

// The language file's limits on a source.
constexpr std::size_t kMaxLanguageCode = 16;
// "MainForm (" + name + ")" must fit a table name of 63 characters.
constexpr std::size_t kMaxCountryName = 52;

// False for anything the language file cannot hold as written: malformed
// UTF-8 or a line of neither form, a character outside Windows-1252 or a
// control character, a missing or repeated header, a tag that is not above
// the one before, a text over 255 characters. `error` names the line.
bool ParseLanguageSource(std::string_view utf8, const std::string& origin, TLanguageSource& source, std::string& error);

}  // namespace Purlex
