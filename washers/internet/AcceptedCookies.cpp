/*
 * Rebuilds and edits the IE cookies keep tab. CookiesPageClick refills CookieList from
 * AcceptedCookies and then from the IE cache's cookie entries. The tick handlers wrap the same
 * three page fields in a TKeepListTab and pass it to the shared keep-list routines. All handlers
 * change the vectors the page context refers to, so the window sees each change at once.
 */
#include "AcceptedCookies.h"

#include "IECache.h"
#include "KeepList.h"
#include "TextLines.h"

namespace Purlex {

namespace {

// Compares with SameText and returns the first match or -1, so a repeated text always resolves to
// its earliest line.
int LineIndex(const std::vector<TCookieListLine>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Shredder::SameText(lines[i].Text, text)) return static_cast<int>(i);
    return -1;
}

TKeepListTab<TCookieListLine> Tab(const TCookiesPageContext& page) {
    return {page.AcceptedCookies, page.CookieList, page.State};
}

}  // namespace

void CookiesPageClick(const TCookiesPageContext& page) {
    if (page.State.Washing) return;
    auto& lines = page.CookieList;
    lines.clear();
    for (const auto& kept : page.AcceptedCookies) {
        lines.push_back({kept, false});
        // Ticks the first line with this text, not always the line just added: if the keep list
        // holds a text twice in any case, the earlier line is ticked again and the later copy
        // stays unticked.
        lines[static_cast<std::size_t>(LineIndex(lines, kept))].Checked = true;
    }
    {
        TIECache cache;
        // Without a cache the tab shows only the keep-list lines, and the status display is not
        // updated.
        if (!cache.Available()) return;
        cache.SetFilterOptions(kIECookieOptions);
        cache.SearchPattern = spCookies;
        ForEachCacheEntry(cache, [&](const TEntryInfo& entry) {
            // Takes only names containing "Cookie:" that no line holds yet, in any letter case.
            if (entry.SourceUrlName.find("Cookie:") != std::string::npos && LineIndex(lines, entry.SourceUrlName) < 0)
                lines.push_back({entry.SourceUrlName, false});
        });
    }
    if (page.UpdateStatus) page.UpdateStatus();
}

void CookieListClickCheck(const TCookiesPageContext& page, int line) {
    ClickKeepListLine(Tab(page), line);
}

void SelectAllCookieListItemsBtnClick(const TCookiesPageContext& page) {
    CheckAllKeepListLines(Tab(page), true);
}

void DeselectAllCookieListItemsBtnClick(const TCookiesPageContext& page) {
    CheckAllKeepListLines(Tab(page), false);
}

}  // namespace Purlex
