/*
 * Plants and inspects WinINet URL cache entries and cookies, lists the cache and walks folder
 * trees for the URL cache tests. EntryInfo reads an entry's info block, and InCache and
 * LocalFileOf are built on it. CacheUrls enumerates the entries, and EmptyUrlCache deletes each
 * URL it returns. FoldersBelow recurses through subfolders and lists each parent before its
 * children.
 */
#include "UrlCacheFixture.h"

#include <windows.h>
#include <wininet.h>

#include "Scratch.h"

namespace InternetTest {

namespace {

// Uses the two-call size probe. Any error other than an insufficient buffer, such as an unknown
// URL, gives an empty vector, and callers read that as "not cached".
std::vector<char> EntryInfo(const std::string& url) {
    DWORD size = 0;
    GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    std::vector<char> buffer(size);
    // The buffer holds the struct followed by the strings it points into, so pointers read from it
    // are valid only while the vector lives.
    if (!GetUrlCacheEntryInfoA(url.c_str(), reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size))
        return {};
    return buffer;
}

std::string UserName() {
    char name[256];
    DWORD size = sizeof name;
    // Gives an empty string when GetUserNameA fails, which makes AddCookie's returned name start
    // "Cookie:@".
    return GetUserNameA(name, &size) ? name : "";
}

}  // namespace

// Returns an empty path only when creation fails. If the commit fails, the path is still returned.
// Failures go through ADD_FAILURE, so the test records them and carries on.
std::string AddCacheEntry(const std::string& url, const std::string& content) {
    char path[MAX_PATH] = "";
    if (!CreateUrlCacheEntryA(url.c_str(), 0, "txt", path, 0)) {
        ADD_FAILURE() << "CreateUrlCacheEntryA " << url << " " << GetLastError();
        return {};
    }
    TestSupport::WriteBytes(path, content);
    const FILETIME none{};
    if (!CommitUrlCacheEntryA(url.c_str(), path, none, none, NORMAL_CACHE_ENTRY, nullptr, 0, "txt", nullptr))
        ADD_FAILURE() << "CommitUrlCacheEntryA " << url << " " << GetLastError();
    return path;
}

std::string AddCookie(const std::string& site, const std::string& path) {
    const std::string url = "http://" + site + path;
    if (!InternetSetCookieA(url.c_str(), "visit", "1; expires=Sat, 01-Jan-2050 00:00:00 GMT"))
        ADD_FAILURE() << "InternetSetCookieA " << url << " " << GetLastError();
    return "Cookie:" + UserName() + "@" + site + path;
}

bool InCache(const std::string& url) {
    return !EntryInfo(url).empty();
}

std::string LocalFileOf(const std::string& url) {
    const std::vector<char> buffer = EntryInfo(url);
    if (buffer.empty()) return {};
    const auto* info = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    return info->lpszLocalFileName ? info->lpszLocalFileName : "";
}

Names CacheUrls() {
    Names urls;
    std::vector<char> buffer(8192);
    DWORD size = static_cast<DWORD>(buffer.size());
    auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    HANDLE find = FindFirstUrlCacheEntryA(nullptr, info, &size);
    if (!find) return urls;
    do {
        urls.push_back(info->lpszSourceUrlName);
        // Each call writes back the bytes it used or needed, so the size is reset to the full
        // buffer before every FindNext.
        size = static_cast<DWORD>(buffer.size());
    } while (FindNextUrlCacheEntryA(find, info, &size));
    FindCloseUrlCache(find);
    return urls;
}

Names FoldersBelow(const std::string& folder) {
    Names folders;
    WIN32_FIND_DATAA entry;
    // `folder` must end with a backslash so that "*" matches its contents. Reparse points are
    // skipped, and so are "." and "..", so the recursion does not revisit folders.
    Erasix::FindHandle find(FindFirstFileA((folder + "*").c_str(), &entry));
    if (!find) return folders;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == ".." || !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        folders.push_back(folder + name);
        for (auto& below : FoldersBelow(folder + name + "\\"))
            folders.push_back(std::move(below));
    } while (FindNextFileA(find.get(), &entry));
    return folders;
}

void EmptyUrlCache() {
    for (const auto& url : CacheUrls())
        DeleteUrlCacheEntryA(url.c_str());
}

}  // namespace InternetTest
