#include "SafePath.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace Shredder {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Length of "X:\" or "\\server\share\" at the start of a full path; 0 when the
// path is neither (relative, drive-relative, rooted on the current drive, or a
// device path).
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && IsSeparator(path[2]))
        return 3;
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {  // server, then share
        const std::size_t begin = at;
        while (at < path.size() && !IsSeparator(path[at]))
            ++at;
        const std::string name = path.substr(begin, at - begin);
        if (name.empty() || (part == 0 && (name == "?" || name == "."))) return 0;
        if (at == path.size()) return 0;  // "\\server\share" alone is a root
        ++at;
    }
    return at;
}

std::string FullPathName(const std::string& path) {
    std::string full(MAX_PATH, '\0');
    for (;;) {
        const DWORD got = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (got == 0) return {};
        if (got < full.size()) {
            full.resize(got);
            return full;
        }
        full.resize(got + 1);
    }
}

}  // namespace

std::string WithoutTrailingBackslashes(std::string path) {
    while (!path.empty() && IsSeparator(path.back())) {
        const bool driveRoot = path.size() == 3 && path[1] == ':';
        if (path.size() == 1 || driveRoot) break;
        path.pop_back();
    }
    return path;
}

std::string ShreddablePath(const std::string& path) {
    if (RootLength(path) == 0) return {};
    const std::string full = WithoutTrailingBackslashes(FullPathName(path));
    const std::size_t root = RootLength(full + "\\");
    // The resolved path must keep a full root and name something below it.
    if (root == 0 || full.size() + 1 <= root) return {};
    const bool onlySeparators = std::all_of(full.begin() + static_cast<std::ptrdiff_t>(root), full.end(), IsSeparator);
    return onlySeparators ? std::string() : full;
}

bool IsShreddablePath(const std::string& path) {
    return !ShreddablePath(path).empty();
}

}  // namespace Shredder
