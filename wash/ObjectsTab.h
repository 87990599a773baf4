// The washing-objects tab of the Objects page without its window: what the
// availability check and the selection commands work on and what they ask
// the window to do.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "WashHost.h"
#include "WashList.h"
#include "WashState.h"

namespace Purlex {

// Texts by number with their defaults, as the language file gives them.
using TObjectsTextLookup = std::function<std::string(int number, const std::string& defaultText)>;
inline std::string DefaultObjectsText(int, const std::string& defaultText) {
    return defaultText;
}

// What the check list WashingList holds beside WashItems: line i shows entry i
// and its tick is the entry's Selected, so only the enabled state is kept
// here. A line without a flag (one added after the check) is enabled; a line
// removed with its entry takes its flag with it.
struct TObjectsTab {
    std::vector<bool> LineDisabled;
    bool CookiesPageShown = true;
    bool ActiveXPageShown = true;
    bool MailBoxesPageShown = true;

    bool LineEnabled(std::size_t line) const { return line >= LineDisabled.size() || !LineDisabled[line]; }
    void DisableLine(std::size_t line) {
        if (line >= LineDisabled.size()) LineDisabled.resize(line + 1, false);
        LineDisabled[line] = true;
    }
};

enum class TObjectsPage { Cookies, ActiveX, MailBoxes };

// The window's side; an empty hook is skipped.
struct TObjectsTabHooks {
    // Rebuilds the wash status view, which also keeps the deferred deletion
    // registration in step with the selection.
    std::function<void()> RefreshWashList;
    std::function<void()> RepaintList;
    // Shows a tab of the Objects notebook, makes it the active one and fills it.
    std::function<void(TObjectsPage)> OpenPage;
};

// Everything one command needs; the main window owns all of it.
struct TObjectsTabContext {
    TWashItems& Items;
    TObjectsTab& Tab;
    const WashState& State;
    WashHost& Host;            // asks the confirmations
    bool& UserObjectsChanged;  // set by a tick on a user object
    TObjectsTabHooks Hooks = {};
    TObjectsTextLookup Text = DefaultObjectsText;
};

// The coupling of selection and status: wlsNone when selected, wlsDisabled when not.
inline void SetSelected(TWashListItem& item, bool selected) {
    item.Selected = selected;
    item.Status = selected ? wlsNone : wlsDisabled;
}

}  // namespace Purlex
