// The test run: its results text, its totals, and that it changes nothing.
// The washed object is the Windows Tmp Files washer on the sandbox's real
// Windows folder, with files the test plants and takes away.
#include <string>
#include <vector>

#include "MachineState.h"
#include "ShellFolders.h"
#include "OfficeWashers.h"
#include "TestRun.h"
#include "WindowsFolderWashers.h"
#include "WashDriver.h"
#include "WashRunFixture.h"

using namespace Purlex;
using namespace WashTest;

namespace {

using Names = std::vector<std::string>;

// A capitalised month name, a two-digit day, a four-digit year, then the fixture's clock pattern.
const std::string kLongTime = "[A-Z][a-z]+ [0-3][0-9] [0-9]{4} " + kClock;

class TestRun : public WashRunFixture {
protected:
    void SetUp() override {
        WashRunFixture::SetUp();
        // Both washer sets are registered, so the Windows Tmp Files and MS Word entries find their
        // washers.
        RegisterWindowsFolderWashers(table_);
        RegisterOfficeWashers(table_);
    }

    void Run() { RunTest(run_, items_, table_); }

    // The results text, line by line, with the two lines that hold times
    // checked against their patterns and replaced by the pattern's name.
    Names Results(const std::string& totals, const std::string& level) {
        // With fewer than three lines the text is returned unchanged, so the comparison fails and
        // shows what was written.
        Names lines = host_.TestLines;
        if (lines.size() < 3) return lines;
        // A line is replaced only when it matches its pattern. A line that does not match stays
        // visible in the failure.
        if (Matches(lines[1],
                    Literal("Purlex Test Run started ") + kLongTime + Literal(" (Wash Level \"" + level + "\")")))
            lines[1] = "<started>";
        if (Matches(lines[2],
                    Literal("Purlex Test Run completed ") + kLongTime + ", runtime [0-9]+ ms, " + Literal(totals)))
            lines[2] = "<completed>";
        return lines;
    }

    static Names Legend() {
        return {"CLR = cleared but not deleted", "DEL = deleted", "BLR = cleared and deleted", "",
                "Note that no actual clearing or deletion will take place in this test!"};
    }

    TWashItems items_;
};

TEST_F(TestRun, NothingSelected) {
    // With no wash level, the level name in the started line is empty.
    options_.WashBlurMode = kNoWashLevel;
    Run();
    const std::string totals = "0 items found to wash, total size 0 bytes (0 Kb)";
    Names expected = {">>>>", "<started>", "<completed>"};
    for (const auto& line : Legend())
        expected.push_back(line);
    expected.push_back("<<<<");
    EXPECT_EQ(Results(totals, ""), expected);
    EXPECT_EQ(host_.TestStatus, "Purlex Test Run done, " + totals);
    // The test-run flag is cleared once the run ends.
    EXPECT_FALSE(state_.TestRun);
}

TEST_F(TestRun, ListsWhatAWashWouldRemoveAndRemovesNothing) {
    MachineLock lock;
    const std::string windows = GetShellFolder(ftWindows32);
    const std::string tmp = windows + "purlex-test-run.tmp";
    // 1536 bytes, shown as 2 Kb in the totals and on the file's line.
    TestSupport::WriteSized(tmp, 1536);
    options_.WashBlurMode = 2;
    options_.LogActivities = true;
    log_.Start();
    // Logging is on, yet the log must not change, so a test run writes nothing to it.
    const std::string logBefore = TestSupport::ReadBytes(log_.Path());
    items_ = {BuiltIn(wlitWin_Tmp_Files), BuiltIn(wlitMS_Word)};
    items_[0].DisplayName = "Windows Tmp Files";
    items_[1].DisplayName = "MS Word";

    Run();
    const bool stillThere = TestSupport::Exists(tmp);
    DeleteFileA(tmp.c_str());

    const std::string totals = "1 items found to wash, total size 1536 bytes (2 Kb)";
    Names expected = {">>>>", "<started>", "<completed>"};
    for (const auto& line : Legend())
        expected.push_back(line);
    for (const auto& line :
         Names{"", "**** Windows Tmp Files ****", "", "BLR " + tmp + " 2 Kb", "", "**** MS Word ****", "", "<<<<"})
        expected.push_back(line);
    EXPECT_EQ(Results(totals, "3L US DoD, NSA Overwrite & Delete"), expected);
    EXPECT_EQ(host_.TestStatus, "Purlex Test Run done, " + totals);

    EXPECT_TRUE(stillThere);
    EXPECT_EQ(host_.RowEntries[0], "1/2 Kb");  // the same count as a wash
    EXPECT_TRUE(options_.LogActivities);       // restored
    EXPECT_EQ(TestSupport::ReadBytes(log_.Path()), logBefore);
    EXPECT_FALSE(state_.TestRun);
    // The row is marked complete, as after a real wash.
    EXPECT_EQ(items_[0].Status, wlsComplete);
    EXPECT_EQ(host_.Events.back(), "ShowObjectsPage");
}

TEST_F(TestRun, ANewRunEmptiesTheResults) {
    Run();
    const Names first = host_.TestLines;
    Run();
    // The same count after a second run shows that the first run's lines were removed.
    EXPECT_EQ(host_.TestLines.size(), first.size());
}

TEST_F(TestRun, DoesNothingWithoutResultsWindowOrDuringAWash) {
    items_ = {BuiltIn(wlitWin_Tmp_Files)};
    // If the results window cannot open, the run does nothing and leaves the row's status
    // untouched.
    host_.TestWindowCanOpen = false;
    Run();
    EXPECT_TRUE(host_.Labels.empty());
    EXPECT_EQ(items_[0].Status, wlsNone);

    host_.TestWindowCanOpen = true;
    // During a wash, a test run is refused without stopping the wash.
    state_.Washing = true;
    Run();
    EXPECT_TRUE(host_.Labels.empty());
    EXPECT_FALSE(state_.TestRun);
    EXPECT_FALSE(state_.StopRequested);  // the running wash goes on
}

TEST_F(TestRun, StoppedEarlyStillEndsWithTheSummary) {
    items_ = {BuiltIn(wlitMS_Word), BuiltIn(wlitMS_Excel)};
    Use(wlitMS_Word, [&](const WasherCall& call) {
        WasherFrame frame(call, " Washing: MS Word");
        // Calling RunWash during a test run acts as the stop button, so MS Excel is never reached
        // and stays scheduled.
        RunWash(run_, items_, table_);  // the stop button
        return true;
    });
    Run();
    EXPECT_EQ(items_[1].Status, wlsScheduled);
    ASSERT_FALSE(host_.TestLines.empty());
    EXPECT_EQ(host_.TestLines.back(), "<<<<");
    EXPECT_EQ(host_.TestLines.front(), ">>>>");
    EXPECT_FALSE(state_.TestRun);
}

}  // namespace
