/*
 * Wraps the URL history store and holds one COM reference of its own from construction to
 * destruction. Enumerate pulls every record through IEnumSTATURL and keeps those that pass the
 * Search text and OnAccept. It then stable-sorts them into items_ by the chosen field and
 * direction. EntryText ignores items_ and the filters, and counts records in a fresh enumeration.
 * ClearHistory hands the request straight to the store.
 */
#include "IEUrlHistory.h"

#include <algorithm>

#include "ComSupport.h"
#include "TextCase.h"

namespace Purlex {

namespace {

// The class id that CreateUrlHistoryStore asks CoCreateInstance for.
const CLSID kCLSID_CUrlHistory = {0x3C374A40, 0xBAE4, 0x11CF, {0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE}};

FILETIME LocalTime(const FILETIME& utc) {
    FILETIME local{};
    // A failed conversion yields a zero time, which sorts first when ascending.
    if (!FileTimeToLocalFileTime(&utc, &local)) local = {};
    return local;
}

// One entry of the enumeration; the strings it carries are freed here.
HRESULT FetchOne(IEnumSTATURL* entries, TEntry& entry) {
    STATURL stat{};
    stat.cbSize = sizeof stat;
    ULONG fetched = 0;
    const HRESULT status = entries->Next(1, &stat, &fetched);
    if (status == S_OK && fetched == 1) {
        entry = {AnsiFromWide(stat.pwcsUrl), AnsiFromWide(stat.pwcsTitle), LocalTime(stat.ftLastVisited),
                 LocalTime(stat.ftLastUpdated), LocalTime(stat.ftExpires)};
    }
    // Both strings are freed whether or not the fetch succeeded; `stat` starts zeroed, so they are
    // null when nothing was filled.
    CoTaskMemFree(stat.pwcsUrl);
    CoTaskMemFree(stat.pwcsTitle);
    // S_OK with no record is turned into S_FALSE so callers' loops stop; `entry` keeps its old
    // value on any failure.
    return status == S_OK && fetched != 1 ? S_FALSE : status;
}

int CompareTimes(const FILETIME& a, const FILETIME& b) {
    return CompareFileTime(&a, &b);
}

}  // namespace

HRESULT CreateUrlHistoryStore(IUrlHistoryStg2** store) {
    return CoCreateInstance(kCLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                            reinterpret_cast<void**>(store));
}

TUrlHistory::TUrlHistory(IUrlHistoryStg2* store) : store_(store) {
    store_->AddRef();
}

TUrlHistory::~TUrlHistory() {
    store_->Release();
}

bool TUrlHistory::Accepts(const TEntry& entry) const {
    if (!Search.empty()) {
        // seBoth looks in both fields, seTitle only in the title, seURL only in the URL.
        const bool inUrl = SearchField != seTitle && FindNoCase(entry.Url, Search) != std::string::npos;
        const bool inTitle = SearchField != seURL && FindNoCase(entry.Title, Search) != std::string::npos;
        if (!inUrl && !inTitle) return false;
    }
    bool accept = true;
    // OnAccept is asked only for entries that passed the search and may turn `accept` to false.
    if (OnAccept) OnAccept(entry.Url, entry.Title, entry.LastVisited, entry.LastUpdated, entry.Expires, accept);
    return accept;
}

void TUrlHistory::Sort() {
    auto compare = [this](const TEntry& a, const TEntry& b) {
        switch (SortField) {
            case sfTitle:
                return a.Title.compare(b.Title);
            case sfURL:
                return a.Url.compare(b.Url);
            case sfLastUpdated:
                return CompareTimes(a.LastUpdated, b.LastUpdated);
            case sfExpires:
                return CompareTimes(a.Expires, b.Expires);
            case sfLastVisited:
            // Any other field value falls back to the last-visited time.
            default:
                return CompareTimes(a.LastVisited, b.LastVisited);
        }
    };
    // Equal keys keep their enumeration order; descending only flips the test, so titles "a" and
    // "b" come out "b", "a".
    std::stable_sort(items_.begin(), items_.end(), [&](const TEntry& a, const TEntry& b) {
        const int order = compare(a, b);
        return SortDirection == sdAscending ? order < 0 : order > 0;
    });
}

int TUrlHistory::Enumerate() {
    items_.clear();
    ComRef<IEnumSTATURL> entries;
    // When EnumUrls fails, items_ stays empty and the result is 0.
    if (SUCCEEDED(store_->EnumUrls(entries.put())) && entries) {
        TEntry entry;
        while (FetchOne(entries.get(), entry) == S_OK)
            if (Accepts(entry)) items_.push_back(std::move(entry));
    }
    Sort();
    return static_cast<int>(items_.size());
}

TEntryText TUrlHistory::EntryText(int n) {
    TEntryText result;
    if (n < 1) {
        result.Status = E_INVALIDARG;
        return result;
    }
    ComRef<IEnumSTATURL> entries;
    result.Status = store_->EnumUrls(entries.put());
    if (FAILED(result.Status) || !entries) return result;
    TEntry entry;
    // Asking for n past the last record ends with S_FALSE from FetchOne and an empty Text.
    for (int i = 0; i < n; ++i) {
        result.Status = FetchOne(entries.get(), entry);
        if (result.Status != S_OK) return result;
    }
    if (!entry.Url.empty()) result.Text = entry.Url + " ";
    result.Text += entry.Title;
    return result;
}

HRESULT TUrlHistory::ClearHistory() {
    return store_->ClearHistory();
}

}  // namespace Purlex
