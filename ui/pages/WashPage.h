// The wash page: the wash status view (one row per selected object), the wash
// level, the last wash, the progress text and the Go button.
#pragma once

#include <string>

#include "ImageLists.h"
#include "MainWindowIds.h"
#include "Page.h"
#include "WashList.h"
#include "Catalogue.h"
#include "WashState.h"

namespace Purlex {

const std::vector<TPageControl>& WashPageLayout();

// The picture of an entry in the object icon lists; -1 for none.
int ObjectIconIndex(const TWashListItem& item);

class TWashPage {
public:
    bool Create(HWND form, const RECT& place, const TLargeButtonSkin& skin);
    TPage& Page() { return page_; }

    // Rebuilds the status view from the selected entries: icon list by the
    // display's colour depth, the object column at most 270 wide once the
    // view needs its scroll bar, the column heads moved over their columns.
    void RefreshWashList(const TWashItems& items, const TStatusTexts& statusTexts, int bitsPerPixel);
    int RowCount() const;
    int ObjectColumnWidth() const;
    bool UsesIconList16() const { return iconList16_; }
    void SetRowEntries(int row, const std::string& text);
    void SetRowStatus(int row, const std::string& text);
    void SelectRow(int row);

    void SetWashLevel(const std::string& label);
    void SetLastWash(const FILETIME& lastWash, int lngID);
    void SetProgress(const std::string& text);
    TBaseBtn& GoButton() { return *page_.Button(MainIds::kGoWash); }

private:
    void SetCell(int row, int column, const std::string& text);
    LRESULT Notify(const NMHDR& header);

    // The view asks for its cells as it paints them (it holds no texts of its
    // own), so a rebuild costs the same for 10 rows as for 1,000.
    struct TRow {
        std::string Cells[3];
        int Image = -1;
    };
    std::vector<TRow> rows_;
    TPage page_;
    ImageList icons_;
    int iconsBits_ = 0;
    bool iconList16_ = false;
};

}  // namespace Purlex
