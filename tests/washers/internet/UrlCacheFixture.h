// The sandbox's real URL cache, filled and read with WinINet's own calls.
#pragma once

#include <string>
#include <vector>

#include "InternetFixture.h"
#include "ShellFolders.h"

namespace InternetTest {

// A content entry with a file of `content`; its local file path.
std::string AddCacheEntry(const std::string& url, const std::string& content);
// A persistent cookie of http://site + path; its cache URL name
// ("Cookie:" user "@" site path).
std::string AddCookie(const std::string& site, const std::string& path = "/");
bool InCache(const std::string& url);
std::string LocalFileOf(const std::string& url);
// Every entry of every container, by the plain enumeration.
Names CacheUrls();
void EmptyUrlCache();

// Every folder below `folder` (which ends with a backslash), parents first.
Names FoldersBelow(const std::string& folder);

// Starts and ends with an empty cache. The cache's own folders are made again
// after a test whose sweep removed them, as Wine does not make them again.
class UrlCacheFixture : public WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        EmptyUrlCache();
    }
    void TearDown() override {
        EmptyUrlCache();
        for (const auto& folder : cacheFolders_)
            CreateDirectoryA(folder.c_str(), nullptr);
        WasherFixture::TearDown();
    }

    const Names cacheFolders_ = FoldersBelow(Purlex::GetShellFolder(Purlex::ftCache));
};

}  // namespace InternetTest
