// The selection commands of the washing-objects tab, with the confirmations
// answered by a scripted host.
#include "Selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RecordingWashHost.h"

namespace {

using namespace Purlex;

// One line per built-in type is pushed in type order, so a line's index equals its
// TWashListItemType value and tests index items_ by type. The unticked plug-in line and the ticked
// user line follow at kPluginLine and kUserLine.
class Selection : public ::testing::Test {
protected:
    Selection() {
        for (std::size_t t = 0; t < kWashListItemTypeCount; ++t) {
            TWashListItem item;
            item.ItemType = static_cast<TWashListItemType>(t);
            SetSelected(item, false);
            items_.push_back(item);
        }
        TWashListItem plugin;
        plugin.Kind = wlkPlugin;
        plugin.PluginItem = TWashListPluginItem{"wlitPlugin_Test", {"F||C:\\|*.log|D|"}};
        SetSelected(plugin, false);
        items_.push_back(plugin);
        TWashListItem user;
        user.Kind = wlkUser;
        user.UserItem = TWashListUserItem{"C:\\Logs", false, "*.log", true};
        SetSelected(user, true);
        items_.push_back(user);
    }

    // The context refers to the fixture's own members, so a command changes items_, tab_, state_
    // and userObjectsChanged_ directly. The hooks log refreshes, repaints and opened pages in call
    // order.
    TObjectsTabContext Context() {
        TObjectsTabHooks hooks{[this] { events_.push_back("refresh"); }, [this] { events_.push_back("repaint"); },
                               [this](TObjectsPage page) { pages_.push_back(page); }};
        return {items_, tab_, state_, host_, userObjectsChanged_, hooks, text_};
    }
    void Tick(std::size_t line, bool ticked) {
        auto context = Context();
        WashingListClickCheck(context, line, ticked);
    }

    std::set<std::size_t> SelectedLines() const {
        std::set<std::size_t> lines;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].Selected) lines.insert(i);
        return lines;
    }
    // Selected and status agree on every line.
    void ExpectCoupled() const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            EXPECT_EQ(items_[i].Status, items_[i].Selected ? wlsNone : wlsDisabled) << "line " << i;
    }

    static constexpr std::size_t kPluginLine = kWashListItemTypeCount;
    static constexpr std::size_t kUserLine = kWashListItemTypeCount + 1;

    TWashItems items_;
    TObjectsTab tab_;
    WashState state_;
    RecordingWashHost host_;
    bool userObjectsChanged_ = false;
    TObjectsTextLookup text_ = DefaultObjectsText;
    std::vector<std::string> events_;
    std::vector<TObjectsPage> pages_;
};

// Afterwards only the default built-in lines are ticked, and IE_Favorites loses its tick. The
// plug-in line keeps its tick and the user line stays unticked. The command asks nothing,
// refreshes then repaints, and leaves user objects unchanged.
TEST_F(Selection, DefaultObjectsAreTheThirtySevenDefaults) {
    items_[kPluginLine].Selected = true;  // plug-in and user objects keep their ticks
    items_[kUserLine].Selected = false;
    items_[wlitIE_Favorites].Selected = true;
    auto context = Context();
    DefaultObjectsBtnClick(context);

    std::set<std::size_t> expected = {0, 1, 2, 4, 7, 8, 39, 42, 43, 44, 46, 47, 56, 57, 59, 61, kPluginLine};
    for (std::size_t t : {13, 14, 15, 16, 17, 18, 24, 25, 26, 27, 28, 33, 34, 35, 65, 66, 67, 68, 69, 70, 71})
        expected.insert(t);
    // Thirty-seven built-in defaults plus the ticked plug-in line.
    EXPECT_EQ(expected.size(), 38u);
    EXPECT_EQ(SelectedLines(), expected);
    ExpectCoupled();
    EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "repaint"}));
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_FALSE(userObjectsChanged_);
}

// A greyed default stays unticked, and a greyed non-default keeps both its tick and its
// wlsComplete status. So disabled lines are skipped entirely, not merely kept from being ticked.
TEST_F(Selection, DefaultObjectsLeaveGreyedLinesAlone) {
    tab_.DisableLine(wlitIE_Cache);         // a default object, greyed and unticked
    tab_.DisableLine(wlitFirefox_Cookies);  // not a default; as it was
    items_[wlitFirefox_Cookies].Selected = true;
    items_[wlitFirefox_Cookies].Status = wlsComplete;
    auto context = Context();
    DefaultObjectsBtnClick(context);
    EXPECT_FALSE(items_[wlitIE_Cache].Selected);
    EXPECT_TRUE(items_[wlitFirefox_Cookies].Selected);
    EXPECT_EQ(items_[wlitFirefox_Cookies].Status, wlsComplete);
    EXPECT_TRUE(items_[wlitIE_History].Selected);
}

// Every enabled line is ticked, plug-in and user lines included, except the objects in oneByOne,
// which keep whatever tick they had.
TEST_F(Selection, SelectAllKeepsTheObjectsChosenOneByOne) {
    const std::set<std::size_t> oneByOne = {wlitIE_Favorites,        wlitOE_Mail_Boxes,      wlitOE_Cleanup_Log,
                                            wlitFirefox_Bookmarks,   wlitNetscape_Bookmarks, wlitOpera_Bookmarks,
                                            wlitWin_RecycleBins_Wash};
    items_[wlitOpera_Bookmarks].Selected = true;  // ticked before: stays ticked
    items_[wlitOpera_Bookmarks].Status = wlsNone;
    tab_.DisableLine(wlitMaxthon_History);
    auto context = Context();
    SelectAllWashingListItemsBtnClick(context);

    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Opera_Bookmarks is in oneByOne but was ticked before; Maxthon is greyed and started
        // unticked.
        const bool expected = i == wlitOpera_Bookmarks || (!oneByOne.count(i) && i != wlitMaxthon_History);
        EXPECT_EQ(items_[i].Selected, expected) << "line " << i;
    }
    ExpectCoupled();
    // Bookmark lines ask when ticked singly, but Select All never ticks them, so no question comes
    // up.
    EXPECT_TRUE(host_.Prompts.empty()) << "no confirmation";
    EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "repaint"}));
}

// Every line, the user line included, is ticked first. Unticking the user line through this
// command does not mark user objects changed, unlike a single tick on it.
TEST_F(Selection, DeselectAllUnticksEveryEnabledLine) {
    for (auto& item : items_)
        SetSelected(item, true);
    tab_.DisableLine(wlitOpera_Cache);  // cannot be, but greyed lines are never touched
    auto context = Context();
    DeselectAllWashingListItemsBtnClick(context);
    EXPECT_EQ(SelectedLines(), std::set<std::size_t>{wlitOpera_Cache});
    ExpectCoupled();
    EXPECT_FALSE(userObjectsChanged_);
    EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "repaint"}));
}

// A single plain tick refreshes once and does not repaint.
TEST_F(Selection, TickFollowsTheLine) {
    Tick(wlitWin_Run_History, true);
    EXPECT_TRUE(items_[wlitWin_Run_History].Selected);
    EXPECT_EQ(items_[wlitWin_Run_History].Status, wlsNone);
    EXPECT_EQ(events_, std::vector<std::string>{"refresh"});
    EXPECT_FALSE(userObjectsChanged_);

    Tick(wlitWin_Run_History, false);
    EXPECT_FALSE(items_[wlitWin_Run_History].Selected);
    EXPECT_EQ(items_[wlitWin_Run_History].Status, wlsDisabled);

    // A plug-in tick is like a built-in one; a user object's tick is a change to save.
    Tick(kPluginLine, true);
    EXPECT_TRUE(items_[kPluginLine].Selected);
    EXPECT_FALSE(userObjectsChanged_);
    Tick(kUserLine, false);
    EXPECT_FALSE(items_[kUserLine].Selected);
    EXPECT_EQ(items_[kUserLine].Status, wlsDisabled);
    EXPECT_TRUE(userObjectsChanged_);
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_TRUE(pages_.empty());
}

TEST_F(Selection, TicksOutsideTheListOrOnGreyedLinesAreIgnored) {
    tab_.DisableLine(wlitFirefox_History);
    const auto before = items_;
    // One past the last line and the largest size_t are both out of range; neither may touch a
    // line or fire a hook.
    Tick(items_.size(), true);
    Tick(static_cast<std::size_t>(-1), true);
    Tick(wlitFirefox_History, true);
    EXPECT_EQ(SelectedLines(), std::set<std::size_t>{kUserLine});
    EXPECT_EQ(items_[wlitFirefox_History].Status, before[wlitFirefox_History].Status);
    EXPECT_TRUE(events_.empty());
}

// Each bookmark object asks its own question when ticked. No leaves it unticked with wlsDisabled
// and fires two refreshes; Yes ticks it.
TEST_F(Selection, BookmarkObjectsAskFirst) {
    const struct {
        TWashListItemType type;
        const char* question;
    } cases[] = {
        {wlitIE_Favorites, "Are you sure you want to wash your IE Favorites?"},
        {wlitFirefox_Bookmarks, "Are you sure you want to wash your Firefox Bookmarks?"},
        {wlitNetscape_Bookmarks, "Are you sure you want to wash your Netscape Bookmarks?"},
        {wlitOpera_Bookmarks, "Are you sure you want to wash your Opera Bookmarks?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ItemTypeNames[c.type]);
        host_.Prompts.clear();
        events_.clear();
        host_.Answers = {paNo};
        Tick(c.type, true);
        EXPECT_EQ(host_.Prompts, std::vector<std::string>{c.question});
        EXPECT_FALSE(items_[c.type].Selected);
        EXPECT_EQ(items_[c.type].Status, wlsDisabled);
        EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "refresh"}));

        host_.Answers = {paYes};
        Tick(c.type, true);
        EXPECT_TRUE(items_[c.type].Selected);
        EXPECT_EQ(items_[c.type].Status, wlsNone);

        // Unticking asks nothing.
        host_.Prompts.clear();
        Tick(c.type, false);
        EXPECT_TRUE(host_.Prompts.empty());
        EXPECT_FALSE(items_[c.type].Selected);
    }
    // Every row ended unticked, so only the fixture's user line is left.
    EXPECT_EQ(SelectedLines(), std::set<std::size_t>{kUserLine});
}

// Questions are looked up by number, with the English text as the default. The order of asked
// shows Firefox asking with 620002, IE with 620001 and Opera with 620004.
TEST_F(Selection, QuestionsComeFromTheLanguageTexts) {
    std::vector<int> asked;
    text_ = [&](int number, const std::string& defaultText) {
        asked.push_back(number);
        return number == 620002 ? std::string("Weet u zeker dat u uw Firefox-bladwijzers wilt wassen?") : defaultText;
    };
    host_.DefaultAnswer = paCancel;  // closing the box is no Yes
    Tick(wlitFirefox_Bookmarks, true);
    Tick(wlitIE_Favorites, true);
    // All counts as consent, so Opera ends up ticked.
    host_.Answers = {paAll};
    Tick(wlitOpera_Bookmarks, true);
    EXPECT_EQ(asked, (std::vector<int>{620002, 620001, 620004}));
    EXPECT_EQ(host_.Prompts.front(), "Weet u zeker dat u uw Firefox-bladwijzers wilt wassen?");
    EXPECT_FALSE(items_[wlitFirefox_Bookmarks].Selected);
    EXPECT_FALSE(items_[wlitIE_Favorites].Selected);
    EXPECT_TRUE(items_[wlitOpera_Bookmarks].Selected);
}

// Ticking a browser that uses the Internet Explorer engine also ticks the six IE objects, with two
// refreshes and a repaint. The clipboard's status is set as a finished wash leaves it.
// ExpectCoupled then shows that such a tick resets every line's status from its tick, not only the
// lines it ticks.
TEST_F(Selection, InternetExplorerEngineBrowsersTickTheInternetExplorerObjects) {
    const std::set<std::size_t> ie = {
        wlitIE_Visited_Typed_Urls, wlitIE_History,       wlitIE_Cache, wlitIE_Indexdotdat_Files,
        wlitIE_Download_Directory, wlitIE_Save_Directory};
    for (auto browser : {wlitAdvanced_Browser_History, wlitAvant_Browser_History, wlitEnigma_Browser_History,
                         wlitMaxthon_History, wlitNetCaptor_History, wlitSlim_Browser_History}) {
        SCOPED_TRACE(ItemTypeNames[browser]);
        for (auto& item : items_)
            SetSelected(item, false);
        items_[wlitWin_Clipboard].Status = wlsComplete;  // as the last wash left it
        events_.clear();
        Tick(browser, true);
        std::set<std::size_t> expected = ie;
        expected.insert(browser);
        EXPECT_EQ(SelectedLines(), expected);
        ExpectCoupled();
        EXPECT_EQ(events_, (std::vector<std::string>{"refresh", "refresh", "repaint"}));

        // Unticking it unticks nothing else.
        Tick(browser, false);
        // The IE objects keep the ticks they got.
        EXPECT_EQ(SelectedLines(), ie);
    }
    EXPECT_TRUE(host_.Prompts.empty());
}

// Greyed IE objects are skipped and keep wlsDisabled, while the other four are ticked.
TEST_F(Selection, GreyedInternetExplorerObjectsStayUnticked) {
    tab_.DisableLine(wlitIE_Cache);
    tab_.DisableLine(wlitIE_Visited_Typed_Urls);
    Tick(wlitAvant_Browser_History, true);
    EXPECT_EQ(SelectedLines(),
              (std::set<std::size_t>{wlitIE_History, wlitIE_Indexdotdat_Files, wlitIE_Download_Directory,
                                     wlitIE_Save_Directory, wlitAvant_Browser_History, kUserLine}));
    EXPECT_EQ(items_[wlitIE_Cache].Status, wlsDisabled);
}

// Ticking these three opens their own pages in tick order.
TEST_F(Selection, TickingCookiesActiveXOrMailBoxesOpensTheirTab) {
    Tick(wlitIE_Cookies, true);
    Tick(wlitIE_Downloaded_Program_Files, true);
    Tick(wlitOE_Mail_Boxes, true);
    Tick(wlitOE_Mail_Boxes, false);  // unticking opens nothing
    EXPECT_EQ(pages_,
              (std::vector<TObjectsPage>{TObjectsPage::Cookies, TObjectsPage::ActiveX, TObjectsPage::MailBoxes}));
    EXPECT_TRUE(items_[wlitIE_Cookies].Selected);
    EXPECT_TRUE(items_[wlitIE_Downloaded_Program_Files].Selected);
    EXPECT_FALSE(items_[wlitOE_Mail_Boxes].Selected);
}

// While a wash runs, every command and tick is ignored. No tick, status or hook changes, no
// question is asked and no page opens.
TEST_F(Selection, NothingChangesWhileWashing) {
    state_.Washing = true;
    for (auto& item : items_)
        item.Status = wlsScheduled;
    items_[wlitIE_History].Status = wlsWashing;
    const auto before = items_;
    // The queued No would decline the Favorites question if one were asked; the empty Prompts at
    // the end shows none is.
    host_.Answers = {paNo};

    const std::vector<void (*)(TObjectsTabContext&)> commands = {
        DefaultObjectsBtnClick, SelectAllWashingListItemsBtnClick, DeselectAllWashingListItemsBtnClick};
    for (auto command : commands) {
        auto context = Context();
        command(context);
    }
    for (auto type : {wlitIE_Favorites, wlitAvant_Browser_History, wlitIE_Cookies, wlitWin_Run_History})
        Tick(type, true);
    Tick(kUserLine, false);

    for (std::size_t i = 0; i < items_.size(); ++i) {
        EXPECT_EQ(items_[i].Selected, before[i].Selected) << "line " << i;
        EXPECT_EQ(items_[i].Status, before[i].Status) << "line " << i;
    }
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(pages_.empty());
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_FALSE(userObjectsChanged_);
}

}  // namespace
