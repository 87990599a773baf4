/*
 * Wraps the WinINet URL cache, loaded at run time, for enumerating and deleting entries. A single
 * process-wide CacheApi holds the module, its entry points and a user count; each TIECache takes
 * one reference when it is built and gives it back when destroyed. FindFirstEntry prefers the
 * extended enumeration, which filters by the entry-type mask itself, and falls back to the plain
 * calls filtered here; FindNextEntry continues whichever one was opened. Fetch grows the record
 * buffer as the calls ask and converts the raw record to TEntryInfo. ForEachCacheEntry drives
 * first and next steps, tolerates brief failures and always closes the handle.
 */
#include "IECache.h"

#include <wininet.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace Purlex {

namespace {

// The WinINet flag of each TFilterOption, in option order.
constexpr DWORD kOptionFlags[] = {
    NORMAL_CACHE_ENTRY,
    0x00000002,  // stable entries
    STICKY_CACHE_ENTRY, COOKIE_CACHE_ENTRY, URLHISTORY_CACHE_ENTRY, TRACK_OFFLINE_CACHE_ENTRY, TRACK_ONLINE_CACHE_ENTRY,
    SPARSE_CACHE_ENTRY,
    0x00020000,  // downloaded program (OCX) entries
};

using FindFirstExFn = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, GROUPID, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD, LPVOID,
                                      LPDWORD, LPVOID);
using FindNextExFn = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD, LPVOID, LPDWORD, LPVOID);
using FindFirstFn = HANDLE(WINAPI*)(LPCSTR, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using FindNextFn = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using HandleFn = BOOL(WINAPI*)(HANDLE);
using UrlFn = BOOL(WINAPI*)(LPCSTR);

// The library and its entry points, shared by every component.
struct CacheApi {
    HMODULE Module = nullptr;
    // The number of holders of the library; it is freed only when this falls to zero.
    int Users = 0;
    FindFirstExFn FindFirstEx = nullptr;  // optional: the plain calls stand in
    FindNextExFn FindNextEx = nullptr;
    FindFirstFn FindFirst = nullptr;
    FindNextFn FindNext = nullptr;
    HandleFn FindClose = nullptr;
    UrlFn Delete = nullptr;
};

CacheApi& Api() {
    // A function-local static, built on first use and shared by every TIECache.
    static CacheApi api;
    return api;
}

template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const char* PatternText(TSearchPattern pattern) {
    switch (pattern) {
        case spCookies:
            return "Cookie:";
        case spHistory:
            return "Visited:";
        case spUrl:
            // spUrl gives an empty but non-null pattern, unlike spAll, which passes null.
            return "";
        case spAll:
        default:
            return nullptr;
    }
}

std::string Text(const char* text) {
    return text ? text : "";
}

FILETIME LocalTime(const FILETIME& utc) {
    FILETIME local{};
    // A failed conversion gives a zero time, not a partly filled one.
    if (!FileTimeToLocalFileTime(&utc, &local)) local = {};
    return local;
}

TEntryInfo ToEntryInfo(const INTERNET_CACHE_ENTRY_INFOA& in) {
    TEntryInfo out;
    out.SourceUrlName = Text(in.lpszSourceUrlName);
    out.LocalFileName = Text(in.lpszLocalFileName);
    out.EntryType = in.CacheEntryType;
    out.UseCount = in.dwUseCount;
    out.HitRate = in.dwHitRate;
    // Only dwSizeLow is taken; dwSizeHigh is not carried over.
    out.Size = in.dwSizeLow;
    out.LastModified = LocalTime(in.LastModifiedTime);
    out.ExpireTime = LocalTime(in.ExpireTime);
    out.LastAccess = LocalTime(in.LastAccessTime);
    out.LastSync = LocalTime(in.LastSyncTime);
    // strnlen is bounded by dwHeaderInfoSize, so a header without a terminating null is not read
    // past its stated size.
    if (in.lpHeaderInfo) out.HeaderInfo.assign(in.lpHeaderInfo, strnlen(in.lpHeaderInfo, in.dwHeaderInfoSize));
    out.FileExtension = Text(in.lpszFileExtension);
    out.ExemptDelta = in.dwExemptDelta;
    return out;
}

// Calls `call(info, &size)` with a buffer that grows to the size the call
// asks for; copies the entry on success. 0 or the Win32 error.
template <typename Call>
DWORD Fetch(Call&& call, TEntryInfo& entry) {
    // Starts at 4096 bytes. When an entry needs 5000, the first call fails with size set to 5000,
    // the buffer is reallocated to 5000 and the second call succeeds. After four attempts
    // ERROR_INSUFFICIENT_BUFFER is returned.
    std::vector<char> buffer(4096);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (call(info, &size)) {
            entry = ToEntryInfo(*info);
            return kCacheOk;
        }
        const DWORD error = GetLastError();
        // A buffer error whose asked size is no larger than the buffer would repeat forever, so it
        // is returned as it is.
        if (error != ERROR_INSUFFICIENT_BUFFER || size <= buffer.size()) return error;
        buffer.assign(size, 0);
    }
    return ERROR_INSUFFICIENT_BUFFER;
}

}  // namespace

DWORD FilterMask(TFilterOptions options) {
    DWORD mask = 0;
    for (unsigned bit = 0; bit < std::size(kOptionFlags); ++bit)
        if (options.Contains(static_cast<TFilterOption>(bit))) mask += kOptionFlags[bit];
    return mask;
}

bool LoadCacheLibrary() {
    CacheApi& api = Api();
    // Once loaded, a further load only adds a user.
    if (api.Module) {
        ++api.Users;
        return true;
    }
    HMODULE module = LoadLibraryA("WININET.DLL");
    if (!module) return false;
    // The cache-group entry points only decide whether the library counts as complete.
    const bool complete =
        GetProcAddress(module, "FindFirstUrlCacheGroup") && GetProcAddress(module, "FindNextUrlCacheGroup") &&
        GetProcAddress(module, "GetUrlCacheGroupAttributeA") && GetProcAddress(module, "SetUrlCacheGroupAttributeA");
    CacheApi loaded{module,
                    1,
                    Proc<FindFirstExFn>(module, "FindFirstUrlCacheEntryExA"),
                    Proc<FindNextExFn>(module, "FindNextUrlCacheEntryExA"),
                    Proc<FindFirstFn>(module, "FindFirstUrlCacheEntryA"),
                    Proc<FindNextFn>(module, "FindNextUrlCacheEntryA"),
                    Proc<HandleFn>(module, "FindCloseUrlCache"),
                    Proc<UrlFn>(module, "DeleteUrlCacheEntryA")};
    // The plain enumeration, close and delete entry points are required and the extended pair is
    // optional. On failure the module is freed and the shared state stays empty.
    if (!complete || !loaded.FindFirst || !loaded.FindNext || !loaded.FindClose || !loaded.Delete) {
        FreeLibrary(module);
        return false;
    }
    api = loaded;
    return true;
}

void FreeCacheLibrary() {
    CacheApi& api = Api();
    // Without a module this does nothing; otherwise only the last user frees the library.
    if (!api.Module || --api.Users > 0) return;
    FreeLibrary(api.Module);
    // The reset lets a later load start again from nothing.
    api = {};
}

bool CacheLibraryAvailable() {
    return Api().Module != nullptr;
}

// loaded_ records whether this instance holds a reference, so the destructor frees only what was
// taken.
TIECache::TIECache() : loaded_(LoadCacheLibrary()) {
    SetFilterOptions(kDefaultFilterOptions);
}

TIECache::~TIECache() {
    CloseFind();
    if (loaded_) FreeCacheLibrary();
}

void TIECache::SetFilterOptions(TFilterOptions options) {
    options_ = options;
    mask_ = Purlex::FilterMask(options);
}

DWORD TIECache::FetchFirst(std::uint64_t groupId, bool extended) {
    const CacheApi& api = Api();
    const char* pattern = PatternText(SearchPattern);
    // plain_ is set before the call so that FetchNext continues with the matching API.
    plain_ = !extended;
    return Fetch(
        [&](INTERNET_CACHE_ENTRY_INFOA* info, DWORD* size) {
            // Only the extended call receives the mask and the group; the plain call lists every
            // entry, so the caller has to filter.
            HANDLE found = extended ? api.FindFirstEx(pattern, 0, mask_, static_cast<GROUPID>(groupId), info, size,
                                                      nullptr, nullptr, nullptr)
                                    : api.FindFirst(pattern, info, size);
            // find_ is set only on success; FindFirstEntry has already closed any earlier handle.
            if (found) find_ = found;
            return found != nullptr;
        },
        entry_);
}

DWORD TIECache::FetchNext() {
    const CacheApi& api = Api();
    return Fetch(
        [&](INTERNET_CACHE_ENTRY_INFOA* info, DWORD* size) {
            return (plain_ ? api.FindNext(find_, info, size)
                           : api.FindNextEx(find_, info, size, nullptr, nullptr, nullptr)) != FALSE;
        },
        entry_);
}

DWORD TIECache::FindFirstEntry(std::uint64_t groupId) {
    if (!loaded_) return kCacheLibraryMissing;
    CloseFind();
    if (Api().FindFirstEx && Api().FindNextEx) {
        const DWORD result = FetchFirst(groupId, true);
        // The plain calls cannot select a group, so a failure for a specific group is returned
        // rather than retried.
        if (result == kCacheOk || result == kNoMoreEntries || groupId != 0) return result;
    } else if (groupId != 0) {
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
    // The extended enumeration failed for another reason than an end (a system
    // that does not implement it): the plain enumeration, filtered here.
    DWORD result = FetchFirst(0, false);
    // Skips entries whose type shares no bit with the mask. With mask 0x100001, a URL history
    // entry of type 0x200000 is skipped.
    while (result == kCacheOk && !Passes(entry_.EntryType))
        result = FetchNext();
    return result;
}

DWORD TIECache::FindNextEntry() {
    if (!loaded_) return kCacheLibraryMissing;
    if (!find_) return ERROR_INVALID_HANDLE;
    DWORD result = FetchNext();
    // Only the plain enumeration needs filtering here; the extended one was filtered by WinINet.
    while (plain_ && result == kCacheOk && !Passes(entry_.EntryType))
        result = FetchNext();
    return result;
}

bool TIECache::CloseFind() {
    if (!loaded_) return false;
    if (!find_) return true;
    const bool closed = Api().FindClose(find_) != FALSE;
    // The handle is dropped even when closing fails, so it is never closed twice.
    find_ = nullptr;
    return closed;
}

DWORD TIECache::DeleteEntry(const std::string& url) {
    if (!loaded_) return kCacheLibraryMissing;
    if (!Api().Delete(url.c_str())) return GetLastError();
    entry_ = {};
    return kCacheOk;
}

DWORD ForEachCacheEntry(TIECache& cache, const std::function<void(const TEntryInfo&)>& visit,
                        const std::function<bool()>& goOn) {
    // A failing step is skipped; the same error twice in a row, or a run of
    // failures, means the enumeration cannot go on.
    constexpr int kFailureRun = 8;
    const DWORD first = cache.FindFirstEntry(0);
    if (first == kCacheOk) {
        // The entry is passed as a copy because a visit that deletes it clears entry_ through
        // DeleteEntry.
        TEntryInfo entry = cache.EntryInfo();
        visit(entry);
        DWORD lastError = kCacheOk;
        int failures = 0;
        // An empty goOn means the walk runs to the end.
        while (!goOn || goOn()) {
            const DWORD next = cache.FindNextEntry();
            if (next == kNoMoreEntries) break;
            if (next != kCacheOk) {
                // For errors A then A, the walk stops at the second A. Alternating errors A, B, A,
                // ... stop once eight failures have been counted.
                if (next == lastError || ++failures >= kFailureRun) break;
                lastError = next;
                continue;
            }
            // A success resets both the repeat check and the failure count.
            lastError = kCacheOk;
            failures = 0;
            entry = cache.EntryInfo();
            visit(entry);
        }
    }
    // Runs even when the first step failed, and closes whatever handle is open.
    cache.CloseFind();
    return first;
}

}  // namespace Purlex
