#include "TextLines.h"

#include <windows.h>

#include <algorithm>

#include "WinHandle.h"

namespace Shredder {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    if (path.empty()) return std::nullopt;
    Erasix::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    for (;;) {
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        text.append(buffer, got);
    }

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    Erasix::UniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::size_t at = 0;
    while (at < text.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(text.size() - at, 1u << 20));
        DWORD done = 0;
        if (!WriteFile(file.get(), text.data() + at, want, &done, nullptr) || done == 0) return false;
        at += done;
    }
    return true;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    std::string upperA = a, upperB = b;
    if (!upperA.empty()) {
        CharUpperBuffA(upperA.data(), static_cast<DWORD>(upperA.size()));
        CharUpperBuffA(upperB.data(), static_cast<DWORD>(upperB.size()));
    }
    return upperA == upperB;
}

}  // namespace Shredder
