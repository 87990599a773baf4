// The Windows folder washers on the sandbox's real Windows folder (inside the
// Wine prefix of the build folder): the tests plant their files there and take
// away what is left. Anything else matching in those folders of the sandbox
// would be washed too; the prefix holds nothing of the kind.
#include <string>
#include <vector>

#include "MachineState.h"
#include "ShellFolders.h"
#include "WashRunFixture.h"
#include "WashTexts.h"
#include "WindowsFolderWashers.h"

using namespace Purlex;
using namespace WashTest;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::WriteSized;

namespace {

using Names = std::vector<std::string>;

class WindowsFolderWashers : public WashRunFixture {
protected:
    void SetUp() override {
        WashRunFixture::SetUp();
        RegisterWindowsFolderWashers(table_);
        // windows_ must look like "X:" followed by more, so it is never a bare drive root.
        ASSERT_EQ(windows_.size() > 3 && windows_[1] == ':', true) << windows_;
        // The scratch folder must not be one of the folders washed here.
        ASSERT_NE(dir_.path().rfind(windows_, 0), 0u) << dir_.path();
    }
    void TearDown() override {
        // Each entry is either a planted file or the topmost folder Plant had to create, so
        // removing it also takes everything below.
        for (const auto& path : planted_)
            TestSupport::RemoveTree(path);
        WashRunFixture::TearDown();
    }

    // A file of `size` bytes at windows + relative; taken away afterwards
    // together with the first folder that had to be made for it.
    std::string Plant(const std::string& base, const std::string& relative, unsigned size) {
        std::string made;
        // Records the shallowest missing folder on the way down. In Temp, "sub\\deeper\\c.bin"
        // after "sub\\b.dat" finds sub already there and records Temp\sub\deeper. If every folder
        // exists, the file itself is recorded.
        for (std::size_t at = relative.find('\\'); at != std::string::npos; at = relative.find('\\', at + 1)) {
            if (!Exists(base + relative.substr(0, at))) {
                made = base + relative.substr(0, at);
                break;
            }
        }
        planted_.push_back(made.empty() ? base + relative : made);
        const std::string path = base + relative;
        // base ends with '\\', so a bare file name still cuts back to base without its final
        // backslash.
        TestSupport::MakeFolders(path.substr(0, path.rfind('\\')));
        WriteSized(path, size);
        return path;
    }

    // Runs the built-in washer and returns its first row's entries text, for example "7/0.98 Kb".
    std::string Wash(TWashListItemType type) {
        CallWasher(BuiltIn(type));
        return host_.RowEntries[0];
    }

    MachineLock lock_;
    const std::string windows_ = GetShellFolder(ftWindows32);
    const std::string system_ = GetShellFolder(ftSystem32);
    Names planted_;
};

TEST_F(WindowsFolderWashers, TemporaryFilesWipesTheTreeAndKeepsTheTempFolder) {
    const std::string temp = windows_ + "Temp\\";
    ASSERT_TRUE(Exists(temp));
    ASSERT_EQ(ListNames(temp), Names{}) << "Temp of the sandbox in use";
    Plant(temp, "a.txt", 100);
    Plant(temp, "sub\\b.dat", 200);
    Plant(temp, "sub\\deeper\\c.bin", 700);
    Plant(temp, "empty\\d", 0);

    // Four files and three emptied subfolders.
    EXPECT_EQ(Wash(wlitWin_Temporary_Files), "7/0.98 Kb");
    EXPECT_TRUE(Exists(temp));
    EXPECT_EQ(ListNames(temp), Names{});
}

TEST_F(WindowsFolderWashers, LogFilesKeepsItsExclusionsAndWipesTheRest) {
    for (const char* name : {"sti_trace.log", "schedlog.txt", "setup.log", "modemlog.txt", "xyzlog.bak",
                             "purlex-keep.txt", "purlex-keep.bak"})
        Plant(windows_, name, 10);
    Plant(windows_, "purlex-sub\\inner.log", 10);  // *.log of the Windows folder only
    const std::string wbemLogs = system_ + "wbem\\logs\\";
    Plant(system_, "wbem\\logs\\wmi.log", 100);
    Plant(system_, "wbem\\logs\\old\\x.txt", 100);

    // setup.log, modemlog.txt, xyzlog.bak; wmi.log, x.txt and the folder old.
    EXPECT_EQ(Wash(wlitWin_Log_Files), "6/0.22 Kb");
    for (const char* name : {"setup.log", "modemlog.txt", "xyzlog.bak"})
        EXPECT_FALSE(Exists(windows_ + name)) << name;
    for (const char* name :
         {"sti_trace.log", "schedlog.txt", "purlex-keep.txt", "purlex-keep.bak", "purlex-sub\\inner.log"})
        EXPECT_TRUE(Exists(windows_ + name)) << name;
    EXPECT_TRUE(Exists(wbemLogs));
    EXPECT_EQ(ListNames(wbemLogs), Names{});
}

TEST_F(WindowsFolderWashers, TmpFilesStaysInTheWindowsFolder) {
    Plant(windows_, "purlex-one.tmp", 300);
    Plant(windows_, "purlex-TWO.TMP", 400);
    Plant(windows_, "purlex-dir.tmp\\inner.tmp", 10);  // a folder named like the mask
    Plant(windows_, "purlex-sub\\three.tmp", 10);

    // Only the two files directly in the folder go, matched regardless of case: 300 + 400 = 700
    // bytes, or 0.68 Kb. The folder named like the mask and the file in the subfolder stay.
    EXPECT_EQ(Wash(wlitWin_Tmp_Files), "2/0.68 Kb");
    EXPECT_FALSE(Exists(windows_ + "purlex-one.tmp"));
    EXPECT_FALSE(Exists(windows_ + "purlex-TWO.TMP"));
    EXPECT_TRUE(Exists(windows_ + "purlex-dir.tmp\\inner.tmp"));
    EXPECT_TRUE(Exists(windows_ + "purlex-sub\\three.tmp"));
    ASSERT_FALSE(host_.Labels.empty());
    // The first label must start with "Blurring " and the full Windows path of a planted file.
    EXPECT_EQ(host_.Labels.front().rfind("Blurring " + windows_ + "purlex-", 0), 0u) << host_.Labels.front();
}

TEST_F(WindowsFolderWashers, TreeMembersAndTheirLogLines) {
    options_.LogActivities = true;
    log_.Start();
    const struct {
        TWashListItemType type;
        std::string folder, logName;
    } cases[] = {
        {wlitWin_Application_Logs, "AppLog\\", " Washing: Windows Application Logs"},
        {wlitWin_Downloaded_Installations, "Downloaded Installations\\", " Washing: Windows Downloaded Installations"},
        {wlitWin_XP_Prefetch_Folder, "Prefetch\\", " Washing: Windows XP Prefetch Folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logName);
        const std::string folder = windows_ + c.folder;
        ASSERT_FALSE(Exists(folder)) << "already in the sandbox";
        // The log's length before this case lets the match below see only the two lines this case
        // wrote.
        const std::size_t before = TestSupport::ReadBytes(log_.Path()).size();
        // A missing folder yields nothing.
        EXPECT_EQ(Wash(c.type), "0/0 Kb");
        Plant(windows_, c.folder + "f.dat", 100);
        Plant(windows_, c.folder + "sub\\g.dat", 200);
        // Two files and the emptied sub folder make 3 entries. 100 + 200 = 300 bytes shows as 0.29
        // Kb.
        EXPECT_EQ(Wash(c.type), "3/0.29 Kb");
        EXPECT_TRUE(Exists(folder));  // the named folder stays
        EXPECT_EQ(ListNames(folder), Names{});
        const std::string lines = TestSupport::ReadBytes(log_.Path()).substr(before);
        EXPECT_TRUE(Matches(
            lines, kClock + Literal(c.logName + " {0/0 Kb}\r\n") + kClock + Literal(c.logName + " {3/0.29 Kb}\r\n")))
            << lines;
    }
}

TEST_F(WindowsFolderWashers, TestRunChangesNothingAndCountsAsAWash) {
    for (const char* name : {"setup.log", "sti_trace.log"})
        Plant(windows_, name, 1000);
    Plant(system_, "wbem\\logs\\old\\x.txt", 100);
    Plant(windows_, "purlex-one.tmp", 50);
    // The test window is open so that the run's lines are collected into TestLines.
    host_.TestWindowOpen = true;
    state_.TestRun = true;

    const std::string logFilesRow = Wash(wlitWin_Log_Files);
    const std::string tmpRow = Wash(wlitWin_Tmp_Files);
    EXPECT_EQ(
        host_.TestLines,
        (Names{"BLR " + windows_ + "setup.log 0.98 Kb", "BLR " + system_ + "wbem\\logs\\old\\x.txt 0.10 Kb",
               "BLR " + system_ + "wbem\\logs\\old\\ 0 Kb (folder)", "BLR " + windows_ + "purlex-one.tmp 0.05 Kb"}));
    EXPECT_TRUE(Exists(windows_ + "setup.log"));
    EXPECT_TRUE(Exists(system_ + "wbem\\logs\\old\\x.txt"));
    EXPECT_TRUE(Exists(windows_ + "purlex-one.tmp"));
    // 1000 + 100 + 0 + 50 = 1150 bytes over four entries. sti_trace.log is excluded, so its 1000
    // bytes are not counted.
    EXPECT_EQ(state_.TestEntriesTotal, 4);
    EXPECT_EQ(state_.TestBytesTotal, 1150u);

    state_.TestRun = false;
    // The real wash must report the same row text that the test run did.
    EXPECT_EQ(Wash(wlitWin_Log_Files), logFilesRow);
    EXPECT_EQ(Wash(wlitWin_Tmp_Files), tmpRow);
    EXPECT_FALSE(Exists(windows_ + "setup.log"));
    EXPECT_FALSE(Exists(windows_ + "purlex-one.tmp"));
}

TEST_F(WindowsFolderWashers, LoggingOffWritesNothing) {
    // LogActivities is not turned on here. The six washes still delete, but the log must stay byte
    // for byte as it was.
    log_.Start();
    const std::string before = TestSupport::ReadBytes(log_.Path());
    Plant(windows_, "purlex-quiet.tmp", 10);
    Plant(windows_, "Temp\\quiet.dat", 10);
    for (auto type : {wlitWin_Application_Logs, wlitWin_Downloaded_Installations, wlitWin_Log_Files,
                      wlitWin_Temporary_Files, wlitWin_Tmp_Files, wlitWin_XP_Prefetch_Folder})
        Wash(type);
    EXPECT_FALSE(Exists(windows_ + "purlex-quiet.tmp"));
    EXPECT_EQ(TestSupport::ReadBytes(log_.Path()), before);
}

}  // namespace
