// The "IE Active X / Spyware" tab of the Objects page without its window:
// the check list ActiveXList (a tick means "keep") and its handlers, which
// edit the keep list AcceptedActiveX. Lines of both read name "=" path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WashState.h"

namespace Purlex {

struct TActiveXListLine {
    std::string Text;  // name "=" path, or a unit name alone
    bool Checked = false;
    bool Enabled = true;  // a component installed through an OSD file stays ticked
};

struct TActiveXPageContext {
    std::vector<std::string>& AcceptedActiveX;  // the main window's keep list
    std::vector<TActiveXListLine>& ActiveXList;
    const WashState& State;  // the editing handlers do nothing while Washing
    // The main window's status display; skipped when empty.
    std::function<void()> UpdateStatus = {};
};

// The part of a line before its first "=" (the whole line when it has none):
// what the list shows.
std::string ActiveXLineName(const std::string& line);

// Refills the tab: one line per distribution unit (its OSD component ticked
// and disabled, its INF component under the class's display name, ticked when
// kept), then whatever lies in the ActiveX cache folders that no line names.
// Keep lines whose name is found take the path found, so a kept component is
// followed when it moves.
void ActiveXPageClick(const TActiveXPageContext& page);

// A click on the tick of `line` (the focused line). A disabled line does not
// react. The list box flips the tick itself, also during a wash; the handler
// then puts the line on the keep list or takes it off.
void ActiveXListClickCheck(const TActiveXPageContext& page, int line);

// "Select All" and "Deselect All", over the enabled lines.
void SelectAllActiveXListItemsBtnClick(const TActiveXPageContext& page);
void DeselectAllActiveXListItemsBtnClick(const TActiveXPageContext& page);

}  // namespace Purlex
