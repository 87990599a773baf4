// The Objects page: its notebook of tabs and the washing-objects tab, whose
// check list WashingList shows every entry of the wash list in order (line i
// is entry i, its tick the entry's selection; a missing object's line is
// greyed and cannot be ticked), with "Run Test" and the selection buttons.
#pragma once

#include <functional>

#include "ObjectsTab.h"
#include "Page.h"
#include "WashList.h"

namespace Purlex {

const std::vector<TPageControl>& ObjectsPageLayout();

class TObjectsPageWindow {
public:
    bool Create(HWND form, const RECT& place, const TLargeButtonSkin& skin);
    TPage& Page() { return page_; }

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

    TPage page_;
    const TObjectsTab* tab_ = nullptr;
    bool filling_ = false;
};

}  // namespace Purlex
