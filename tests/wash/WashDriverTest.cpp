// The wash run driver, the washer frame and the washer table, through the
// recording host. Washers registered here are the tests' own, except where the
// library's Windows folder washers run on the sandbox's real Windows folder.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MachineState.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashDriver.h"
#include "WindowsFolderWashers.h"
#include "WashRunFixture.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace WashTest;

namespace {

// One snapshot per washer call, taken at the moment the washer runs. It records which entry and
// row the call was for, the wipe settings then in force, the continue and washing flags, and
// whether the host's main timer was running and the Go button showed its stop caption.
struct WasherSeen {
    std::string name;
    TWashListItemType type;
    int row;
    int method, intensity;
    bool deletes, washContinue, washing, timerRunning, stopCaption;
};

// Runs `items_` through `RunWash` with the fixture's run, host, state and table. Recording washers
// append to `seen_` in call order, so the tests can check both which entries were washed and what
// the run looked like from inside each washer.
class WashDriver : public WashRunFixture {
protected:
    // A washer of the tests' own: counts `files` items of 100 bytes and notes what it saw.
    Washer Recording(int files = 1, bool result = true) {
        // Captures `this` so the state and host flags are read when the washer is called, not when
        // it is built. `files` and `result` are captured by value, so one returned washer can be
        // registered for several types.
        return [this, files, result](const WasherCall& call) {
            // The frame is created before counting, and the tally it ends with appears on the row
            // only after the frame goes out of scope at return. The frame test further down shows
            // "0/0 Kb" inside the scope and the counts after it.
            WasherFrame frame(call, " Washing: " + call.Item.DisplayName);
            seen_.push_back({call.Item.DisplayName, call.Item.ItemType, call.Row, state_.Wipe.Method,
                             state_.Wipe.Intensity, state_.Wipe.Deletes, state_.WashContinue, state_.Washing,
                             host_.MainTimerRunning, host_.GoButtonStop});
            // Each item adds 100 bytes. For example, three files give 300 bytes, and the row shows
            // "3/0.29 Kb".
            for (int i = 0; i < files; ++i)
                CountItem(frame.Context(), frame.Tally(), 100);
            // A false result still lets the row start and end. That entry's status then stays
            // wlsNone on its row and in the list.
            return result;
        };
    }

    // Reuses the same `items_` each time it is called, so statuses left by one wash are what the
    // next wash starts from.
    void Run() { RunWash(run_, items_, table_); }

    TWashItems items_;
    std::vector<WasherSeen> seen_;
};

// With no entry selected, no washer runs and no row is touched. The run still goes through its
// whole frame: it sets every status to disabled, shows the opening and closing labels, stamps the
// last-wash time, clears the washing flag and restores the timer and Go button.
TEST_F(WashDriver, NothingSelectedShowsNoRowCallsNoWasherAndStillRecordsTheWash) {
    Use(wlitWin_Temporary_Files, Recording());
    items_ = {BuiltIn(wlitIE_History, false), BuiltIn(wlitWin_Temporary_Files, false)};
    // A status other than the default shows that the driver overwrites what an unselected entry
    // held, rather than leaving it alone.
    items_[0].Status = wlsNone;  // whatever the entries held before

    Run();

    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(host_.RowEntries.empty());
    EXPECT_TRUE(host_.RowStatus.empty());
    for (const auto& item : items_)
        EXPECT_EQ(item.Status, wlsDisabled);
    ASSERT_FALSE(host_.Labels.empty());
    EXPECT_EQ(host_.Labels.front(), "Initializing Wash...");
    EXPECT_EQ(host_.Labels.back(), "Done Washing...");
    // Both halves of the FILETIME being zero would mean the time was never set, so a nonzero OR of
    // the two is enough.
    EXPECT_NE(state_.LastWashTime.dwLowDateTime | state_.LastWashTime.dwHighDateTime, 0u);
    EXPECT_FALSE(state_.Washing);
    EXPECT_TRUE(host_.MainTimerRunning);
    EXPECT_FALSE(host_.GoButtonRed);
    EXPECT_FALSE(host_.GoButtonStop);
    ASSERT_FALSE(host_.Events.empty());
    EXPECT_EQ(host_.Events.back(), "UpdateStatus");  // shows the new last-wash time
}

// Rows are numbered over selected entries only. The unselected Firefox cookies entry takes no row,
// so Firefox cache lands on row 2. Entries with no washer, or a plug-in with no record, still get
// a row and complete, but no washer is called for them.
TEST_F(WashDriver, WashesSelectedEntriesInListOrderOnTheirRows) {
    // One washer serves two types. The item type recorded in each snapshot is what tells the two
    // calls apart.
    const Washer shared = Recording(2);
    Use(wlitFirefox_History, shared);
    Use(wlitFirefox_Cache, shared);
    Use(wlitWin_Temporary_Files, Recording(3));
    // Counts nothing and returns false, to check how a refusing washer is reported.
    Use(wlitOE_Mail_Boxes, Recording(0, false));  // refuses to run
    table_.RegisterPlugin(Recording(1));
    table_.RegisterUser(Recording(4));

    TWashListItem plugin;
    plugin.Kind = wlkPlugin;
    plugin.DisplayName = "A plug-in";
    plugin.Selected = true;
    // Gives the plug-in entry a record. The copy below drops it, which is why that copy gets a row
    // but no washer call.
    plugin.PluginItem = TWashListPluginItem{"wlitPlugin_x", {"S0"}};
    TWashListItem pluginWithoutRecord = plugin;
    pluginWithoutRecord.DisplayName = "A plug-in without its record";
    pluginWithoutRecord.PluginItem.reset();
    TWashListItem user;
    user.Kind = wlkUser;
    user.DisplayName = "A user object";
    user.Selected = true;
    user.UserItem = TWashListUserItem{"C:\\nowhere", false, "*.*", false};

    items_ = {BuiltIn(wlitOE_Mail_Boxes),
              BuiltIn(wlitFirefox_History),
              BuiltIn(wlitFirefox_Cookies, false),
              BuiltIn(wlitFirefox_Cache),
              BuiltIn(wlitMS_Word),  // nothing registered for it
              BuiltIn(wlitWin_Temporary_Files),
              plugin,
              pluginWithoutRecord,
              user};
    // Set before `Run` because the driver derives the wipe settings from the wash level when the
    // wash starts, and every washer then sees the same values.
    options_.WashBlurMode = 6;

    Run();

    // Six calls: the four built-in entries that have washers, the plug-in with its record, and the
    // user entry. Word (no washer), the plug-in without a record and the unselected cookies entry
    // make no call.
    ASSERT_EQ(seen_.size(), 6u);
    const std::vector<std::pair<std::string, int>> expectedCalls = {
        {"wlitOE_Mail_Boxes", 0},       {"wlitFirefox_History", 1}, {"wlitFirefox_Cache", 2},
        {"wlitWin_Temporary_Files", 4}, {"A plug-in", 5},           {"A user object", 7}};
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        EXPECT_EQ(seen_[i].name, expectedCalls[i].first);
        EXPECT_EQ(seen_[i].row, expectedCalls[i].second) << seen_[i].name;
        // Level 6 is "4M": method 4, intensity 2; files are deleted.
        EXPECT_EQ(seen_[i].method, 4);
        EXPECT_EQ(seen_[i].intensity, 2);
        EXPECT_TRUE(seen_[i].deletes);
        EXPECT_TRUE(seen_[i].washing);
        EXPECT_FALSE(seen_[i].timerRunning);
        EXPECT_TRUE(seen_[i].stopCaption);
    }
    EXPECT_EQ(seen_[1].type, wlitFirefox_History);  // the shared washer knows which object
    EXPECT_EQ(seen_[2].type, wlitFirefox_Cache);

    // The first entry ends wlsNone because its washer returned false. The third is the unselected
    // one, so it ends disabled. Word completes although nothing washed it.
    const std::vector<TWashListStatus> statuses = {wlsNone,     wlsComplete, wlsDisabled, wlsComplete, wlsComplete,
                                                   wlsComplete, wlsComplete, wlsComplete, wlsComplete};
    for (std::size_t i = 0; i < items_.size(); ++i)
        EXPECT_EQ(items_[i].Status, statuses[i]) << items_[i].DisplayName;

    // The shared washer counts 2 × 100 = 200 bytes, shown as "0.20 Kb". The user washer counts 4 ×
    // 100 = 400 bytes, shown as "0.39 Kb". Rows with no counting show "0/0 Kb".
    const std::map<int, std::string> entries = {{0, "0/0 Kb"},    {1, "2/0.20 Kb"}, {2, "2/0.20 Kb"}, {3, "0/0 Kb"},
                                                {4, "3/0.29 Kb"}, {5, "1/0.10 Kb"}, {6, "0/0 Kb"},    {7, "4/0.39 Kb"}};
    EXPECT_EQ(host_.RowEntries, entries);
    const std::map<int, std::string> rowStatus = {{0, "wlsNone"},     {1, "wlsComplete"}, {2, "wlsComplete"},
                                                  {3, "wlsComplete"}, {4, "wlsComplete"}, {5, "wlsComplete"},
                                                  {6, "wlsComplete"}, {7, "wlsComplete"}};
    EXPECT_EQ(host_.RowStatus, rowStatus);
    // Each washed row starts and ends once, in row order, even when its washer refused or is missing.
    std::vector<std::string> objectEvents;
    for (int row = 0; row < 8; ++row) {
        const std::vector<std::string> names = {"wlitOE_Mail_Boxes",
                                                "wlitFirefox_History",
                                                "wlitFirefox_Cache",
                                                "wlitMS_Word",
                                                "wlitWin_Temporary_Files",
                                                "A plug-in",
                                                "A plug-in without its record",
                                                "A user object"};
        objectEvents.push_back("start " + std::to_string(row) + " " + names[row]);
        objectEvents.push_back("end " + std::to_string(row));
    }
    EXPECT_EQ(host_.ObjectEvents, objectEvents);
    // Each washed row is selected once, and the tray animates once per row: eight rows, eight
    // animations.
    EXPECT_EQ(host_.SelectedRows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(host_.TrayAnimations, 8);
}

// The row shows the texts held in `run_.StatusTexts` rather than the enum names. A selected entry
// moves through three of them and never shows the first two.
TEST_F(WashDriver, StatusTextsComeFromTheRun) {
    run_.StatusTexts = {"-", "off", "waiting", "busy", "done"};
    Use(wlitWin_Temporary_Files, Recording());
    items_ = {BuiltIn(wlitWin_Temporary_Files)};
    std::vector<std::string> shown;
    // The driver calls this hook while it processes messages. Only changes are kept, so a text
    // shown across several calls is recorded once.
    host_.OnProcessMessages = [&] {
        if (host_.RowStatus.count(0) && (shown.empty() || shown.back() != host_.RowStatus[0]))
            shown.push_back(host_.RowStatus[0]);
    };
    Run();
    EXPECT_EQ(shown, (std::vector<std::string>{"waiting", "busy", "done"}));
}

// Without a wash level, the wipe settings already in the state are replaced by method 1, intensity
// 1 and deletion.
TEST_F(WashDriver, WashLevelWithoutSelectionRunsAsPlainDelete) {
    Use(wlitWin_Temporary_Files, Recording());
    items_ = {BuiltIn(wlitWin_Temporary_Files)};
    options_.WashBlurMode = kNoWashLevel;
    state_.Wipe = {.Method = 3, .Intensity = 3, .Deletes = false};
    Run();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].method, 1);
    EXPECT_EQ(seen_[0].intensity, 1);
    EXPECT_TRUE(seen_[0].deletes);
}

// The washer clears `WashContinue` the way a Cancel would. The next object still sees it true, so
// the flag is reset for each object. `StopRequested` stays false, which separates a Cancel from
// the Stop button.
TEST_F(WashDriver, CancelInOneObjectLetsTheNextObjectRun) {
    Use(wlitWin_Log_Files, [&](const WasherCall& call) {
        WasherFrame frame(call, " Washing: Windows Log Files");
        state_.WashContinue = false;  // what Cancel in a deletion prompt does
        return true;
    });
    Use(wlitWin_Temporary_Files, Recording());
    items_ = {BuiltIn(wlitWin_Log_Files), BuiltIn(wlitWin_Temporary_Files)};
    Run();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_TRUE(seen_[0].washContinue);
    EXPECT_EQ(items_[1].Status, wlsComplete);
    EXPECT_FALSE(state_.StopRequested);
}

// Each case builds its own host, state, log and options. The item list is empty, so only the
// window and browser steps run. The shared table is never consulted for a washer.
TEST_F(WashDriver, WindowAndBrowserStepsByRunKind) {
    const struct {
        bool testRun, outOfSight, stayInTray, closeOption, browsersStayOpen;
        bool restored, closed, clearedRunningFlag, errorLine;
    } cases[] = {
        // A wash out of sight brings the window back unless it stays in the tray.
        {false, true, false, false, false, true, false, false, false},
        {false, true, true, false, false, false, false, false, false},
        {false, false, false, false, false, false, false, false, false},
        // Browsers close when the option is on; one that stays open is logged.
        {false, false, false, true, false, false, true, true, false},
        {false, false, false, true, true, false, true, false, true},
        // A test run does neither.
        {true, true, false, true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "test run " << c.testRun << ", out of sight " << c.outOfSight << ", stay " << c.stayInTray
                     << ", close " << c.closeOption << ", stay open " << c.browsersStayOpen);
        RecordingWashHost host;
        host.MinimisedOrHidden = c.outOfSight;
        host.BrowsersStayOpen = c.browsersStayOpen;
        WashState state;
        state.TestRun = c.testRun;
        TOptions options{.WashBlurMode = kNoWashLevel,
                         .CloseBrowsersDuringWash = c.closeOption,
                         .StayInTrayDuringWash = c.stayInTray,
                         .LogActivities = true};
        // A fresh log per case. `before` is read after `Start`, so the log's opening text is left
        // out of the comparison.
        TestSupport::ScratchDir dir("browsers");
        ActivityLog log(dir / kLogFileName);
        log.Start();
        const std::string before = TestSupport::ReadBytes(log.Path());
        TWashItems items;
        WashRun run{host, state, log, options};
        // Window steps are recorded on the same host whose events are checked below.
        run.Window = &host;
        RunWash(run, items, table_);

        auto has = [&](const char* event) {
            return std::find(host.Events.begin(), host.Events.end(), event) != host.Events.end();
        };
        EXPECT_EQ(has("RestoreMainWindow"), c.restored);
        EXPECT_EQ(has("CloseBrowsers"), c.closed);
        EXPECT_EQ(has("ClearBrowsersWereRunning"), c.clearedRunningFlag);
        EXPECT_TRUE(has("ShowWashPage"));
        // Only what the wash appended after `Start` is compared.
        const std::string added = TestSupport::ReadBytes(log.Path()).substr(before.size());
        if (c.errorLine)
            EXPECT_TRUE(Matches(added, kClock + " Error: Unable to close all browsers\r\n")) << added;
        else
            EXPECT_EQ(added, "");
    }
}

// Browsers that stay open would produce an error line, but logging is not switched on here, so the
// log must stay byte for byte the same.
TEST_F(WashDriver, BrowserErrorIsNotLoggedWithLoggingOff) {
    host_.BrowsersStayOpen = true;
    log_.Start();
    const std::string before = TestSupport::ReadBytes(log_.Path());
    Run();
    EXPECT_EQ(TestSupport::ReadBytes(log_.Path()), before);
}

// In a test run with the test window open, each object gets a blank line, its display name between
// asterisks, and another blank line. This happens even for Word, which has no washer, and uses the
// display name rather than the type name.
TEST_F(WashDriver, TestRunHeadsEachObjectInTheTestWindow) {
    Use(wlitWin_Temporary_Files, Recording());
    items_ = {BuiltIn(wlitWin_Temporary_Files), BuiltIn(wlitMS_Word)};
    items_[1].DisplayName = "Word";
    state_.TestRun = true;
    host_.TestWindowOpen = true;
    Run();
    EXPECT_EQ(host_.TestLines,
              (std::vector<std::string>{"", "**** wlitWin_Temporary_Files ****", "", "", "**** Word ****", ""}));
}

// Calling `RunWash` while a wash is in progress does not start a second wash. It sets
// `StopRequested` and clears `WashContinue`, and the wash in progress keeps running. The current
// object completes, and the next stays scheduled without its washer being called.
TEST_F(WashDriver, PressingTheButtonDuringAWashOnlyRequestsTheStop) {
    bool clicked = false;
    Use(wlitWin_Temporary_Files, [&](const WasherCall& call) {
        WasherFrame frame(call, " Washing: Windows Temporary Files");
        // Returns at once if the nested call ever reaches this washer, so the test cannot recurse.
        if (clicked) return true;
        clicked = true;
        RunWash(run_, items_, table_);  // the button, clicked again
        EXPECT_TRUE(state_.StopRequested);
        EXPECT_FALSE(state_.WashContinue);
        EXPECT_TRUE(state_.Washing);
        return true;
    });
    Use(wlitWin_Tmp_Files, Recording());
    items_ = {BuiltIn(wlitWin_Temporary_Files), BuiltIn(wlitWin_Tmp_Files)};
    Run();
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(items_[0].Status, wlsComplete);
    EXPECT_EQ(items_[1].Status, wlsScheduled);
    EXPECT_TRUE(state_.StopRequested);  // kept until the next wash starts
    EXPECT_FALSE(state_.Washing);

    Run();  // a new wash starts afresh
    EXPECT_FALSE(state_.StopRequested);
    EXPECT_EQ(items_[1].Status, wlsComplete);
}

// Five Windows folder objects; the stop comes while the third (the Windows
// Temp folder, three files) reports its first file.
TEST_F(WashDriver, StopDuringTheThirdOfFiveObjects) {
    // Held for the whole test, which writes into and washes the real Windows folder.
    MachineLock lock;
    RegisterWindowsFolderWashers(table_);
    const std::string windows = GetShellFolder(ftWindows32);
    const std::string temp = windows + "Temp\\";
    ASSERT_TRUE(TestSupport::Exists(temp));
    // Temp must start empty so the files left afterwards can only be the ones written here.
    ASSERT_EQ(TestSupport::ListNames(temp), std::vector<std::string>{}) << "Temp of the sandbox in use";
    const std::vector<std::string> files = {"stop-a.dat", "stop-b.dat", "stop-c.dat"};
    for (const auto& name : files)
        TestSupport::WriteSized(temp + name, 2048);
    const std::string tmpFile = windows + "purlex-stop-test.tmp";  // the fourth object's
    TestSupport::WriteSized(tmpFile, 10);

    // The log files entry is unselected, so the five selected entries take rows 0 to 4. The Temp
    // entry is item 3 on row 2, and the Tmp entry is item 4 on row 3.
    items_ = {BuiltIn(wlitWin_Application_Logs), BuiltIn(wlitWin_Downloaded_Installations),
              BuiltIn(wlitWin_Log_Files, false), BuiltIn(wlitWin_Temporary_Files),
              BuiltIn(wlitWin_Tmp_Files),        BuiltIn(wlitWin_XP_Prefetch_Folder)};
    bool pressed = false;
    // Presses the button at most once, as soon as the label reports blurring one of the files
    // written above.
    host_.OnProcessMessages = [&] {
        if (pressed || host_.Labels.empty()) return;
        const std::string& label = host_.Labels.back();
        if (label.rfind("Blurring ", 0) == 0 && label.find("stop-") != std::string::npos) {
            pressed = true;
            RunWash(run_, items_, table_);
        }
    };
    Run();

    const std::vector<std::string> left = TestSupport::ListNames(temp);
    for (const auto& name : left)
        DeleteFileA((temp + name).c_str());
    const bool tmpFileLeft = TestSupport::Exists(tmpFile);
    DeleteFileA(tmpFile.c_str());

    ASSERT_TRUE(pressed);
    // One 2048-byte file was washed before the stop took effect, which leaves two files and shows
    // as "1/2 Kb" on the row.
    EXPECT_EQ(left.size(), 2u);  // the third object ended at its next file
    EXPECT_EQ(host_.RowEntries[2], "1/2 Kb");
    EXPECT_EQ(host_.RowStatus[2], "wlsComplete");
    EXPECT_EQ(items_[3].Status, wlsComplete);
    for (int row : {3, 4}) {
        EXPECT_EQ(host_.RowEntries[row], "0/0 Kb") << row;
        EXPECT_EQ(host_.RowStatus[row], "wlsScheduled") << row;
    }
    EXPECT_EQ(items_[4].Status, wlsScheduled);
    EXPECT_EQ(items_[5].Status, wlsScheduled);
    // The Tmp file surviving shows that the fourth object never ran.
    EXPECT_TRUE(tmpFileLeft);
    EXPECT_EQ(host_.Labels.back(), "Done Washing...");
}

// The frame and the table on their own.
class WasherFrameTest : public WashRunFixture {};

// Constructing the frame starts the row at "0/0 Kb". Notes are appended to the object line, and
// the tally is written when the frame goes out of scope. Here 1000 + 2000 = 3000 bytes shows as
// "2/3 Kb", both on the row and on the log line after the object line.
TEST_F(WasherFrameTest, ObjectLineWithNotesAndCounts) {
    options_.LogActivities = true;
    log_.Start();
    const TWashListItem item = BuiltIn(wlitOE_Mail_Boxes);
    {
        WasherFrame frame(WasherCall{run_, item, 3}, " Washing: OE Mail Boxes");
        EXPECT_EQ(host_.RowEntries[3], "0/0 Kb");
        frame.LogNote(" (mail program running)");
        CountItem(frame.Context(), frame.Tally(), 1000);
        CountItem(frame.Context(), frame.Tally(), 2000);
    }
    EXPECT_EQ(host_.RowEntries[3], "2/3 Kb");
    EXPECT_TRUE(
        Matches(LogAfterStart(), kClock + Literal(" Washing: OE Mail Boxes (mail program running)\r\n {2/3 Kb}\r\n")))
        << LogAfterStart();
    // The test totals grow only in a test run.
    EXPECT_EQ(state_.TestEntriesTotal, 0);  // not a test run
}

// With `kNoRow`, no row is updated. Two objects of one 250-byte item each take the totals from 5
// and 500 to 7 and 1000. The second `Finish` adds nothing.
TEST_F(WasherFrameTest, TestRunAddsToTheTotalsAndLoggingOffWritesNothing) {
    log_.Start();
    const std::string before = TestSupport::ReadBytes(log_.Path());
    state_.TestRun = true;
    state_.TestEntriesTotal = 5;
    state_.TestBytesTotal = 500;
    const TWashListItem item = BuiltIn(wlitWin_Tmp_Files);
    for (int object = 0; object < 2; ++object) {
        WasherFrame frame(WasherCall{run_, item, kNoRow}, " Washing: Windows Tmp Files");
        frame.LogNote("not written");
        CountItem(frame.Context(), frame.Tally(), 250);
        frame.Finish();
        frame.Finish();  // once only
    }
    EXPECT_EQ(state_.TestEntriesTotal, 7);
    EXPECT_EQ(state_.TestBytesTotal, 1000u);
    EXPECT_TRUE(host_.RowEntries.empty());  // no row
    EXPECT_EQ(TestSupport::ReadBytes(log_.Path()), before);
}

// `Find` returns the washer for a registered type whatever its presence check says, while
// `Present` runs that check. An unregistered or out-of-range type gives null, and `Present`
// reports it false.
TEST(WasherTableTest, FindsByKindTypeAndRecord) {
    WasherTable table;
    int called = 0;
    // Always returns true and counts how many times it was called.
    const Washer washer = [&](const WasherCall&) { return ++called > 0; };
    table.Register(wlitMS_Word, washer, [] { return true; });
    table.Register(wlitMS_Excel, washer, [] { return false; });
    table.RegisterUser(washer);

    TWashListItem item;
    for (const auto type : {wlitMS_Word, wlitMS_Excel}) {
        item.ItemType = type;
        EXPECT_NE(table.Find(item), nullptr) << ItemTypeNames[type];
    }
    EXPECT_TRUE(table.Present(wlitMS_Word));
    EXPECT_FALSE(table.Present(wlitMS_Excel));
    item.ItemType = wlitMS_WordPad_History;
    EXPECT_EQ(table.Find(item), nullptr);
    EXPECT_FALSE(table.Present(wlitMS_WordPad_History));  // nothing registered: missing
    item.ItemType = static_cast<TWashListItemType>(200);  // no such type
    EXPECT_EQ(table.Find(item), nullptr);

    // A user entry needs its record before the user washer is found. A plug-in entry with a record
    // still finds nothing here, because this table has no plug-in washer.
    item.Kind = wlkUser;
    EXPECT_EQ(table.Find(item), nullptr);  // a user entry without its record
    item.UserItem = TWashListUserItem{};
    EXPECT_NE(table.Find(item), nullptr);
    item.Kind = wlkPlugin;
    item.PluginItem = TWashListPluginItem{};
    EXPECT_EQ(table.Find(item), nullptr);  // no plug-in washer registered
}

// Covers the six Windows folder types that the stop test runs on the real Windows folder.
TEST(WasherTableTest, FamilyRegistersTheWindowsFolderWashers) {
    WasherTable table;
    RegisterWindowsFolderWashers(table);
    TWashListItem item;
    for (auto type : {wlitWin_Application_Logs, wlitWin_Downloaded_Installations, wlitWin_Log_Files,
                      wlitWin_Temporary_Files, wlitWin_Tmp_Files, wlitWin_XP_Prefetch_Folder}) {
        item.ItemType = type;
        EXPECT_NE(table.Find(item), nullptr) << ItemTypeNames[type];
    }
}

}  // namespace
