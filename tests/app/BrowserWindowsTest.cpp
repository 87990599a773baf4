// The browser window list on real top-level windows of another process (the
// window_maker.exe helper), on the sandbox's Xvfb desktop.
#include "BrowserWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TestLocks.h"
#include "WindowMakerProcess.h"

namespace {

using namespace Purlex;
using AppTest::WindowMakerProcess;
using Events = std::vector<std::string>;

class BrowserWindowsTest : public ::testing::Test {
protected:
    // The list as name -> value, for comparisons that do not depend on the
    // desktop's window order.
    std::map<std::string, std::string> Listed() const {
        std::map<std::string, std::string> listed;
        for (const auto& entry : browsers_.Entries())
            listed[entry.Name] = entry.Value;
        return listed;
    }
    static std::string Name(HWND window) { return BrowserWindows::EntryName(window); }

    AppTest::TestLock lock_{AppTest::kDesktopLock};
    BrowserWindows browsers_;
};

TEST(BrowserWindowNames, AreTheHandleInEightUpperCaseHexDigitsAndParseBack) {
    EXPECT_EQ(BrowserWindows::EntryName(reinterpret_cast<HWND>(0x2A)), "$0000002A");
    EXPECT_EQ(BrowserWindows::EntryName(reinterpret_cast<HWND>(0x1003AF)), "$001003AF");
    const struct {
        const char* name;
        INT_PTR window;
    } cases[] = {
        {"$001003AF", 0x1003AF},
        {"$0000002a", 0x2A},
        {"4242", 4242},     // without "$" the name is decimal
        {"$FFFFFFFE", -2},  // handles are sign-extended from 32 bits
        {"$", 0},
        {"", 0},
        {"$12G4", 0},
        {"$-12", 0},
        {"$1FFFFFFFF", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserWindows::WindowOfName(c.name), reinterpret_cast<HWND>(c.window)) << c.name;
}

TEST_F(BrowserWindowsTest, FindBrowsersListsEachBrowserFrameOnce) {
    WindowMakerProcess maker({"ie", "explorer", "mozilla", "mozilla-bare", "opera", "slim", "other"});
    ASSERT_TRUE(maker.Started());

    browsers_.FindBrowsers();
    browsers_.FindBrowsers();  // a second scan adds nothing

    const std::map<std::string, std::string> expected = {
        {Name(maker.Window("ie")), "ieframe Page - Test Browser"},
        {Name(maker.Window("explorer")), "cabinetwclass C:\\"},
        {Name(maker.Window("mozilla")), "mozillawindowclass Start Page - Test Fox"},
        {Name(maker.Window("opera")), "opwindow Opera"},
        {Name(maker.Window("slim")), "slimbrowser mainframe Slim"},
    };
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(browsers_.Entries().size(), expected.size());
    EXPECT_FALSE(browsers_.Contains(maker.Window("ie", "document")));
    EXPECT_FALSE(browsers_.Contains(maker.Window("mozilla-bare")));
}

TEST_F(BrowserWindowsTest, CreationNotificationsRegisterTheFrameAndCaptionlessMozillaWindows) {
    WindowMakerProcess maker({"ie", "mozilla-bare", "other"});
    ASSERT_TRUE(maker.Started());
    const HWND frame = maker.Window("ie");

    // A notification may name the document child; the frame is listed.
    browsers_.RegisterBrowserWindow(maker.Window("ie", "document"));
    browsers_.RegisterBrowserWindow(maker.Window("ie", "view"));
    browsers_.RegisterBrowserWindow(frame);
    browsers_.RegisterBrowserWindow(maker.Window("mozilla-bare"));
    browsers_.RegisterBrowserWindow(maker.Window("other"));

    const std::map<std::string, std::string> expected = {
        {Name(frame), "ieframe Page - Test Browser"},
        {Name(maker.Window("mozilla-bare")), "mozillawindowclass ????"},
    };
    EXPECT_EQ(Listed(), expected);

    browsers_.UnregisterBrowserWindow(maker.Window("other"));  // never listed: nothing happens
    browsers_.UnregisterBrowserWindow(frame);
    EXPECT_EQ(Listed(),
              (std::map<std::string, std::string>{{Name(maker.Window("mozilla-bare")), "mozillawindowclass ????"}}));
}

TEST_F(BrowserWindowsTest, HidingAndShowingTouchOnlyListedWindows) {
    WindowMakerProcess maker({"mozilla", "opera", "other"});
    ASSERT_TRUE(maker.Started());
    const HWND mozilla = maker.Window("mozilla");
    const HWND opera = maker.Window("opera");
    const HWND other = maker.Window("other");
    browsers_.FindBrowsers();
    browsers_.UnregisterBrowserWindow(opera);  // a browser the list does not know

    browsers_.HideBrowsers();
    EXPECT_TRUE(browsers_.BrowsersHidden());
    EXPECT_FALSE(IsWindowVisible(mozilla));
    EXPECT_TRUE(IsWindowVisible(opera));
    EXPECT_TRUE(IsWindowVisible(other));

    browsers_.HideBrowsers();
    EXPECT_FALSE(IsWindowVisible(mozilla));
    EXPECT_TRUE(IsWindowVisible(opera));

    ShowWindow(opera, SW_HIDE);
    browsers_.ShowBrowsers();
    EXPECT_FALSE(browsers_.BrowsersHidden());
    EXPECT_TRUE(IsWindowVisible(mozilla));
    EXPECT_FALSE(IsWindowVisible(opera));  // never listed, so it keeps its visibility
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_TRUE(browsers_.BrowserIsRunning());
}

TEST_F(BrowserWindowsTest, CloseBrowsersClosesEveryListedBrowserAndNothingElse) {
    WindowMakerProcess maker({"ie", "explorer", "mozilla", "opera", "slim", "other"});
    ASSERT_TRUE(maker.Started());
    browsers_.FindBrowsers();
    browsers_.HideBrowsers();

    browsers_.CloseBrowsers();

    EXPECT_FALSE(browsers_.BrowsersHidden());
    for (const char* kind : {"ie", "explorer", "mozilla", "opera", "slim"})
        EXPECT_FALSE(IsWindow(maker.Window(kind))) << kind;
    EXPECT_TRUE(IsWindow(maker.Window("other")));
    EXPECT_FALSE(browsers_.BrowserIsRunning());
    EXPECT_TRUE(browsers_.Entries().empty());
    // Closing goes by the system menu's close command.
    const Events events = maker.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "mozilla frame sc_close"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "other frame sc_close"), 0);
}

TEST_F(BrowserWindowsTest, AQuestionOfAPageIsAnsweredBeforeThePageIsClosed) {
    WindowMakerProcess maker({"ie-dialog"});
    ASSERT_TRUE(maker.Started());
    const HWND frame = maker.Window("ie-dialog");
    const HWND dialog = maker.Window("ie-dialog", "dialog");
    ASSERT_EQ(GetLastActivePopup(frame), dialog);
    browsers_.FindBrowsers();
    ASSERT_TRUE(browsers_.Contains(frame));

    browsers_.CloseBrowsers();

    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(frame));
    const Events dialogFirst = {
        "ie-dialog frame cancelmode",  // to the dialog's parent (its owner)
        "ie-dialog dialog sc_close",  "ie-dialog dialog close",
        "ie-dialog dialog command 8",  // close
        "ie-dialog dialog command 2",  // cancel
        "ie-dialog dialog command 3",  // abort
        "ie-dialog dialog command 7",  // no
        "ie-dialog dialog command 1",  // OK
        "ie-dialog dialog command 6",  // yes: this dialog goes only now
        "ie-dialog dialog destroy",
    };
    const Events events = maker.Events();
    ASSERT_GE(events.size(), dialogFirst.size());
    EXPECT_EQ(Events(events.begin(), events.begin() + dialogFirst.size()), dialogFirst);
    // Then the page itself. A new round may start before the dialog has quite
    // gone, which only sends its parent another cancel-mode.
    Events then;
    for (auto it = events.begin() + dialogFirst.size(); it != events.end(); ++it)
        if (*it != "ie-dialog frame cancelmode") then.push_back(*it);
    EXPECT_EQ(then, (Events{"ie-dialog frame sc_close", "ie-dialog frame close", "ie-dialog frame destroy",
                            "ie-dialog view destroy", "ie-dialog document destroy"}));
}

TEST_F(BrowserWindowsTest, ABrowserThatStaysIsAskedOnceOrUntilTheTimeLimit) {
    WindowMakerProcess maker({"stubborn-mozilla", "stubborn-explorer"});
    ASSERT_TRUE(maker.Started());
    browsers_.FindBrowsers();
    ASSERT_EQ(browsers_.Entries().size(), 2u);

    browsers_.CloseBrowsers();

    const Events events = maker.Events();
    // A Mozilla window gets a single request; an Explorer frame is asked again
    // until it goes or three seconds have passed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "stubborn-mozilla frame sc_close"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stubborn-mozilla frame close"), 1);
    EXPECT_GE(std::count(events.begin(), events.end(), "stubborn-explorer frame sc_close"), 2);
    EXPECT_TRUE(browsers_.BrowserIsRunning());
    EXPECT_EQ(browsers_.Entries().size(), 2u);
}

// Today's browsers share their window class with programs built on the same
// toolkit; only the browsers' own windows are listed, hidden, shown and closed.
TEST_F(BrowserWindowsTest, ChromiumClassWindowsCountOnlyInTheKnownBrowsers) {
    WindowMakerProcess chrome({"chromium:New Tab - Chrome", "chromium-hidden"}, "chrome.exe");
    WindowMakerProcess edge({"chromium:Start - Edge"}, "MSEDGE.EXE");
    WindowMakerProcess editor({"chromium:main.cpp - Editor"}, "editor.exe");
    ASSERT_TRUE(chrome.Started());
    ASSERT_TRUE(edge.Started());
    ASSERT_TRUE(editor.Started());
    const HWND browser = chrome.Window("chromium");
    const HWND other = editor.Window("chromium");

    browsers_.FindBrowsers();
    const std::map<std::string, std::string> expected = {
        {Name(browser), "chrome_widgetwin_1 New Tab - Chrome"},
        {Name(edge.Window("chromium")), "chrome_widgetwin_1 Start - Edge"},
    };
    EXPECT_EQ(Listed(), expected);

    browsers_.HideBrowsers();
    EXPECT_FALSE(IsWindowVisible(browser));
    EXPECT_TRUE(IsWindowVisible(other));
    browsers_.ShowBrowsers();  // hidden by the program, so still its browser
    EXPECT_TRUE(IsWindowVisible(browser));

    browsers_.HideBrowsers();
    browsers_.CloseBrowsers();
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_FALSE(IsWindow(edge.Window("chromium")));
    EXPECT_TRUE(IsWindow(other));
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_FALSE(browsers_.BrowserIsRunning());
    const Events closed = chrome.Events();
    EXPECT_NE(std::find(closed.begin(), closed.end(), "chromium frame sc_close"), closed.end());
    EXPECT_EQ(editor.Events(), Events{});  // not even asked
}

TEST_F(BrowserWindowsTest, ABrowserClosedElsewhereIsDroppedByTheNextCheck) {
    WindowMakerProcess maker({"mozilla", "opera"});
    ASSERT_TRUE(maker.Started());
    browsers_.FindBrowsers();
    ASSERT_TRUE(browsers_.BrowserIsRunning());

    // The user closes one window himself; the other browser ends altogether.
    PostMessageA(maker.Window("opera"), WM_CLOSE, 0, 0);
    maker.Events();
    EXPECT_TRUE(browsers_.BrowserIsRunning());
    EXPECT_EQ(browsers_.Entries().size(), 1u);
    maker.Kill();
    EXPECT_FALSE(browsers_.BrowserIsRunning());
    EXPECT_TRUE(browsers_.Entries().empty());
}

}  // namespace
