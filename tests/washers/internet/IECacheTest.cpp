// TIECache on the sandbox's real URL cache. Wine implements the plain
// enumeration but not the extended one, so under Wine these tests run the
// component's own filtering.
#include "IECache.h"

#include <wininet.h>

#include <algorithm>
#include <memory>

#include "UrlCacheFixture.h"

using namespace Purlex;
using namespace InternetTest;

namespace {

Names Enumerated(TIECache& cache) {
    Names urls;
    ForEachCacheEntry(cache, [&](const TEntryInfo& entry) { urls.push_back(entry.SourceUrlName); });
    std::sort(urls.begin(), urls.end());
    return urls;
}

TEST(FilterMask, AddsTheWinInetFlagOfEachMember) {
    const struct {
        TFilterOptions Options;
        DWORD Mask;
    } cases[] = {
        {kDefaultFilterOptions, NORMAL_CACHE_ENTRY | STICKY_CACHE_ENTRY | COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY |
                                    TRACK_OFFLINE_CACHE_ENTRY | TRACK_ONLINE_CACHE_ENTRY},
        {kIECacheOptions, NORMAL_CACHE_ENTRY | STICKY_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY | TRACK_OFFLINE_CACHE_ENTRY |
                              TRACK_ONLINE_CACHE_ENTRY},
        {kIECookieOptions, NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY},
        {{STABLE_ENTRY, SPARSE_ENTRY, OCX_ENTRY}, 0x2 | SPARSE_CACHE_ENTRY | 0x20000},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterMask(c.Options), c.Mask) << c.Options.Bits;
    EXPECT_EQ(kDefaultFilterOptions, (TFilterOptions{NORMAL_ENTRY, STICKY_ENTRY, COOKIE_ENTRY, URLHISTORY_ENTRY,
                                                     TRACK_OFFLINE_ENTRY, TRACK_ONLINE_ENTRY}));
    TIECache cache;
    EXPECT_EQ(cache.FilterOptions(), kDefaultFilterOptions);
    cache.SetFilterOptions(kIECookieOptions);
    EXPECT_EQ(cache.FilterMask(), DWORD{NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY});
}

using IECacheTest = UrlCacheFixture;

TEST_F(IECacheTest, EnumeratesByPatternAndEntryKind) {
    AddCacheEntry("http://pages.test/a.txt", "first page");
    AddCacheEntry("http://pages.test/b.txt", "second");
    const std::string one = AddCookie("one.test");
    const std::string two = AddCookie("two.test");

    TIECache cache;
    ASSERT_TRUE(cache.Available());
    cache.SetFilterOptions(kIECookieOptions);
    cache.SearchPattern = spCookies;
    EXPECT_EQ(Enumerated(cache), (Names{one, two}));

    // Every container, but cookies are not of the kinds asked for.
    cache.SetFilterOptions(kIECacheOptions);
    cache.SearchPattern = spAll;
    EXPECT_EQ(Enumerated(cache), (Names{"http://pages.test/a.txt", "http://pages.test/b.txt"}));

    cache.SetFilterOptions({COOKIE_ENTRY});
    EXPECT_EQ(Enumerated(cache), (Names{one, two}));
    cache.SetFilterOptions({STICKY_ENTRY});
    EXPECT_EQ(cache.FindFirstEntry(0), kNoMoreEntries);
    EXPECT_TRUE(cache.CloseFind());
}

TEST_F(IECacheTest, EntryInfoCarriesTheEntryAndDeletionClearsIt) {
    const std::string file = AddCacheEntry("http://pages.test/info.txt", "twelve bytes");
    TIECache cache;
    cache.SetFilterOptions({NORMAL_ENTRY});
    ASSERT_EQ(cache.FindFirstEntry(0), kCacheOk);
    const TEntryInfo& entry = cache.EntryInfo();
    EXPECT_EQ(entry.SourceUrlName, "http://pages.test/info.txt");
    EXPECT_EQ(entry.LocalFileName, file);
    EXPECT_EQ(entry.Size, 12u);
    EXPECT_EQ(entry.EntryType & NORMAL_CACHE_ENTRY, DWORD{NORMAL_CACHE_ENTRY});
    EXPECT_EQ(entry.FileExtension, "txt");
    EXPECT_EQ(cache.FindNextEntry(), kNoMoreEntries);
    EXPECT_TRUE(cache.CloseFind());

    EXPECT_EQ(cache.DeleteEntry("http://pages.test/info.txt"), kCacheOk);
    EXPECT_EQ(cache.EntryInfo().SourceUrlName, "");
    EXPECT_EQ(cache.EntryInfo().Size, 0u);
    EXPECT_FALSE(InCache("http://pages.test/info.txt"));
    EXPECT_NE(cache.DeleteEntry("http://pages.test/info.txt"), kCacheOk);
    EXPECT_EQ(cache.FindFirstEntry(0), kNoMoreEntries);
}

TEST_F(IECacheTest, OverlappingComponentsKeepTheLibrary) {
    AddCookie("overlap.test");
    auto first = std::make_unique<TIECache>();
    TIECache second;
    first.reset();
    ASSERT_TRUE(CacheLibraryAvailable());
    second.SetFilterOptions(kIECookieOptions);
    EXPECT_EQ(second.FindFirstEntry(0), kCacheOk);
    EXPECT_TRUE(second.CloseFind());
}

TEST_F(IECacheTest, AnEnumerationThatKeepsFailingEnds) {
    AddCacheEntry("http://pages.test/1.txt", "1");
    AddCacheEntry("http://pages.test/2.txt", "2");
    TIECache cache;
    cache.SetFilterOptions({NORMAL_ENTRY});
    int visits = 0;
    // Closing the enumeration under the walk makes every next step fail alike.
    ForEachCacheEntry(cache, [&](const TEntryInfo&) {
        ++visits;
        cache.CloseFind();
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(cache.FindNextEntry(), DWORD{ERROR_INVALID_HANDLE});
}

TEST_F(IECacheTest, AStopEndsTheWalkBeforeTheNextEntry) {
    AddCacheEntry("http://pages.test/1.txt", "1");
    AddCacheEntry("http://pages.test/2.txt", "2");
    TIECache cache;
    cache.SetFilterOptions({NORMAL_ENTRY});
    int visits = 0;
    EXPECT_EQ(ForEachCacheEntry(
                  cache, [&](const TEntryInfo&) { ++visits; }, [] { return false; }),
              kCacheOk);
    EXPECT_EQ(visits, 1);
}

}  // namespace
