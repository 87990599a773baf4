/*
 * Splits a file's whole contents into lines and joins lines back with CR LF. SameText compares
 * lines and paths without regard to case, by upper-casing copies in the system code page.
 */
#include "TextLines.h"

#include <windows.h>

#include "WholeFile.h"

namespace Shredder {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    const std::optional<std::string> text = Erasix::ReadWholeFile(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // The start of the next line is fixed before the CR is trimmed. A final "\n" adds no empty
        // line, so "a\n" gives {"a"} and an empty file gives an empty list.
        const std::size_t next = end == std::string::npos ? text->size() : end + 1;
        if (end == std::string::npos) end = text->size();
        // Only one CR directly before the end is dropped, so "a\r\n\r\nb" gives "a", "", "b".
        if (end > start && (*text)[end - 1] == '\r') --end;
        lines.push_back(text->substr(start, end - start));
        start = next;
    }
    return lines;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return Erasix::WriteWholeFile(path, text);
}

bool SameText(const std::string& a, const std::string& b) {
    // Strings of different lengths never match, and two empty strings skip the upper-casing.
    if (a.size() != b.size()) return false;
    std::string upperA = a, upperB = b;
    if (!upperA.empty()) {
        CharUpperBuffA(upperA.data(), static_cast<DWORD>(upperA.size()));
        CharUpperBuffA(upperB.data(), static_cast<DWORD>(upperB.size()));
    }
    return upperA == upperB;
}

}  // namespace Shredder
