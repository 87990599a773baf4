#include "Selection.h"

#include <algorithm>
#include <iterator>

namespace Purlex {
namespace {

// The questions asked before a bookmark object is ticked: text number and default.
struct TTickQuestion {
    TWashListItemType Type;
    int TextNumber;
    const char* DefaultText;
};
constexpr TTickQuestion kTickQuestions[] = {
    {wlitIE_Favorites, 620001, "Are you sure you want to wash your IE Favorites?"},
    {wlitFirefox_Bookmarks, 620002, "Are you sure you want to wash your Firefox Bookmarks?"},
    {wlitNetscape_Bookmarks, 620003, "Are you sure you want to wash your Netscape Bookmarks?"},
    {wlitOpera_Bookmarks, 620004, "Are you sure you want to wash your Opera Bookmarks?"},
};

// Browsers built on the Internet Explorer engine, and the Internet Explorer
// objects that a wash of one of them should cover too.
constexpr TWashListItemType kIEEngineBrowsers[] = {wlitAdvanced_Browser_History, wlitAvant_Browser_History,
                                                   wlitEnigma_Browser_History,   wlitMaxthon_History,
                                                   wlitNetCaptor_History,        wlitSlim_Browser_History};
constexpr TWashListItemType kIECompanions[] = {
    wlitIE_Visited_Typed_Urls, wlitIE_History,       wlitIE_Cache, wlitIE_Indexdotdat_Files,
    wlitIE_Download_Directory, wlitIE_Save_Directory};
// Chosen one by one only: Select All leaves them as they are.
constexpr TWashListItemType kNotInSelectAll[] = {wlitIE_Favorites,        wlitOE_Mail_Boxes,      wlitOE_Cleanup_Log,
                                                 wlitFirefox_Bookmarks,   wlitNetscape_Bookmarks, wlitOpera_Bookmarks,
                                                 wlitWin_RecycleBins_Wash};

template <std::size_t N>
bool IsOneOf(const TWashListItem& item, const TWashListItemType (&types)[N]) {
    return item.Kind == wlkBuiltIn && std::find(std::begin(types), std::end(types), item.ItemType) != std::end(types);
}

void Refresh(TObjectsTabContext& tab) {
    if (tab.Hooks.RefreshWashList) tab.Hooks.RefreshWashList();
}

void RefreshAndRepaint(TObjectsTabContext& tab) {
    Refresh(tab);
    if (tab.Hooks.RepaintList) tab.Hooks.RepaintList();
}

void OpenPage(TObjectsTabContext& tab, TObjectsPage page) {
    if (tab.Hooks.OpenPage) tab.Hooks.OpenPage(page);
}

// Sets the selection of every entry on an enabled line by `choose`, which
// returns the new selection.
template <typename Choose>
void ForEnabledLines(TObjectsTabContext& tab, Choose&& choose) {
    for (std::size_t i = 0; i < tab.Items.size(); ++i)
        if (tab.Tab.LineEnabled(i)) SetSelected(tab.Items[i], choose(tab.Items[i]));
}

bool Confirmed(TObjectsTabContext& tab, TWashListItemType type) {
    for (const auto& q : kTickQuestions)
        if (q.Type == type) {
            return tab.Host.ConfirmYesNo(tab.Text(q.TextNumber, q.DefaultText));
        }
    return true;
}

void AfterTick(TObjectsTabContext& tab, TWashListItem& item) {
    switch (item.ItemType) {
        case wlitIE_Cookies:
            OpenPage(tab, TObjectsPage::Cookies);
            return;
        case wlitIE_Downloaded_Program_Files:
            OpenPage(tab, TObjectsPage::ActiveX);
            return;
        case wlitOE_Mail_Boxes:
            OpenPage(tab, TObjectsPage::MailBoxes);
            return;
        default:
            break;
    }
    if (!Confirmed(tab, item.ItemType)) {
        SetSelected(item, false);
        Refresh(tab);
        return;
    }
    if (IsOneOf(item, kIEEngineBrowsers)) {
        // A greyed Internet Explorer object stays unticked: its object is missing.
        ForEnabledLines(tab, [](const TWashListItem& e) { return e.Selected || IsOneOf(e, kIECompanions); });
        RefreshAndRepaint(tab);
    }
}

}  // namespace

void WashingListClickCheck(TObjectsTabContext& tab, std::size_t line, bool ticked) {
    // A greyed line cannot be ticked: its object is not on this machine.
    if (tab.State.Washing || line >= tab.Items.size() || !tab.Tab.LineEnabled(line)) return;
    TWashListItem& item = tab.Items[line];
    SetSelected(item, ticked);
    if (item.Kind == wlkUser) tab.UserObjectsChanged = true;
    Refresh(tab);
    if (ticked && item.Kind == wlkBuiltIn) AfterTick(tab, item);
}

void DefaultObjectsBtnClick(TObjectsTabContext& tab) {
    if (tab.State.Washing) return;
    ForEnabledLines(tab, [](const TWashListItem& e) {
        return e.Kind == wlkBuiltIn && e.ItemType < kWashListItemTypeCount ? ItemTypeSelectedByDefault[e.ItemType]
                                                                           : e.Selected;
    });
    RefreshAndRepaint(tab);
}

void SelectAllWashingListItemsBtnClick(TObjectsTabContext& tab) {
    if (tab.State.Washing) return;
    for (std::size_t i = 0; i < tab.Items.size(); ++i)
        if (tab.Tab.LineEnabled(i) && !IsOneOf(tab.Items[i], kNotInSelectAll)) SetSelected(tab.Items[i], true);
    RefreshAndRepaint(tab);
}

void DeselectAllWashingListItemsBtnClick(TObjectsTabContext& tab) {
    if (tab.State.Washing) return;
    ForEnabledLines(tab, [](const TWashListItem&) { return false; });
    RefreshAndRepaint(tab);
}

}  // namespace Purlex
