#include "LongPath.h"

#include <windows.h>

namespace Erasix {

namespace {

constexpr wchar_t kPrefix[] = L"\\\\?\\";
constexpr wchar_t kUncPrefix[] = L"\\\\?\\UNC\\";

bool HasPrefix(const std::wstring& path) {
    return path.rfind(kPrefix, 0) == 0;
}

bool IsDriveFull(const std::wstring& path) {
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool IsFull(const std::wstring& path) {
    const bool unc = path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/');
    const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return unc || drive;
}

// Parts the system would resolve away: "." and "..", forward slashes or
// doubled backslashes.
bool NeedsResolving(const std::wstring& path) {
    if (path.find(L'/') != std::wstring::npos) return true;
    const bool unc = path[0] == L'\\';
    for (std::size_t start = unc ? 2 : 3; start <= path.size();) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part == L"." || part == L".." || (part.empty() && end < path.size())) return true;
        start = end + 1;
    }
    return false;
}

std::wstring Resolved(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD got = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (got == 0 || got >= size) return {};
    full.resize(got);
    return full;
}

}  // namespace

static_assert(CP_ACP == 0);

std::wstring Widen(const std::string& text, unsigned codePage) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& text, unsigned codePage) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring LongPath(const std::wstring& path) {
    if (path.empty() || HasPrefix(path)) return path;
    // Never the current folder, of this drive or another.
    if (!IsFull(path)) return {};
    const std::wstring full = NeedsResolving(path) ? Resolved(path) : path;
    if (full.size() > 2 && full[0] == L'\\' && full[1] == L'\\') return kUncPrefix + full.substr(2);
    if (!IsDriveFull(full)) return {};
    return kPrefix + full;
}

std::wstring LongPath(const std::string& path) {
    return LongPath(Widen(path));
}

std::string ShownPath(const std::wstring& path) {
    if (path.rfind(kUncPrefix, 0) == 0) return "\\\\" + Narrow(path.substr(8));
    if (HasPrefix(path)) return Narrow(path.substr(4));
    return Narrow(path);
}

}  // namespace Erasix
