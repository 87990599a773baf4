/*
 * Builds a page as a hidden child window of its own registered class and fills it from a table of
 * TPageControl records. Buttons, labels and group frames are the program's own drawn controls,
 * kept in maps by id. Every other kind is a system control, found again through GetDlgItem.
 * SetText, SetEnabled and Translate look in those maps first and fall back to the system control,
 * so one id reaches either sort. The window procedure paints the white background and passes
 * commands, notifications and owner drawing on to the OnCommand, OnNotify and OnDrawItem
 * callbacks.
 */
#include "Page.h"

#include <commctrl.h>

#include "Gdi.h"
#include "GraphicControl.h"

namespace Purlex {

namespace {

constexpr char kPageClass[] = "TPurlexPage";
constexpr COLORREF kPageColour = RGB(255, 255, 255);  // the skin's white panel

// A function-local static makes the brush on the first call and frees it at exit. Every background
// fill and WM_CTLCOLOR answer shares this handle, so no caller may delete it.
HBRUSH PageBrush() {
    static const GdiBrush brush(CreateSolidBrush(kPageColour));
    return brush.get();
}

// Whether a control of this kind takes its caption from its own record.
bool HasCaption(TControlKind kind) {
    switch (kind) {
        case TControlKind::Label:
        case TControlKind::Heading:
        case TControlKind::CheckBox:
        case TControlKind::Group:
        case TControlKind::Button:
            return true;
        default:
            return false;
    }
}

// These are the kinds whose translation is a run of item texts rather than one caption. Translate
// takes them from the records that follow the control's own text number.
bool HasItems(TControlKind kind) {
    return kind == TControlKind::ComboList || kind == TControlKind::Tabs;
}

// A group's frame and caption, painted whole (white inside), so nothing of an
// earlier page shows through it; the controls of the group lie above it.
class TGroupFrame : public GGraphicControl {
public:
    // The frame's outline begins `top` pixels below the control's top, beneath the caption. A
    // white strip as wide as the caption plus 3 pixels on each side then breaks the line behind
    // the text. For example, a caption 40 pixels wide gives a strip from 6 to 52, with the text
    // drawn from 9 to 49.
    void Paint(HDC dc, int /*bitsPerPixel*/) override {
        RECT all{0, 0, Width(), Height()};
        FillRect(dc, &all, PageBrush());
        const int top = 7;
        GdiPen pen(CreatePen(PS_SOLID, 1, RGB(160, 160, 160)));
        SelectedObject selectedPen(dc, pen.get());
        // With the null brush, Rectangle draws only the grey outline and leaves the white fill
        // made just above.
        SelectedObject selectedBrush(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 0, top, all.right, all.bottom);
        const std::string text = Caption();
        SelectedObject font(dc, PageFont());
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        RECT label{6, 0, 6 + size.cx + 6, size.cy};
        FillRect(dc, &label, PageBrush());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutA(dc, 9, 0, text.c_str(), static_cast<int>(text.size()));
    }

protected:
    const char* ClassName() const override { return "TGroupFrame"; }
};

}  // namespace

// The static is built on the first call and shared by every page. The height of -11 asks GDI for a
// character height of 11 logical units rather than a cell height.
HFONT PageFont() {
    static const GdiFont font(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                          DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
    return font.get();
}

// The drawn controls are released first, and then the tooltip popup is destroyed. Clearing
// GWLP_USERDATA before DestroyWindow sends any message from the teardown to DefWindowProcA rather
// than to this half-destroyed object.
TPage::~TPage() {
    groups_.clear();
    buttons_.clear();
    labels_.clear();
    if (tooltip_) DestroyWindow(tooltip_);
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// Registration runs once per process in a function-local static, and a class that already exists
// counts as success. The window has no WS_VISIBLE, so it stays hidden until Show. `this` travels
// in the create parameters for WindowProc to store at WM_NCCREATE. Creation stops at the first
// control that fails and returns false, leaving the controls already made in place.
bool TPage::Create(HWND form, const RECT& place, const std::vector<TPageControl>& controls,
                   const TLargeButtonSkin& buttonSkin) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    static const bool registered = [instance] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPageClass;
        return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) return false;
    window_ =
        CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, place.left,
                        place.top, place.right - place.left, place.bottom - place.top, form, nullptr, instance, this);
    if (!window_) return false;
    // One tooltip popup, owned by the page window, carries the hints of all the page's system
    // controls (see SetHint).
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    // The table is kept so that Translate can walk the same records again on every change of
    // language.
    controls_ = controls;
    for (const TPageControl& control : controls_)
        if (!CreateControl(control, buttonSkin)) return false;
    // A group's frame lies beneath every control, those of its group included.
    for (const auto& [id, group] : groups_)
        SetWindowPos(group->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

// Each control is a child of the page and uses the record's id as its control id, so GetDlgItem
// finds it by that id. The `system` helper makes a visible system control with the record's text
// and gives it PageFont. The function returns false when the window could not be made, or when the
// kind matches no case.
bool TPage::CreateControl(const TPageControl& c, const TLargeButtonSkin& skin) {
    const std::string text = c.DefaultText ? c.DefaultText : "";
    const auto system = [&](const char* className, DWORD style, DWORD exStyle = 0) {
        HWND control = CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, c.Left, c.Top,
                                       c.Width, c.Height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.Id)),
                                       GetModuleHandleA(nullptr), nullptr);
        if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(PageFont()), FALSE);
        return control;
    };
    switch (c.Kind) {
        case TControlKind::Label:
        case TControlKind::Heading: {
            auto label = std::make_unique<TLabel>();
            if (!label->Create(window_, c.Id, c.Left, c.Top, c.Width, c.Height, text)) return false;
            TFontProps font;
            font.Bold = c.Kind == TControlKind::Heading;
            label->SetFont(font);
            labels_[c.Id] = std::move(label);
            return true;
        }
        case TControlKind::Button: {
            auto button = std::make_unique<TBaseBtn>();
            if (!button->Create(window_, c.Id, c.Left, c.Top, c.Width, c.Height, text)) return false;
            button->SetProps(LargeButtonLook());
            ApplyLargeButtonSkin(skin, {button.get()});
            // A skinned button reports its click through OnCommand(id, BN_CLICKED), the same call
            // a system control's WM_COMMAND produces. The owner therefore handles both in one
            // place.
            button->OnClick = [this, id = c.Id](TBaseBtn&) {
                if (OnCommand) OnCommand(id, BN_CLICKED);
            };
            buttons_[c.Id] = std::move(button);
            return true;
        }
        case TControlKind::CheckBox:
            return system("BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP) != nullptr;
        case TControlKind::Group: {
            auto group = std::make_unique<TGroupFrame>();
            if (!group->Create(window_, c.Id, c.Left, c.Top, c.Width, c.Height, text)) return false;
            groups_[c.Id] = std::move(group);
            return true;
        }
        case TControlKind::ComboList:
            return system("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP) != nullptr;
        case TControlKind::TimePicker: {
            HWND picker = system(DATETIMEPICK_CLASSA, DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP);
            // A length of time as much as a time of day: 24 hours, with seconds.
            if (picker) SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH':'mm':'ss"));
            return picker != nullptr;
        }
        case TControlKind::DatePicker:
            return system(DATETIMEPICK_CLASSA, DTS_SHORTDATEFORMAT | WS_TABSTOP) != nullptr;
        case TControlKind::HotKey:
            return system(HOTKEY_CLASSA, WS_TABSTOP | WS_BORDER) != nullptr;
        case TControlKind::ListView:
        case TControlKind::CheckList: {
            // LVS_OWNERDATA makes the plain list view virtual: it holds only a count of lines and
            // asks its owner for the cells. A check list instead gets a check box per line, and a
            // plain list gets grid lines.
            const DWORD data = c.Kind == TControlKind::ListView ? LVS_OWNERDATA : 0;
            HWND list = system(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_NOCOLUMNHEADER |
                                                 WS_TABSTOP | WS_BORDER | data);
            if (!list) return false;
            DWORD extended = LVS_EX_FULLROWSELECT;
            extended |= c.Kind == TControlKind::CheckList ? LVS_EX_CHECKBOXES : LVS_EX_GRIDLINES;
            SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
            return true;
        }
        case TControlKind::Tabs:
            // With TCS_OWNERDRAWFIXED, the tab control sends WM_DRAWITEM to the page, which hands
            // it to OnDrawItem.
            return system(WC_TABCONTROLA, TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH | WS_TABSTOP) != nullptr;
        case TControlKind::Edit:
            return system("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE) != nullptr;
        case TControlKind::TreeView:
            return system(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                                            WS_TABSTOP | WS_BORDER) != nullptr;
    }
    return false;
}

// Returns null when the id belongs to no skinned button. SetEnabled, SetText and Translate use
// that null to fall back to the system control.
TBaseBtn* TPage::Button(int id) {
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second.get();
}

TLabel* TPage::Label(int id) {
    const auto found = labels_.find(id);
    return found == labels_.end() ? nullptr : found->second.get();
}

// SW_SHOWNA shows the page without activating it, so focus stays where it was.
void TPage::Show(bool shown) {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

bool TPage::Checked(int id) const {
    return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TPage::SetChecked(int id, bool checked) {
    SendMessageA(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A skinned button keeps its own enabled state. A system control is touched only when its state
// actually changes.
void TPage::SetEnabled(int id, bool enabled) {
    if (TBaseBtn* button = Button(id)) {
        button->SetEnabled(enabled);
        return;
    }
    if (HWND control = Item(id); control && (IsWindowEnabled(control) != FALSE) != enabled)
        EnableWindow(control, enabled);
}

// The lookup order is group frame, then label, then skinned button. Only an id in none of the
// three maps gets its window text set directly.
void TPage::SetText(int id, const std::string& text) {
    if (const auto group = groups_.find(id); group != groups_.end()) {
        group->second->SetCaption(text);
        return;
    }
    if (TLabel* label = Label(id)) {
        label->SetCaption(text);
        return;
    }
    if (TBaseBtn* button = Button(id)) {
        button->SetCaption(text);
        return;
    }
    SetWindowTextA(Item(id), text.c_str());
}

// GetWindowTextA needs room for the terminating zero, hence the +1. The string is then cut to the
// count actually copied, which can be smaller than the length first reported.
std::string TPage::Text(int id) const {
    HWND control = Item(id);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The English items are stored so Translate can rebuild the list from them on every change of
// language.
void TPage::SetItems(int id, const std::vector<std::string>& items) {
    defaultItems_[id] = items;
    ShowItems(id, items);
}

// The class name tells a tab control from a drop-down list. Both keep the current selection index
// across the refill. A tab control with no selection (-1) falls to the first tab. A list keeps its
// index only while it is still below the new item count: with item 3 selected and 2 new items, the
// result is no selection.
void TPage::ShowItems(int id, const std::vector<std::string>& items) {
    HWND control = Item(id);
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, WC_TABCONTROLA) == 0) {
        const int selected = static_cast<int>(SendMessageA(control, TCM_GETCURSEL, 0, 0));
        SendMessageA(control, TCM_DELETEALLITEMS, 0, 0);
        for (std::size_t i = 0; i < items.size(); ++i) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(items[i].c_str());
            SendMessageA(control, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(control, TCM_SETCURSEL, selected < 0 ? 0 : selected, 0);
        return;
    }
    HWND combo = control;
    const int selected = Selection(id);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SetSelection(id, selected < static_cast<int>(items.size()) ? selected : -1);
}

int TPage::Selection(int id) const {
    const LRESULT index = SendMessageA(Item(id), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

// An index of -1 converts to a WPARAM that CB_SETCURSEL treats as "clear the selection".
void TPage::SetSelection(int id, int index) {
    SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Any earlier tool for the control is removed first, so translating again never stacks two hints
// on one control, and an empty hint leaves it with none. TTF_IDISHWND makes uId the control's
// handle, and TTF_SUBCLASS lets the tooltip watch that control's mouse messages itself.
void TPage::SetHint(HWND control, const std::string& hint) {
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (hint.empty()) return;
    tool.lpszText = const_cast<char*>(hint.c_str());
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// A record found under a caption control's number gives its caption, or the English text when the
// record has no caption. For a list whose own number N has no record, items are read from N+1
// onward, as many as there are English items. Translated items overwrite the first entries, and
// the rest stay English. A list whose number does have a record keeps its items unchanged. The
// hint comes from whichever record was found. Skinned buttons hold their own hint, system controls
// get theirs through the tooltip, and labels and group frames get none.
void TPage::Translate(const TLanguageTexts& texts) {
    for (const TPageControl& c : controls_) {
        if (c.TextNumber <= 0) continue;
        int found = texts.FindTag(c.TextNumber);
        if (found && HasCaption(c.Kind)) {
            SetText(c.Id, texts.Caption(found).value_or(c.DefaultText ? c.DefaultText : ""));
        } else if (!found && HasItems(c.Kind)) {
            // A list's items come from the records after its number.
            found = texts.FindTag(c.TextNumber + 1);
            std::vector<std::string> items = defaultItems_[c.Id];
            if (found) {
                const std::vector<std::string> translated = texts.CaptionsFrom(found, items.size());
                std::copy(translated.begin(), translated.end(), items.begin());
            }
            ShowItems(c.Id, items);
        } else if (!found && HasCaption(c.Kind)) {
            SetText(c.Id, c.DefaultText ? c.DefaultText : "");
        }
        const std::string hint = found ? texts.Hint(found).value_or("") : std::string();
        if (TBaseBtn* button = Button(c.Id))
            button->SetHint(hint);
        else if (!Label(c.Id) && !groups_.count(c.Id))
            SetHint(Item(c.Id), hint);
    }
}

// Returning 1 from WM_ERASEBKGND marks the background as erased. kMsgPaintUnder fills the asking
// child's client area into the DC passed in wParam. Key previews and focus-cue queries go up to
// the form. A nonzero lParam in WM_COMMAND means a control sent it, not a menu or an accelerator.
LRESULT TPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(window_, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, PageBrush());
            return 1;
        }
        case kMsgPaintUnder: {
            HWND child = reinterpret_cast<HWND>(lParam);
            RECT r;
            GetClientRect(child, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, PageBrush());
            return 1;
        }
        case kMsgPreviewKey:
        case kMsgQueryFocusCues:
            return SendMessageA(GetParent(window_), message, wParam, lParam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            SetBkColor(reinterpret_cast<HDC>(wParam), kPageColour);
            return reinterpret_cast<LRESULT>(PageBrush());
        case WM_COMMAND:
            if (lParam && OnCommand) OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            if (OnNotify) return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return 0;
        case WM_DRAWITEM:
            if (OnDrawItem) OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            return DefWindowProcA(window_, message, wParam, lParam);
    }
}

// Messages that arrive before WM_NCCREATE find no pointer and go to DefWindowProcA. At
// WM_NCDESTROY the page drops its handle, so nothing later uses a dead window.
LRESULT CALLBACK TPage::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* page = static_cast<TPage*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        page->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
    }
    auto* page = reinterpret_cast<TPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!page) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        page->window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return page->HandleMessage(message, wParam, lParam);
}

// For example, a client width of 300 and a scroll bar width of 17 give a column 283 wide. With
// that width, no horizontal scroll bar appears when the vertical one shows.
void AddFillingColumn(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

}  // namespace Purlex
