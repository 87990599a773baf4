// The activity log on real files in a scratch folder; "Show Log" opens the
// file through the real ".txt" association, pointed for the test at the
// command interpreter, which records the file it was given.
#include <string>
#include <vector>

#include "ActivityLog.h"
#include "MachineState.h"
#include "Scratch.h"
#include "WashRunFixture.h"
#include "WashTimes.h"

using namespace Purlex;
using namespace WashTest;

namespace {

const std::string kDateTime = "[01][0-9]/[0-3][0-9]/[0-9]{4} " + kClock;

std::string ProgramLine(const std::string& what) {
    return Literal("**** Purlex " + what + " at ") + kDateTime + Literal(" ****") + "\r\n";
}

class ActivityLogTest : public ::testing::Test {
protected:
    std::string Text() const { return TestSupport::ReadBytes(path_); }

    TestSupport::ScratchDir dir_{"activity log"};
    const std::string path_ = dir_ / kLogFileName;
};

TEST(WashTimesTest, Formats) {
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 4;
    t.wMinute = 2;
    t.wSecond = 5;
    EXPECT_EQ(ClockText(t), "04:02:05");
    EXPECT_EQ(LogDateTimeText(t), "03/07/2024 04:02:05");
    // The month's name follows the user's language; the sandbox's is English.
    EXPECT_EQ(LongDateTimeText(t), "March 07 2024 04:02:05");
    t.wHour = 23;
    EXPECT_EQ(ClockText(t), "23:02:05");
}

TEST_F(ActivityLogTest, TwoRunsWithoutLogging) {
    for (int run = 0; run < 2; ++run) {
        ActivityLog log(path_);
        log.Start();
        EXPECT_TRUE(log.IsOpen());
        log.Close();
        EXPECT_FALSE(log.IsOpen());
    }
    const std::string run = ProgramLine("started") + ProgramLine("closed") + "\r\n";
    EXPECT_TRUE(Matches(Text(), run + run)) << Text();
}

TEST_F(ActivityLogTest, AppendsToWhatIsThere) {
    TestSupport::WriteBytes(path_, "older line\r\n");
    ActivityLog log(path_);
    log.Start();
    log.Append("12:00:00 Washing: X");
    log.AppendLine(" {1/1 Kb}");
    log.Flush();
    // Readable while the program holds it open.
    EXPECT_TRUE(
        Matches(Text(), "older line\r\n" + ProgramLine("started") + Literal("12:00:00 Washing: X {1/1 Kb}\r\n")))
        << Text();
}

TEST_F(ActivityLogTest, ClearLeavesOnlyTheRestartLine) {
    ActivityLog log(path_);
    log.Start();
    log.AppendLine("something washed");
    log.Clear(false);
    EXPECT_TRUE(Matches(Text(), ProgramLine("restarted"))) << Text();
    log.AppendLine("after");
    EXPECT_TRUE(Matches(Text(), ProgramLine("restarted") + "after\r\n")) << Text();
}

TEST_F(ActivityLogTest, ShowAndClearAreIgnoredDuringAWash) {
    ActivityLog log(path_);
    log.Start();
    const std::string before = Text();
    bool viewed = false;
    log.Show(true, [&](const std::string&) { return viewed = true; });
    log.Clear(true);
    EXPECT_FALSE(viewed);
    EXPECT_TRUE(log.IsOpen());
    log.AppendLine("still open");
    EXPECT_EQ(Text(), before + "still open\r\n");
}

// ".txt" pointed at a class of the test's own for its lifetime; put back afterwards.
class TextAssociation {
public:
    explicit TextAssociation(const std::string& command)
        : classKey_(HKEY_CLASSES_ROOT, "PurlexTest.LogViewer\\Shell\\Open\\Command"), txt_(HKEY_CLASSES_ROOT, ".txt") {
        classKey_.SetString("", command);
        txt_.SetString("", "PurlexTest.LogViewer");
    }

private:
    PlantedKey classKey_;
    PlantedKey txt_;
};

std::string WaitForText(const std::string& path) {
    // Bounded: the viewer is a separate process.
    for (int i = 0; i < 200 && !TestSupport::Exists(path); ++i)
        Sleep(50);
    for (int i = 0; i < 40; ++i) {
        std::string text;
        try {
            text = TestSupport::ReadBytes(path);
        } catch (...) {
        }
        if (!text.empty() && text.back() == '\n') return text;
        Sleep(50);
    }
    return {};
}

TEST_F(ActivityLogTest, ShowHandsTheFileToTheTextViewerAndRecreatesAMissingLog) {
    MachineLock lock;
    // Wine's command interpreter takes no quotes round a redirection target,
    // so the record goes to a folder without blanks.
    TestSupport::ScratchDir viewer("viewer");
    const std::string seen = viewer / "seen.txt";
    TextAssociation association("cmd.exe /c echo>" + seen);

    ActivityLog log(path_);  // never started: the file is missing
    log.Show(false);
    EXPECT_EQ(WaitForText(seen), "\"" + path_ + "\"\r\n");
    EXPECT_TRUE(log.IsOpen());
    EXPECT_TRUE(Matches(Text(), ProgramLine("Started"))) << Text();

    DeleteFileA(seen.c_str());
    log.AppendLine("kept");
    log.Show(false);  // the file is there: opened again as it was
    EXPECT_EQ(WaitForText(seen), "\"" + path_ + "\"\r\n");
    log.AppendLine("after");
    EXPECT_TRUE(Matches(Text(), ProgramLine("Started") + "kept\r\nafter\r\n")) << Text();
}

TEST_F(ActivityLogTest, ALogThatCannotBeCreatedIsSilent) {
    const std::string nowhere = dir_ / "missing folder\\" + kLogFileName;
    ActivityLog log(nowhere);
    log.Start();
    EXPECT_FALSE(log.IsOpen());
    log.Append("x");
    log.AppendLine("y");
    log.Flush();
    log.Clear(false);
    log.Close();
    EXPECT_FALSE(TestSupport::Exists(nowhere));

    ActivityLog none;  // no file at all
    none.Start();
    none.Show(false, [](const std::string&) {
        ADD_FAILURE() << "viewer for no file";
        return false;
    });
    none.Close();
}

}  // namespace
