// TUrlHistory: the Windows URL history store (class CUrlHistory, interface
// IUrlHistoryStg2): its entries, the text of one entry and clearing it all.
#pragma once

#include <windows.h>
#include <urlhist.h>

#include <functional>
#include <string>
#include <vector>

namespace Purlex {

// Times are local file times, zero when a conversion fails.
struct TEntry {
    std::string Url;
    std::string Title;
    FILETIME LastVisited{};
    FILETIME LastUpdated{};
    FILETIME Expires{};
};

enum TSearchFieldOption { seBoth, seTitle, seURL };
enum TSortFieldOption { sfTitle, sfURL, sfLastVisited, sfLastUpdated, sfExpires };
enum TSortDirectionOption { sdAscending, sdDescending };

// Asked for every entry; `accept` comes in true.
using TOnAcceptEvent = std::function<void(const std::string& url, const std::string& title, const FILETIME& lastVisited,
                                          const FILETIME& lastUpdated, const FILETIME& expires, bool& accept)>;

struct TEntryText {
    HRESULT Status = E_FAIL;  // of the last fetch; S_OK when the entry was had
    std::string Text;
};

// How a washer gets the store: the system's, or another implementation.
using UrlHistoryStoreSource = std::function<HRESULT(IUrlHistoryStg2** store)>;
// An instance of CUrlHistory through IUrlHistoryStg2.
HRESULT CreateUrlHistoryStore(IUrlHistoryStg2** store);

class TUrlHistory {
public:
    // Holds a reference of its own to `store`, which must not be null.
    explicit TUrlHistory(IUrlHistoryStg2* store);
    ~TUrlHistory();
    TUrlHistory(const TUrlHistory&) = delete;
    TUrlHistory& operator=(const TUrlHistory&) = delete;

    // Which entries Enumerate keeps and how it orders them; the defaults keep
    // every entry. Search is looked for in the chosen fields without case.
    std::string Search;
    TSearchFieldOption SearchField = seBoth;
    TSortFieldOption SortField = sfLastVisited;
    TSortDirectionOption SortDirection = sdAscending;
    TOnAcceptEvent OnAccept;

    const std::vector<TEntry>& Items() const { return items_; }

    // Rebuilds Items from a fresh enumeration; the number of records.
    int Enumerate();
    // The n-th entry (from 1) of a fresh enumeration: the URL and a blank
    // when it has one, then the title.
    TEntryText EntryText(int n);
    // The store's own operation that empties the whole history.
    HRESULT ClearHistory();

private:
    bool Accepts(const TEntry& entry) const;
    void Sort();

    IUrlHistoryStg2* store_;
    std::vector<TEntry> items_;
};

}  // namespace Purlex
