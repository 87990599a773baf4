/*
 * Builds the Objects page from a tab control, the washing-object controls and the other kinds' tab
 * pages, which lie over the tab control's display area. Fill and Sync write the wash entries into
 * the check list. Notify turns the user's ticks and selection changes into OnTick and OnSelect,
 * while filling_ mutes the notifications raised by the page's own writes. ShowTabs, SelectTab and
 * a TCN_SELCHANGE each end in ObjectsPagesChange, which hides or brings back the washing controls
 * and shows and fills the active kind's page. tab_ keeps the caller's TObjectsTab for greying, so
 * it must stay valid after Fill or Sync.
 */
#include "ObjectsPage.h"

#include <commctrl.h>

#include <algorithm>

#include "Gdi.h"
#include "MainWindowIds.h"
#include "SkinForm.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace MainIds;

}  // namespace

// Built once on first call. A TextNumber of 0 marks a control with no translated text, and
// ObjectsPageTextNumbers skips it.
const std::vector<TPageControl>& ObjectsPageLayout() {
    static const std::vector<TPageControl> layout = {
        // Its tabs are labelled by the page itself: which tabs show depends on the machine.
        {TControlKind::Tabs, kObjectsTabs, 8, 6, 464, 322, 0, nullptr},
        {TControlKind::Label, kObjectsHint, 20, 44, 300, 16, kObjectsHint, "Tick the objects to wash:"},
        {TControlKind::CheckList, kWashingList, 20, 62, 305, 252, 0, nullptr},
        {TControlKind::Button, kRunTest, 337, 62, 120, 35, kRunTest, "Run Test"},
        {TControlKind::Button, kDefaultObjects, 337, 104, 120, 35, kDefaultObjects, "Default Objects"},
        {TControlKind::Button, kSelectAll, 337, 140, 120, 35, kSelectAll, "Select All"},
        {TControlKind::Button, kDeselectAll, 337, 176, 120, 35, kDeselectAll, "Deselect All"},
        {TControlKind::Button, kAddObject, 337, 218, 120, 35, kAddObject, "Add Object"},
        {TControlKind::Button, kEditObject, 337, 254, 120, 35, kEditObject, "Edit Object"},
        {TControlKind::Button, kDeleteObject, 337, 290, 120, 35, kDeleteObject, "Delete Object"},
    };
    return layout;
}

namespace {

// The tabs' texts, by kind.
struct TTabText {
    TObjectsTabKind Kind;
    int Number;
    const char* Default;
};
// LabelTabs walks shownTabs_ and looks each kind up here, so the labels come out in shown order; a
// kind missing here gets no label.
constexpr TTabText kTabTexts[] = {{TObjectsTabKind::Washing, 611, "Washing Objects"},
                                  {TObjectsTabKind::Cookies, 612, "IE Cookies"},
                                  {TObjectsTabKind::ActiveX, 613, "IE Active X / Spyware"},
                                  {TObjectsTabKind::MailBoxes, 614, "Outlook Express Mail"},
                                  {TObjectsTabKind::Startup, 615, "Startup Programs"}};

// Tabs are tall enough for a caption of two lines; the tab pages lie over the
// tab control's display area beneath them.
constexpr int kTabHeight = 30;
constexpr RECT kTabPagePlace{10, 38, 470, 326};

constexpr UINT kTickMask = LVIS_STATEIMAGEMASK;
// List view check boxes use state image 1 for unticked and 2 for ticked; INDEXTOSTATEIMAGEMASK
// shifts the index into the state bits, so ticked gives 0x2000.
UINT TickState(bool ticked) {
    return INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
}

}  // namespace

// Tab pages' numbers come first, then this page's controls and the five tab captions; a repeated
// number is kept.
std::vector<int> ObjectsPageTextNumbers() {
    std::vector<int> numbers = ObjectsTabsTextNumbers();
    for (const TPageControl& control : ObjectsPageLayout())
        if (control.TextNumber > 0) numbers.push_back(control.TextNumber);
    for (const TTabText& tab : kTabTexts)
        numbers.push_back(tab.Number);
    return numbers;
}

// The page must exist before tabs_, whose pages are its children, and the tab control must exist
// before LabelTabs sizes it; a failed step returns false and leaves earlier windows created.
bool TObjectsPageWindow::Create(HWND form, const RECT& place, const TLargeButtonSkin& skin,
                                TObjectsTabsBinding binding) {
    if (!page_.Create(form, place, ObjectsPageLayout(), skin)) return false;
    if (!tabs_.Create(page_.Handle(), kTabPagePlace, skin, std::move(binding))) return false;
    LabelTabs();
    AddFillingColumn(page_.Item(kWashingList));
    // The tab control lies beneath the controls of its tab.
    SetWindowPos(page_.Item(kObjectsTabs), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The handlers capture this, so the object must stay at its address once created.
    page_.OnNotify = [this](const NMHDR& header) { return Notify(header); };
    page_.OnDrawItem = [this](const DRAWITEMSTRUCT& item) { DrawTab(item); };
    return true;
}

// Lines are inserted text-only in entry order, so line i is entry i. Drawing is switched off so
// the rebuild paints once, and filling_ keeps the insert notifications away from OnTick and
// OnSelect.
void TObjectsPageWindow::Fill(const TWashItems& items, const TObjectsTab& tab) {
    tab_ = &tab;
    HWND list = page_.Item(kWashingList);
    filling_ = true;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        LVITEMA line{};
        line.mask = LVIF_TEXT;
        line.iItem = static_cast<int>(i);
        line.pszText = const_cast<char*>(items[i].DisplayName.c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&line));
    }
    filling_ = false;
    Sync(items, tab);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Expects a line per entry, as Fill leaves the list. The state images are set while filling_ is
// on, so a greyed line is not blocked and OnTick does not fire.
void TObjectsPageWindow::Sync(const TWashItems& items, const TObjectsTab& tab) {
    tab_ = &tab;
    HWND list = page_.Item(kWashingList);
    filling_ = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        LVITEMA state{};
        state.stateMask = kTickMask;
        state.state = TickState(items[i].Selected);
        SendMessageA(list, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
    }
    filling_ = false;
    // Greying is read from tab_ during custom draw, so a repaint is enough to show it.
    InvalidateRect(list, nullptr, FALSE);
}

void TObjectsPageWindow::LabelTabs() {
    std::vector<std::string> labels;
    for (const TObjectsTabKind kind : shownTabs_)
        for (const TTabText& tab : kTabTexts)
            if (tab.Kind == kind) labels.push_back(WindowText(tab.Number, tab.Default));
    page_.SetItems(kObjectsTabs, labels);
    // Tabs of one width that fill the row, so none is pushed out of sight.
    HWND tabs = page_.Item(kObjectsTabs);
    RECT place;
    GetClientRect(tabs, &place);
    // The client width less 6 is split evenly. A width of 464 gives five tabs of 91 pixels or
    // three of 152; the max with 1 keeps an empty label list from dividing by zero.
    const int width = (place.right - 6) / static_cast<int>(std::max<std::size_t>(labels.size(), 1));
    SendMessageA(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(width, kTabHeight));
}

void TObjectsPageWindow::Translate(const TLanguageTexts& texts) {
    page_.Translate(texts);
    tabs_.Translate(texts);
    // Tab captions are not in the page layout, so they are looked up again here.
    LabelTabs();
}

void TObjectsPageWindow::ShowTabs(const TObjectsTab& tab) {
    shownTabs_ = {TObjectsTabKind::Washing};
    if (tab.CookiesPageShown) shownTabs_.push_back(TObjectsTabKind::Cookies);
    if (tab.ActiveXPageShown) shownTabs_.push_back(TObjectsTabKind::ActiveX);
    if (tab.MailBoxesPageShown) shownTabs_.push_back(TObjectsTabKind::MailBoxes);
    shownTabs_.push_back(TObjectsTabKind::Startup);
    LabelTabs();
    // The current tab stays when it is still offered; otherwise Washing takes over. For example,
    // MailBoxes as the current tab, with its page no longer shown, falls back to Washing.
    SelectTab(std::find(shownTabs_.begin(), shownTabs_.end(), current_) != shownTabs_.end() ? current_
                                                                                            : TObjectsTabKind::Washing);
}

void TObjectsPageWindow::SelectTab(TObjectsTabKind kind) {
    auto found = std::find(shownTabs_.begin(), shownTabs_.end(), kind);
    if (found == shownTabs_.end()) {
        // A tab whose object was just ticked comes in its place.
        auto at = shownTabs_.begin();
        // The new kind goes before the first shown kind that does not compare less than it. If the
        // kinds compare in the order ShowTabs lists them, ActiveX with Washing, Cookies and
        // Startup shown goes in at index 2.
        while (at != shownTabs_.end() && *at < kind)
            ++at;
        found = shownTabs_.insert(at, kind);
        LabelTabs();
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page change is run directly.
    SendMessageA(page_.Item(kObjectsTabs), TCM_SETCURSEL, static_cast<WPARAM>(found - shownTabs_.begin()), 0);
    ObjectsPagesChange();
}

void TObjectsPageWindow::ObjectsPagesChange() {
    const int index = static_cast<int>(SendMessageA(page_.Item(kObjectsTabs), TCM_GETCURSEL, 0, 0));
    // An index outside shownTabs_, such as -1 when no tab is selected, is taken as Washing.
    const TObjectsTabKind kind = index >= 0 && static_cast<std::size_t>(index) < shownTabs_.size()
                                     ? shownTabs_[static_cast<std::size_t>(index)]
                                     : TObjectsTabKind::Washing;
    const bool washing = kind == TObjectsTabKind::Washing;
    // The washing controls are touched only when crossing to or from Washing; moving between two
    // other tabs leaves them as they are.
    if (washing && current_ != TObjectsTabKind::Washing) {
        for (const int id : hiddenWashingControls_)
            ShowWindow(page_.Item(id), SW_SHOWNA);
        hiddenWashingControls_.clear();
    } else if (!washing && current_ == TObjectsTabKind::Washing) {
        for (const TPageControl& control : ObjectsPageLayout()) {
            HWND item = page_.Item(control.Id);
            // Its own flag: the page itself may be hidden now.
            if (control.Kind == TControlKind::Tabs || !(GetWindowLongPtrA(item, GWL_STYLE) & WS_VISIBLE)) continue;
            ShowWindow(item, SW_HIDE);
            hiddenWashingControls_.push_back(control.Id);
        }
    }
    current_ = kind;
    // For Washing, Show hides every tab page and Fill does nothing, which leaves only the washing
    // controls.
    tabs_.Show(kind);
    tabs_.Fill(kind);
    // The tabs are owner-drawn with the active one set higher, so all of them are repainted.
    InvalidateRect(page_.Item(kObjectsTabs), nullptr, TRUE);
}

int TObjectsPageWindow::SelectedLine() const {
    // Searching from -1 with LVNI_SELECTED gives the first selected line, or -1 when none is
    // selected.
    return static_cast<int>(SendMessageA(const_cast<TPage&>(page_).Item(kWashingList), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_SELECTED));
}

LRESULT TObjectsPageWindow::Notify(const NMHDR& header) {
    if (header.idFrom == static_cast<UINT_PTR>(kObjectsTabs) && header.code == TCN_SELCHANGE) {
        ObjectsPagesChange();
        return 0;
    }
    if (header.idFrom != static_cast<UINT_PTR>(kWashingList)) return 0;
    switch (header.code) {
        case LVN_ITEMCHANGING: {
            // A greyed line keeps its tick.
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            const bool tickChange =
                (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & kTickMask);
            // Returning TRUE cancels the change, so a line that tab_ reports disabled keeps its
            // tick, while Fill and Sync may still set it.
            if (!filling_ && tickChange && tab_ && change.iItem >= 0 &&
                !tab_->LineEnabled(static_cast<std::size_t>(change.iItem)))
                return TRUE;
            return FALSE;
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (filling_ || change.iItem < 0 || !(change.uChanged & LVIF_STATE)) return 0;
            if ((change.uNewState ^ change.uOldState) & kTickMask) {
                // The state image changes from none to unticked when a line is made; only a real tick counts.
                if ((change.uOldState & kTickMask) == 0) return 0;
                // Ticked means state image 2. When a notification changes both the tick and the
                // selection, only the tick is reported.
                const bool ticked = (change.uNewState & kTickMask) == TickState(true);
                if (OnTick) OnTick(static_cast<std::size_t>(change.iItem), ticked);
            } else if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) {
                if (OnSelect) OnSelect();
            }
            return 0;
        }
        case NM_CUSTOMDRAW: {
            auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            // Asking for item notifications makes the list send an item prepaint for each line,
            // with dwItemSpec as the line index.
            if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                if (tab_ && !tab_->LineEnabled(draw.nmcd.dwItemSpec)) draw.clrText = GetSysColor(COLOR_GRAYTEXT);
                return CDRF_DODEFAULT;
            }
            return CDRF_DODEFAULT;
        }
        default:
            return 0;
    }
}

void TObjectsPageWindow::DrawTab(const DRAWITEMSTRUCT& item) const {
    // The window's colour and black text, centred; the inactive tabs' text two pixels lower.
    HWND tabs = item.hwndItem;
    GdiBrush brush(CreateSolidBrush(kSkinColour));
    FillRect(item.hDC, &item.rcItem, brush.get());
    // The caption is read back from the tab control into a 256-byte buffer and cut short if it is
    // longer.
    char text[256] = "";
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text;
    tab.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, item.itemID, reinterpret_cast<LPARAM>(&tab));
    RECT box = item.rcItem;
    const bool active = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) == static_cast<int>(item.itemID);
    if (!active) OffsetRect(&box, 0, 2);
    InflateRect(&box, -2, 0);
    SelectedObject font(item.hDC, PageFont());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0, 0, 0));
    // Five tabs share one row: a long caption takes two lines, centred as one.
    RECT needed = box;
    DrawTextA(item.hDC, text, -1, &needed, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    // DT_CALCRECT only measures the wrapped text, and half the spare height centres it. A 30-pixel
    // box moves a 13-pixel line down 8 and two such lines down 2; text taller than the box is not
    // moved up.
    OffsetRect(&box, 0, std::max(0L, ((box.bottom - box.top) - (needed.bottom - needed.top)) / 2));
    DrawTextA(item.hDC, text, -1, &box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace Purlex
