// The "IE Cookies" tab of the Objects page without its window: the check
// list CookieList (a tick means "keep") and its handlers, which edit the
// keep list AcceptedCookies. The window shows CookieList as it is here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WashState.h"

namespace Purlex {

struct TCookieListLine {
    std::string Text;  // a cache URL name, "Cookie:" user "@" site
    bool Checked = false;
};

struct TCookiesPageContext {
    std::vector<std::string>& AcceptedCookies;  // the main window's keep list
    std::vector<TCookieListLine>& CookieList;
    const WashState& State;  // every handler does nothing while Washing
    // The main window's status display; skipped when empty.
    std::function<void()> UpdateStatus = {};
};

// Refills the tab: the keep list first, ticked, then every cookie of the
// cache that is not listed yet (any letter case), unticked.
void CookiesPageClick(const TCookiesPageContext& page);

// A click on the tick of `line` (the focused line). The list box flips the
// tick itself, also during a wash; the handler then puts the line's text on
// the keep list or takes it off, whatever the tick shows.
void CookieListClickCheck(const TCookiesPageContext& page, int line);

// "Select All" and "Deselect All".
void SelectAllCookieListItemsBtnClick(const TCookiesPageContext& page);
void DeselectAllCookieListItemsBtnClick(const TCookiesPageContext& page);

}  // namespace Purlex
