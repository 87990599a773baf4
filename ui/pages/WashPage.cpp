/*
 * Builds the wash page from a fixed layout table and runs its status list as a view that keeps no
 * texts of its own. RefreshWashList copies each selected wash item into rows_ (three cell texts
 * and an icon index), sets only the item count on the list, then sizes the columns and moves the
 * separate head labels over them. The list asks for every cell it paints through Notify, which
 * reads rows_. SetRowEntries, SetRowStatus and SelectRow address rows by their place among the
 * selected items, so they follow a refresh.
 */
#include "WashPage.h"

#include <commctrl.h>

#include "MainWindowIds.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

using namespace MainIds;

// The heads row sits at y 38, just above the list top of 55.
constexpr int kListLeft = 15, kListTop = 55, kListWidth = 450, kListHeight = 200;
constexpr int kEntriesWidth = 80, kStatusWidth = 80, kObjectMaxWidth = 270, kObjectMinWidth = 80;
// The number of rows the 200-high list shows before it needs a vertical scroll bar.
constexpr int kRowsWithoutScrollBar = 11;

}  // namespace

// Built once on first call and shared. The head labels start at 15, 285 and 365, which fit the
// largest object column of 270 followed by the two 80-wide columns.
const std::vector<TPageControl>& WashPageLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Heading, kWashHeading, 15, 12, 450, 16, kWashHeading, "Objects To Wash"},
        {TControlKind::Label, kObjectHead, kListLeft, 38, 270, 16, kObjectHead, "  Object"},
        {TControlKind::Label, kEntriesHead, kListLeft + 270, 38, kEntriesWidth, 16, kEntriesHead, "Entries/Size"},
        {TControlKind::Label, kStatusHead, kListLeft + 350, 38, kStatusWidth, 16, kStatusHead, "  Status"},
        {TControlKind::ListView, kWashList, kListLeft, kListTop, kListWidth, kListHeight, 0, nullptr},
        {TControlKind::Label, kWashLevelCaption, 15, 266, 115, 16, kWashLevelCaption, "Wash Level:"},
        {TControlKind::Label, kWashLevelLabel, 130, 266, 335, 16, 0, ""},
        {TControlKind::Label, kLastWashCaption, 15, 284, 115, 16, kLastWashCaption, "Last Wash:"},
        {TControlKind::Label, kLastWashLabel, 130, 284, 205, 16, 0, "N/A"},
        {TControlKind::Label, kProgressLabel, 15, 306, 315, 16, 0, ""},
        {TControlKind::Button, kGoWash, 345, 285, 120, 35, kGoWash, "Go.."},
    };
    return layout;
}

// A built-in item's type picks its picture from ItemTypeIcons, with the type checked against the
// table's size first. Plugin and user entries have fixed pictures 1 and 2. Any other kind gets -1.
int ObjectIconIndex(const TWashListItem& item) {
    switch (item.Kind) {
        case wlkBuiltIn:
            return item.ItemType < kWashListItemTypeCount ? ItemTypeIcons[item.ItemType] : -1;
        case wlkPlugin:
            return 1;
        case wlkUser:
            return 2;
    }
    return -1;
}

// The columns are inserted without texts because the page's labels act as their heads. Notify is
// hooked here so that the list can fetch cells from rows_.
bool TWashPage::Create(HWND form, const RECT& place, const TLargeButtonSkin& skin) {
    if (!page_.Create(form, place, WashPageLayout(), skin)) return false;
    HWND list = page_.Item(kWashList);
    page_.OnNotify = [this](const NMHDR& header) { return Notify(header); };
    const int widths[] = {kObjectMaxWidth, kEntriesWidth, kStatusWidth};
    const int formats[] = {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_LEFT};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH | LVCF_FMT;
        column.cx = widths[i];
        column.fmt = formats[i];
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    return true;
}

void TWashPage::RefreshWashList(const TWashItems& items, const TStatusTexts& statusTexts, int bitsPerPixel) {
    HWND list = page_.Item(kWashList);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // The icon list is reloaded only on first use or when the colour depth has changed since the
    // last load.
    if (!icons_ || iconsBits_ != bitsPerPixel) {
        icons_ = LoadObjectIcons(bitsPerPixel);
        iconsBits_ = bitsPerPixel;
        iconList16_ = Purlex::UsesIconList16(bitsPerPixel);
        // The view does not own the list: this page does.
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(icons_.get()));
    }
    // Only selected items become rows, so a row number is a place among the selected items, not an
    // index into `items`.
    rows_.clear();
    for (const TWashListItem& item : items) {
        if (!item.Selected) continue;
        TRow row;
        row.Cells[0] = item.DisplayName;
        // For example, 12 entries and 340 Kb give "12/340 Kb".
        row.Cells[1] = std::to_string(item.Entries) + "/" + std::to_string(item.Kilobytes) + " Kb";
        // A status outside the table falls back to text 0.
        row.Cells[2] = statusTexts[item.Status < statusTexts.size() ? item.Status : 0];
        row.Image = ObjectIconIndex(item);
        rows_.push_back(std::move(row));
    }
    const int row = static_cast<int>(rows_.size());
    // Only the count is given; the texts come from Notify as rows are painted.
    SendMessageA(list, LVM_SETITEMCOUNT, rows_.size(), 0);

    // The object column takes what the other two leave, but no more than 270
    // once the rows need the scroll bar.
    RECT client;
    GetClientRect(list, &client);
    // For example, a client width of 446 leaves 446 - 80 - 80 = 286 for objects. That is cut to
    // 270 when there are more than 11 rows, and it is never below 80.
    int objectWidth = client.right - kEntriesWidth - kStatusWidth;
    if (row > kRowsWithoutScrollBar && objectWidth > kObjectMaxWidth) objectWidth = kObjectMaxWidth;
    if (objectWidth < kObjectMinWidth) objectWidth = kObjectMinWidth;
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, objectWidth);
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, kEntriesWidth);
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, kStatusWidth);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);

    // The heads are laid end to end from the list's left edge. With an object column of 286 they
    // start at 15, 301 and 381.
    const int heads[] = {kObjectHead, kEntriesHead, kStatusHead};
    const int widths[] = {objectWidth, kEntriesWidth, kStatusWidth};
    int left = kListLeft;
    for (int i = 0; i < 3; ++i) {
        if (TLabel* head = page_.Label(heads[i]))
            SetWindowPos(head->Handle(), nullptr, left, 38, widths[i], 16, SWP_NOZORDER | SWP_NOACTIVATE);
        left += widths[i];
    }
}

int TWashPage::RowCount() const {
    return static_cast<int>(rows_.size());
}

int TWashPage::ObjectColumnWidth() const {
    // Item is not const, hence the cast. The width comes from the list itself, after any change
    // the user made.
    return static_cast<int>(SendMessageA(const_cast<TPage&>(page_).Item(kWashList), LVM_GETCOLUMNWIDTH, 0, 0));
}

// A row outside rows_ is ignored. Redrawing just that row makes the list ask Notify for its new
// text.
void TWashPage::SetCell(int row, int column, const std::string& text) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    rows_[static_cast<std::size_t>(row)].Cells[column] = text;
    SendMessageA(page_.Item(kWashList), LVM_REDRAWITEMS, row, row);
}

LRESULT TWashPage::Notify(const NMHDR& header) {
    // Only display-info requests from the status list are answered. A row or column outside rows_
    // gets nothing.
    if (header.idFrom != static_cast<UINT_PTR>(kWashList) || header.code != LVN_GETDISPINFOA) return 0;
    LVITEMA& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
    if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.size() || item.iSubItem < 0 ||
        item.iSubItem > 2)
        return 0;
    const TRow& row = rows_[static_cast<std::size_t>(item.iItem)];
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        lstrcpynA(item.pszText, row.Cells[item.iSubItem].c_str(), item.cchTextMax);
    if (item.mask & LVIF_IMAGE) item.iImage = row.Image;
    return 0;
}

void TWashPage::SetRowEntries(int row, const std::string& text) {
    // A negative row, such as one for an object that has no row, changes nothing.
    if (row >= 0) SetCell(row, 1, text);
}

void TWashPage::SetRowStatus(int row, const std::string& text) {
    if (row >= 0) SetCell(row, 2, text);
}

void TWashPage::SelectRow(int row) {
    HWND list = page_.Item(kWashList);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Sets both the selected and the focused state of that one row, then scrolls until it is fully
    // visible.
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void TWashPage::SetWashLevel(const std::string& label) {
    page_.SetText(kWashLevelLabel, label);
}

void TWashPage::SetLastWash(const FILETIME& lastWash, int lngID) {
    page_.SetText(kLastWashLabel, LastWashText(lastWash, lngID));
}

void TWashPage::SetProgress(const std::string& text) {
    page_.SetText(kProgressLabel, text);
}

}  // namespace Purlex
