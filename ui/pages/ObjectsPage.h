// The Objects page: its notebook of tabs and the washing-objects tab, whose
// check list WashingList shows every entry of the wash list in order (line i
// is entry i, its tick the entry's selection; a missing object's line is
// greyed and cannot be ticked), with "Run Test" and the selection buttons.
#pragma once

#include <functional>

#include "ObjectsTab.h"
#include "ObjectsTabs.h"
#include "Page.h"
#include "WashList.h"

namespace Purlex {

const std::vector<TPageControl>& ObjectsPageLayout();
// Every text number of the page and its tabs.
std::vector<int> ObjectsPageTextNumbers();

class TObjectsPageWindow {
public:
    bool Create(HWND form, const RECT& place, const TLargeButtonSkin& skin, TObjectsTabsBinding binding);
    TPage& Page() { return page_; }
    TObjectsTabPages& Tabs() { return tabs_; }

    // The tabs offered: the washing objects, those of the cookie, ActiveX and
    // mail box objects when their object is on this machine, and the startup programs.
    void ShowTabs(const TObjectsTab& tab);
    // Makes `kind` the active tab (shown first when it was hidden) and fills it.
    void SelectTab(TObjectsTabKind kind);
    TObjectsTabKind CurrentTab() const { return current_; }
    void Translate(const TLanguageTexts& texts);

    // Lines anew from the entries, ticks from their selection.
    void Fill(const TWashItems& items, const TObjectsTab& tab);
    // Every line's tick and greying from the entries and the tab (after a
    // command changed selections).
    void Sync(const TWashItems& items, const TObjectsTab& tab);
    // The selected line, -1 for none.
    int SelectedLine() const;
    // The tab control's tabs: "ObjectsPagesDrawTab" paints them.
    void DrawTab(const DRAWITEMSTRUCT& item) const;

    // The user changed a line's tick.
    std::function<void(std::size_t line, bool ticked)> OnTick;
    // The selected line changed.
    std::function<void()> OnSelect;

private:
    LRESULT Notify(const NMHDR& header);
    // ObjectsPagesChange: the page of the active tab shown and filled.
    void ObjectsPagesChange();
    void LabelTabs();

    TPage page_;
    TObjectsTabPages tabs_;
    std::vector<TObjectsTabKind> shownTabs_{TObjectsTabKind::Washing, TObjectsTabKind::Cookies,
                                            TObjectsTabKind::ActiveX, TObjectsTabKind::MailBoxes,
                                            TObjectsTabKind::Startup};
    TObjectsTabKind current_ = TObjectsTabKind::Washing;
    std::vector<int> hiddenWashingControls_;  // shown again when the washing objects come back
    const TObjectsTab* tab_ = nullptr;
    bool filling_ = false;
};

}  // namespace Purlex
