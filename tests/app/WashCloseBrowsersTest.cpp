// A wash with "Close All Browsers During Wash" on, through a host that hands
// its browser calls to the browser window list, as the main window does.
#include <gtest/gtest.h>

#include <algorithm>

#include "ActivityLog.h"
#include "BrowserWindows.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "TestLocks.h"
#include "WashDriver.h"
#include "WindowMakerProcess.h"

namespace {

using namespace Purlex;

// Records each browser call as its base does, and also acts on the real windows the list found.
// The wash therefore closes the helper process's windows.
class BrowserClosingHost : public RecordingWashHost {
public:
    explicit BrowserClosingHost(BrowserWindows& browsers) : browsers_(browsers) {}
    void CloseBrowsers() override {
        RecordingWashHost::CloseBrowsers();
        browsers_.CloseBrowsers();
    }
    // Answers from the window list rather than from the recording.
    bool BrowserIsRunning() override { return browsers_.BrowserIsRunning(); }

private:
    BrowserWindows& browsers_;
};

class WashCloseBrowsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.LogActivities = true;
        log_.Start();
    }
    // No items and an empty washer table, so what the test sees comes from the browser step. Flush
    // puts the lines in the file that Logged reads.
    void RunEmptyWash() {
        TWashItems nothing;
        RunWash(run_, nothing, WasherTable{});
        log_.Flush();
    }
    bool Logged(const std::string& text) const {
        return TestSupport::ReadBytes(log_.Path()).find(text) != std::string::npos;
    }
    bool Happened(const std::string& event) const {
        return std::find(host_.Events.begin(), host_.Events.end(), event) != host_.Events.end();
    }

    // Held while the helper's windows exist and FindBrowsers scans the desktop.
    AppTest::TestLock lock_{AppTest::kDesktopLock};
    TestSupport::ScratchDir dir_{"wash closes browsers"};
    BrowserWindows browsers_;
    BrowserClosingHost host_{browsers_};
    WashState state_;
    ActivityLog log_{dir_ / kLogFileName};
    TOptions options_{.WashBlurMode = kNoWashLevel};
    WashRun run_{
        host_, state_, log_, options_, {StatusNames[0], StatusNames[1], StatusNames[2], StatusNames[3], StatusNames[4]},
        &host_};
};

TEST_F(WashCloseBrowsersTest, ClosedBrowsersLetTheWashGoOnQuietly) {
    AppTest::WindowMakerProcess maker({"ie", "mozilla"});
    ASSERT_TRUE(maker.Started());
    // Must come after the helper is ready, since the scan sees only windows present at that
    // moment.
    browsers_.FindBrowsers();

    RunEmptyWash();

    EXPECT_TRUE(maker.Ended());
    EXPECT_TRUE(Happened("ClearBrowsersWereRunning"));
    EXPECT_FALSE(Logged("Unable to close all browsers"));
}

TEST_F(WashCloseBrowsersTest, ABrowserThatStaysIsLoggedAndTheWashGoesOn) {
    // This window ignores close requests, so closing the browsers fails.
    AppTest::WindowMakerProcess maker({"stubborn-mozilla"});
    ASSERT_TRUE(maker.Started());
    browsers_.FindBrowsers();

    RunEmptyWash();

    EXPECT_TRUE(Logged(" Error: Unable to close all browsers\r\n"));
    // Not reported when a browser stays open, yet the wash still finishes with Washing cleared.
    EXPECT_FALSE(Happened("ClearBrowsersWereRunning"));
    EXPECT_FALSE(state_.Washing);
}

}  // namespace
