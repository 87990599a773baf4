/*
 * Case helpers that take text by value and return a changed copy; the no-case searches lower-case
 * both sides with AsciiLower, so only A to Z match across case.
 */
#include "TextCase.h"

#include <windows.h>

namespace Purlex {

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string AnsiLower(std::string text) {
    if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::size_t FindNoCase(const std::string& text, const std::string& needle, std::size_t from) {
    return AsciiLower(text).find(AsciiLower(needle), from);
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    // The size check comes first, so substr never starts past the end; an empty tail always
    // matches.
    return text.size() >= tail.size() && AsciiLower(text.substr(text.size() - tail.size())) == AsciiLower(tail);
}

}  // namespace Purlex
