/*
 * Runs the four object tab pages other than the washing objects: cookies, ActiveX, mail boxes and
 * startup programs. Each page is a TPage built from a static layout, and its clicks and list
 * notifications are routed by kind to Command and Notify. The lines live in four vectors of line
 * data. Fill hands each vector, with its keep list, to that kind's page function, or rereads the
 * startup programs; commands and ticks change the lines; and each path ends in ShowLines, which
 * writes them into the check list and updates which controls are enabled. binding_ supplies the
 * wash state, keep lists, host, wipe settings and a status callback. handling_ drops a command or
 * tick that arrives while another is being handled, and filling_ mutes the notifications raised by
 * ShowLines' own writes.
 */
#include "ObjectsTabs.h"

#include <commctrl.h>

#include "MainWindowIds.h"
#include "MessageBox.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace MainIds;

// Suffix placed after a disabled startup program's caption, with its text number.
constexpr int kStartupDisabledText = 645;
constexpr char kStartupDisabledDefault[] = " (disabled)";

// Built once on first call. The Select All and Deselect All buttons of the three list pages share
// text numbers 622 and 623.
const std::vector<TPageControl>& CookiesLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Label, kCookiesHeader, 10, 6, 440, 16, kCookiesHeader,
         "Accepted Cookies List (Click to select or deselect)"},
        {TControlKind::CheckList, kCookieList, 10, 24, 305, 252, 0, nullptr},
        {TControlKind::Button, kSelectAllCookies, 327, 24, 120, 35, 622, "Select All"},
        {TControlKind::Button, kDeselectAllCookies, 327, 60, 120, 35, 623, "Deselect All"},
    };
    return layout;
}

const std::vector<TPageControl>& ActiveXLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Label, kActiveXHeader, 10, 6, 440, 16, kActiveXHeader,
         "Accepted Active X Component List / Spyware (Click to select or deselect)"},
        {TControlKind::CheckList, kActiveXList, 10, 24, 305, 206, 0, nullptr},
        {TControlKind::Label, kActiveXWarning, 10, 236, 305, 40, kActiveXWarning,
         "Possible Spyware in the Active X folder is listed in this list and will be eliminated if not selected!"},
        {TControlKind::Button, kSelectAllActiveX, 327, 24, 120, 35, 622, "Select All"},
        {TControlKind::Button, kDeselectAllActiveX, 327, 60, 120, 35, 623, "Deselect All"},
    };
    return layout;
}

const std::vector<TPageControl>& MailBoxesLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Label, kMailBoxesHeader, 10, 6, 440, 16, kMailBoxesHeader,
         "E-Mail Boxes To Wash List (Click to select or deselect)"},
        {TControlKind::CheckList, kMailBoxesList, 10, 24, 305, 206, 0, nullptr},
        {TControlKind::Label, kMailBoxesWarning, 10, 236, 305, 40, kMailBoxesWarning,
         "Warning: e-mails in the selected e-mail boxes will be erased."},
        {TControlKind::Button, kSelectAllMailBoxes, 327, 24, 120, 35, 622, "Select All"},
        {TControlKind::Button, kDeselectAllMailBoxes, 327, 60, 120, 35, 623, "Deselect All"},
    };
    return layout;
}

// Startup has no Select All or Deselect All; its buttons act on the ticked lines.
const std::vector<TPageControl>& StartupLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Label, kStartupHeader, 10, 6, 440, 16, kStartupHeader,
         "Startup Programs List (Click to select or deselect)"},
        {TControlKind::CheckList, kStartupList, 10, 24, 305, 206, 0, nullptr},
        {TControlKind::Label, kStartupNote, 10, 236, 305, 40, kStartupNote,
         "These programs run at Windows startup. Select and hit the Delete button to stop them from running!"},
        {TControlKind::Button, kDeleteStartup, 327, 24, 120, 35, kDeleteStartup, "Delete"},
        {TControlKind::Button, kDisableStartup, 327, 70, 120, 35, kDisableStartup, "Disable"},
        {TControlKind::Button, kEnableStartup, 327, 106, 120, 35, kEnableStartup, "Enable"},
    };
    return layout;
}

// A line as the list shows it.
struct TShownLine {
    std::string Caption;
    bool Checked;
    bool Grey;
};

constexpr UINT kTickMask = LVIS_STATEIMAGEMASK;
UINT TickState(bool ticked) {
    return INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
}

int ListId(TObjectsTabKind kind) {
    switch (kind) {
        case TObjectsTabKind::Cookies:
            return kCookieList;
        case TObjectsTabKind::ActiveX:
            return kActiveXList;
        case TObjectsTabKind::MailBoxes:
            return kMailBoxesList;
        case TObjectsTabKind::Startup:
            return kStartupList;
        default:
            return 0;
    }
}

}  // namespace

// Starts with the disabled suffix and texts 663 to 666 of the startup delete question, then adds
// every layout text number above 0; repeats such as 622 are kept.
std::vector<int> ObjectsTabsTextNumbers() {
    std::vector<int> numbers = {kStartupDisabledText, 663, 664, 665, 666};
    for (const auto* layout : {&CookiesLayout(), &ActiveXLayout(), &MailBoxesLayout(), &StartupLayout()})
        for (const TPageControl& control : *layout)
            if (control.TextNumber > 0) numbers.push_back(control.TextNumber);
    return numbers;
}

bool TObjectsTabPages::Create(HWND parent, const RECT& place, const TLargeButtonSkin& skin,
                              TObjectsTabsBinding binding) {
    // Stored first, because the handlers below read it on every click.
    binding_ = std::move(binding);
    const struct {
        TObjectsTabKind Kind;
        TPage* Page;
        const std::vector<TPageControl>* Layout;
        int Id;
    } pages[] = {{TObjectsTabKind::Cookies, &cookies_, &CookiesLayout(), kCookiesPage},
                 {TObjectsTabKind::ActiveX, &activeX_, &ActiveXLayout(), kActiveXPage},
                 {TObjectsTabKind::MailBoxes, &mailBoxes_, &MailBoxesLayout(), kMailBoxesPage},
                 {TObjectsTabKind::Startup, &startup_, &StartupLayout(), kStartupPage}};
    for (const auto& page : pages) {
        // Every page is created at the same place under the same parent, and Show later decides
        // which one is visible. A failure returns false and leaves the pages made so far created.
        if (!page.Page->Create(parent, place, *page.Layout, skin)) return false;
        SetWindowLongPtrA(page.Page->Handle(), GWLP_ID, page.Id);
        AddFillingColumn(page.Page->Item(ListId(page.Kind)));
        const TObjectsTabKind kind = page.Kind;
        // Only BN_CLICKED reaches Command. The handlers capture this, so the object must not move
        // once created.
        page.Page->OnCommand = [this, kind](int id, int code) {
            if (code == BN_CLICKED) Command(kind, id);
        };
        page.Page->OnNotify = [this, kind](const NMHDR& header) { return Notify(kind, header); };
    }
    TFontProps red;
    red.Color = RGB(255, 0, 0);
    activeX_.Label(kActiveXWarning)->SetFont(red);
    mailBoxes_.Label(kMailBoxesWarning)->SetFont(red);
    return true;
}

// Null for Washing and for any kind that is not one of the four pages.
TPage* TObjectsTabPages::Page(TObjectsTabKind kind) {
    switch (kind) {
        case TObjectsTabKind::Cookies:
            return &cookies_;
        case TObjectsTabKind::ActiveX:
            return &activeX_;
        case TObjectsTabKind::MailBoxes:
            return &mailBoxes_;
        case TObjectsTabKind::Startup:
            return &startup_;
        default:
            return nullptr;
    }
}

void TObjectsTabPages::Show(TObjectsTabKind kind) {
    // Every page except kind is hidden, so Washing hides all four.
    for (const TObjectsTabKind each :
         {TObjectsTabKind::Cookies, TObjectsTabKind::ActiveX, TObjectsTabKind::MailBoxes, TObjectsTabKind::Startup})
        if (each != kind) Page(each)->Show(false);
    if (TPage* page = Page(kind)) {
        // The shown page is raised to the top of the z-order so that it lies over the tab control.
        SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        page->Show(true);
    }
}

void TObjectsTabPages::Fill(TObjectsTabKind kind) {
    // Nothing is loaded while a wash runs, and the lists keep what they show.
    if (binding_.State->Washing) return;
    TKeepLists& keep = *binding_.KeepLists;
    switch (kind) {
        case TObjectsTabKind::Cookies:
            CookiesPageClick({keep.AcceptedCookies, cookieLines_, *binding_.State});
            break;
        case TObjectsTabKind::ActiveX:
            ActiveXPageClick({keep.AcceptedActiveX, activeXLines_, *binding_.State});
            break;
        case TObjectsTabKind::MailBoxes:
            MailBoxesPageClick({keep.MailBoxesToWash, mailBoxLines_, *binding_.State, *binding_.Host,
                                [](int number, const std::string& text) { return WindowText(number, text); }});
            break;
        case TObjectsTabKind::Startup:
            // Startup lines are read anew on every fill, so earlier ticks on that page are
            // replaced by what the read returns.
            startupLines_ = ReadStartupPrograms();
            break;
        default:
            return;
    }
    // Washing and unknown kinds returned above, so only the four pages are redrawn here; then the
    // status callback runs if it is set.
    ShowLines(kind);
    if (binding_.UpdateStatus) binding_.UpdateStatus();
}

void TObjectsTabPages::Reactivated(TObjectsTabKind active) {
    // Only Cookies and MailBoxes are refilled here, and not while a command or tick is being
    // handled.
    if (handling_ || (active != TObjectsTabKind::Cookies && active != TObjectsTabKind::MailBoxes)) return;
    Fill(active);
}

void TObjectsTabPages::ShowLines(TObjectsTabKind kind) {
    // ActiveX lines are greyed when not Enabled. Startup lines are greyed when Disabled, which
    // also adds the suffix. Cookie and mail box lines are never greyed.
    std::vector<TShownLine> lines;
    switch (kind) {
        case TObjectsTabKind::Cookies:
            for (const auto& line : cookieLines_)
                lines.push_back({line.Text, line.Checked, false});
            break;
        case TObjectsTabKind::ActiveX:
            for (const auto& line : activeXLines_)
                lines.push_back({ActiveXLineName(line.Text), line.Checked, !line.Enabled});
            break;
        case TObjectsTabKind::MailBoxes:
            for (const auto& line : mailBoxLines_)
                lines.push_back({MailBoxCaption(line.Text), line.Checked, false});
            break;
        case TObjectsTabKind::Startup:
            for (const auto& line : startupLines_)
                lines.push_back({StartupLineCaption(line) +
                                     (line.Disabled ? WindowText(kStartupDisabledText, kStartupDisabledDefault) : ""),
                                 line.Checked, line.Disabled});
            break;
        default:
            return;
    }
    // Page(kind) is not null here, because every other kind returned from the switch.
    HWND list = Page(kind)->Item(ListId(kind));
    filling_ = true;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // The top line is read before any change, so an in-place update can scroll back to it.
    const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    // The same lines again (a tick changed): only the ticks and texts, so the list keeps its place.
    if (count != static_cast<int>(lines.size())) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(lines[i].Caption.c_str());
        // Ticking one of 40 cookies shows 40 lines again, so each line is updated with
        // LVM_SETITEMA. A list that grows from 40 to 41 lines is cleared and filled anew.
        if (count != static_cast<int>(lines.size()))
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        else
            SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        LVITEMA state{};
        state.stateMask = kTickMask;
        state.state = TickState(lines[i].Checked);
        // Ticks are set after each line's text, while filling_ still mutes the notifications.
        SendMessageA(list, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
    }
    // A top index of 0 needs no scroll; FALSE asks for that line to be fully visible.
    if (count == static_cast<int>(lines.size()) && top > 0) SendMessageA(list, LVM_ENSUREVISIBLE, top, FALSE);
    filling_ = false;
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // Runs on every show, so the buttons follow the lists' line counts.
    UpdateEnabled();
}

void TObjectsTabPages::UpdateEnabled() {
    const auto follow = [](TPage& page, int list, std::initializer_list<int> buttons) {
        // A list with no lines is disabled together with its Select All and Deselect All buttons;
        // the startup page is left out.
        const bool lines = SendMessageA(page.Item(list), LVM_GETITEMCOUNT, 0, 0) > 0;
        page.SetEnabled(list, lines);
        for (const int id : buttons)
            page.SetEnabled(id, lines);
    };
    follow(cookies_, kCookieList, {kSelectAllCookies, kDeselectAllCookies});
    follow(activeX_, kActiveXList, {kSelectAllActiveX, kDeselectAllActiveX});
    follow(mailBoxes_, kMailBoxesList, {kSelectAllMailBoxes, kDeselectAllMailBoxes});
}

void TObjectsTabPages::Translate(const TLanguageTexts& texts) {
    for (TPage* page : {&cookies_, &activeX_, &mailBoxes_, &startup_})
        page->Translate(texts);
}

void TObjectsTabPages::Command(TObjectsTabKind kind, int id) {
    const WashState& state = *binding_.State;
    // Clicks are ignored during a wash and while another command or tick is being handled. A modal
    // message box keeps messages flowing, so without this a second click could start inside the
    // first.
    if (state.Washing || handling_) return;
    handling_ = true;
    CommandOf(kind, id);
    handling_ = false;
}

void TObjectsTabPages::CommandOf(TObjectsTabKind kind, int id) {
    const WashState& state = *binding_.State;
    TKeepLists& keep = *binding_.KeepLists;
    const auto text = [](int number, const std::string& defaultText) { return WindowText(number, defaultText); };
    // Each button id calls its kind's function with that kind's keep list and lines; an id with no
    // case returns before ShowLines.
    switch (id) {
        case kSelectAllCookies:
        case kDeselectAllCookies: {
            const TCookiesPageContext page{keep.AcceptedCookies, cookieLines_, state};
            id == kSelectAllCookies ? SelectAllCookieListItemsBtnClick(page) : DeselectAllCookieListItemsBtnClick(page);
            break;
        }
        case kSelectAllActiveX:
        case kDeselectAllActiveX: {
            const TActiveXPageContext page{keep.AcceptedActiveX, activeXLines_, state};
            id == kSelectAllActiveX ? SelectAllActiveXListItemsBtnClick(page)
                                    : DeselectAllActiveXListItemsBtnClick(page);
            break;
        }
        case kSelectAllMailBoxes:
        case kDeselectAllMailBoxes: {
            const TMailBoxesPageContext page{keep.MailBoxesToWash, mailBoxLines_, state, *binding_.Host, text};
            id == kSelectAllMailBoxes ? SelectAllMailBoxesListItemsBtnClick(page)
                                      : DeselectAllMailBoxesListItemsBtnClick(page);
            break;
        }
        case kDeleteStartup: {
            // Without a Wipe callback, default-built wipe settings are used.
            const Erasix::TWipeSettings wipe = binding_.Wipe ? binding_.Wipe() : Erasix::TWipeSettings{};
            DeleteTickedStartupPrograms(startupLines_, wipe, [](const std::string& caption) {
                std::string first = WindowText(663, "Stop running at Windows startup of ");
                // The translated first part may lack a trailing space or be empty, so a space is
                // added. The box then shows that part, the caption in quotes, a blank line and
                // text 664, with Yes and No buttons.
                if (first.empty() || first.back() != ' ') first += ' ';
                return ShowMessageBox(
                    first + "\"" + caption + "\"\r\n\r\n" +
                        WindowText(664, "Click Yes to stop this program from running at Windows startup."),
                    WindowText(665, "Yes"), WindowText(666, "No"));
            });
            break;
        }
        case kDisableStartup:
        case kEnableStartup:
            // Enable and Disable share one call, told apart by the button id.
            SetTickedStartupProgramsEnabled(startupLines_, id == kEnableStartup);
            break;
        default:
            return;
    }
    ShowLines(kind);
}

LRESULT TObjectsTabPages::Notify(TObjectsTabKind kind, const NMHDR& header) {
    // Only notifications from this page's own list are handled.
    if (header.idFrom != static_cast<UINT_PTR>(ListId(kind))) return 0;
    const auto greyLine = [&](std::size_t line) {
        // Grey lines are ActiveX entries that are not Enabled and startup entries that are
        // Disabled; an index out of range is never grey.
        if (kind == TObjectsTabKind::ActiveX) return line < activeXLines_.size() && !activeXLines_[line].Enabled;
        if (kind == TObjectsTabKind::Startup) return line < startupLines_.size() && startupLines_[line].Disabled;
        return false;
    };
    switch (header.code) {
        case LVN_ITEMCHANGING: {
            // A component installed through its OSD file stays kept.
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            const bool tickChange =
                (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & kTickMask);
            // Only grey ActiveX lines refuse a tick change. Grey startup lines can still be
            // ticked, and Enable and Delete act on those ticks.
            return !filling_ && tickChange && kind == TObjectsTabKind::ActiveX && change.iItem >= 0 &&
                   greyLine(static_cast<std::size_t>(change.iItem));
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (filling_ || change.iItem < 0 || !(change.uChanged & LVIF_STATE)) return 0;
            // Only a tick change counts, and not one that starts from no state image, which a
            // newly made line goes through.
            if (!((change.uNewState ^ change.uOldState) & kTickMask) || (change.uOldState & kTickMask) == 0) return 0;
            Tick(kind, change.iItem);
            return 0;
        }
        case NM_CUSTOMDRAW: {
            auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            // Item notifications are requested so that each line can be greyed at its prepaint,
            // where dwItemSpec is the line index.
            if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && greyLine(draw.nmcd.dwItemSpec))
                draw.clrText = GetSysColor(COLOR_GRAYTEXT);
            return CDRF_DODEFAULT;
        }
        default:
            return 0;
    }
}

void TObjectsTabPages::Tick(TObjectsTabKind kind, int line) {
    // A tick raised while a command or another tick is being handled is dropped.
    if (handling_) return;
    handling_ = true;
    TickOf(kind, line);
    handling_ = false;
}

void TObjectsTabPages::TickOf(TObjectsTabKind kind, int line) {
    const WashState& state = *binding_.State;
    TKeepLists& keep = *binding_.KeepLists;
    switch (kind) {
        case TObjectsTabKind::Cookies:
            CookieListClickCheck({keep.AcceptedCookies, cookieLines_, state}, line);
            break;
        case TObjectsTabKind::ActiveX:
            ActiveXListClickCheck({keep.AcceptedActiveX, activeXLines_, state}, line);
            break;
        case TObjectsTabKind::MailBoxes:
            MailBoxesListClickCheck({keep.MailBoxesToWash, mailBoxLines_, state, *binding_.Host,
                                     [](int number, const std::string& text) { return WindowText(number, text); }},
                                    line);
            break;
        case TObjectsTabKind::Startup:
            // Ticking only marks an entry.
            if (line >= 0 && static_cast<std::size_t>(line) < startupLines_.size())
                startupLines_[static_cast<std::size_t>(line)].Checked ^= true;
            break;
        default:
            return;
    }
    // The line count is unchanged, so ShowLines updates the lines in place and keeps the scroll
    // position.
    ShowLines(kind);
}

}  // namespace Purlex
