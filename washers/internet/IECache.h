// TIECache: Internet Explorer's URL cache (WinINet), enumerated by entry kind
// and URL pattern, one entry at a time, with deletion of an entry.
//
// WININET.DLL is loaded at run time; without it (or without its cache-group
// entry points) every operation answers kCacheLibraryMissing and the washers
// and the cookie page do nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace Purlex {

// Kinds of cache entries, in this order (bit n of TFilterOptions is value n).
enum TFilterOption : std::uint8_t {
    NORMAL_ENTRY,
    STABLE_ENTRY,
    STICKY_ENTRY,
    COOKIE_ENTRY,
    URLHISTORY_ENTRY,
    TRACK_OFFLINE_ENTRY,
    TRACK_ONLINE_ENTRY,
    SPARSE_ENTRY,
    OCX_ENTRY,
};

// A set of TFilterOption held in 16 bits.
struct TFilterOptions {
    std::uint16_t Bits = 0;

    constexpr TFilterOptions() = default;
    constexpr explicit TFilterOptions(std::uint16_t bits) : Bits(bits) {}
    constexpr TFilterOptions(std::initializer_list<TFilterOption> options) {
        for (const auto option : options)
            Bits = static_cast<std::uint16_t>(Bits | (1u << option));
    }
    constexpr bool Contains(TFilterOption option) const { return (Bits >> option) & 1u; }
    constexpr bool operator==(const TFilterOptions&) const = default;
};

// A new component's set: normal, sticky, cookie, URL history, track offline and online.
inline constexpr TFilterOptions kDefaultFilterOptions{0x007D};
// What IE Cache and IE Cookies wash.
inline constexpr TFilterOptions kIECacheOptions{NORMAL_ENTRY, STICKY_ENTRY, URLHISTORY_ENTRY, TRACK_OFFLINE_ENTRY,
                                                TRACK_ONLINE_ENTRY};
inline constexpr TFilterOptions kIECookieOptions{NORMAL_ENTRY, COOKIE_ENTRY};

// The WinINet entry-type flags of the members, added up.
DWORD FilterMask(TFilterOptions options);

enum TSearchPattern : std::uint8_t {
    spAll,      // no pattern: every entry that passes the filter
    spCookies,  // "Cookie:"
    spHistory,  // "Visited:"
    spUrl,      // an empty, non-null pattern
};

// One cache entry. Times are local file times, zero when a conversion fails.
struct TEntryInfo {
    std::string SourceUrlName;  // a cookie: "Cookie:" user "@" site
    std::string LocalFileName;  // may be empty
    DWORD EntryType = 0;
    DWORD UseCount = 0;
    DWORD HitRate = 0;
    DWORD Size = 0;  // the low half of the entry's size
    FILETIME LastModified{};
    FILETIME ExpireTime{};
    FILETIME LastAccess{};
    FILETIME LastSync{};
    std::string HeaderInfo;
    std::string FileExtension;
    DWORD ExemptDelta = 0;
};

// Results of the enumeration and deletion calls: 0 or a Win32 error.
inline constexpr DWORD kCacheOk = 0;
inline constexpr DWORD kCacheLibraryMissing = 2;
inline constexpr DWORD kNoMoreEntries = ERROR_NO_MORE_ITEMS;  // 259

// The module-wide library. Each successful load is matched by one free; the
// library stays loaded while any user holds it, so components may overlap.
bool LoadCacheLibrary();
void FreeCacheLibrary();
bool CacheLibraryAvailable();

class TIECache {
public:
    TIECache();  // loads the library; spAll, the default filter, no entry
    ~TIECache();
    TIECache(const TIECache&) = delete;
    TIECache& operator=(const TIECache&) = delete;

    bool Available() const { return loaded_; }

    TSearchPattern SearchPattern = spAll;
    TFilterOptions FilterOptions() const { return options_; }
    void SetFilterOptions(TFilterOptions options);
    DWORD FilterMask() const { return mask_; }
    const TEntryInfo& EntryInfo() const { return entry_; }
    HANDLE FindHandle() const { return find_; }

    // The first entry of the given cache group (0: all) into EntryInfo. A
    // system whose extended enumeration is not implemented is enumerated with
    // the plain calls, the filter applied here.
    DWORD FindFirstEntry(std::uint64_t groupId);
    // kNoMoreEntries ends an enumeration.
    DWORD FindNextEntry();
    bool CloseFind();
    // Removes the entry from the cache; EntryInfo is cleared on success.
    DWORD DeleteEntry(const std::string& url);

private:
    bool Passes(DWORD entryType) const { return (entryType & mask_) != 0; }
    DWORD FetchFirst(std::uint64_t groupId, bool extended);
    DWORD FetchNext();

    bool loaded_ = false;
    TFilterOptions options_;
    DWORD mask_ = 0;
    TEntryInfo entry_;
    HANDLE find_ = nullptr;
    bool plain_ = false;  // the open enumeration uses the plain calls
};

// Walks every entry: visit(a copy of EntryInfo) after a successful
// FindFirstEntry and after each successful FindNextEntry (the visit may delete
// the entry), while goOn() holds before each next step.
// Ends at kNoMoreEntries, and also when the next step keeps failing (the same
// error twice in a row, or a run of failures), so no enumeration retries for
// ever. Closes the enumeration. The result of FindFirstEntry.
DWORD ForEachCacheEntry(TIECache& cache, const std::function<void(const TEntryInfo&)>& visit,
                        const std::function<bool()>& goOn = {});

}  // namespace Purlex
